#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "store/list_handler.h"
#include "text/clock.h"
#include "ui/rules/editor_contents.h"
#include "ui/rules/item_tree.h"

namespace vorlin {

// What the window does after an edit.
struct EditResult {
    bool changed = false;         // the data changed: it is saved soon
    bool filing_changed = false;  // an item was filed, refiled or taken out
    bool show_item = false;       // show the current item in the editor again
    TreeNode* select = nullptr;   // select this node
    bool focus_name = false;      // put the focus into the Name box
    bool restore_box = false;     // the box left gets its previous text back and the focus
    std::u16string warning;       // shown first, as a warning with OK
    std::u16string information;   // shown first, as information with OK
};

// The new item the wizard describes.
struct WizardChoice {
    bool completion = false;  // "Completion"; else "Replacement"
    std::u16string word;      // the trigger word, or the completion's word or phrase
    std::u16string text;      // the replacement text
};

// The rules by which the main window's editor and tree change items. A filed item's key
// never changes in place: the item is taken out and a fresh copy filed with the new values
// (refiling); the old object stays allocated, marked deleted, because the engine may still
// hold it. An edit that would file a copy under a key another item of the same tree holds is
// refused with the duplicate warning, so no edit ever makes an item vanish.
class ItemEditing {
  public:
    ItemEditing(TListHandler& registry, ItemTree& tree, const Clock& clock,
                char16_t decimal_separator);
    ~ItemEditing();
    ItemEditing(const ItemEditing&) = delete;
    ItemEditing& operator=(const ItemEditing&) = delete;

    // The item the editor shows; every editor control writes into it.
    TItem* CurrentItem() const { return current_; }
    void SetCurrentItem(TItem* item) { current_ = item; }
    // False while the editor is filled: no control writes meanwhile.
    bool UserInput = true;
    // Set by every editor change; leaving the Name or Mnemonic box refiles only when set.
    bool SomethingChanged = false;

    EditorContents Contents(int selected_nodes) const {
        return ContentsOf(current_, selected_nodes);
    }

    // Typing in the Name or Mnemonic box.
    void NoteTyping();
    // Leaving the boxes: refile under the new name or trigger text.
    EditResult LeaveName(std::u16string_view text);
    EditResult LeaveMnemonic(std::u16string_view text);
    // The Action list: refile as the kind of the entry.
    EditResult ChooseAction(int entry);
    // The controls that write in place.
    EditResult SetRegEx(bool checked);
    EditResult SetCaseSensitive(bool checked);
    // Written into the current item and the item of every selected node.
    EditResult SetTriggers(const TTriggerSet& triggers, const std::vector<TreeNode*>& selected);
    EditResult SetEraseTrigger(bool checked);
    EditResult SetIcon(int icon);
    EditResult SetStatus(int entry);
    EditResult SetReplacement(std::u16string_view text);
    EditResult SetCursorPosition(int position);
    EditResult SetRun(std::u16string_view text);
    EditResult SetRunParameters(std::u16string_view text);

    // New items: from the New command, from text dropped onto the tree, from the wizard.
    EditResult NewItem();
    EditResult NewFromDroppedText(std::u16string_view text);
    EditResult NewFromWizard(const WizardChoice& choice);

    // The question Delete asks; empty when Delete does nothing (no node or a lone folder).
    std::u16string DeleteQuestion(const std::vector<TreeNode*>& selected) const;
    // Takes the selected items out (one node: its node goes; more: the tree is rebuilt).
    EditResult Delete(const std::vector<TreeNode*>& selected);
    // An in-place edit of a node's text, confirmed. An item takes it as its name (as the
    // Name box does); a folder's items, down to its sub-folders, take the new path; an empty
    // text changes nothing.
    EditResult Rename(TreeNode& node, std::u16string_view text);
    // A top-level folder node "New Folder", until an item goes into it.
    TreeNode& NewFolder();
    // A node dropped onto `under_mouse` (empty space: none) moves under that folder (an item
    // there: its folder); the items moved take the new folder path.
    EditResult Drop(TreeNode& dragged, TreeNode* under_mouse);
    // Builds the tree again; a current item the tree no longer shows is forgotten.
    EditResult ReDoTree();

  private:
    // Files a copy of the current item changed by `edit` in its place; the node that showed
    // the item shows the copy. Refused with the duplicate warning, changing nothing, when
    // another item holds the copy's key in the tree of its kind.
    EditResult Refile(const std::function<void(TItem&)>& edit);
    EditResult RenameCurrent(std::u16string_view name);
    // Files a new item at the top of the tree with the node image given.
    EditResult FileNewItem(std::unique_ptr<TItem> item, int image);
    // Files by kind; nullptr when the kind is filed nowhere or the key is taken.
    TItem* File(std::unique_ptr<TItem> item);
    void TakeOut(TItem& item);
    // Whether a control may write now.
    bool Writing() const { return UserInput && current_ != nullptr; }
    EditResult InPlace(bool something_changed = true);

    TListHandler& registry_;
    ItemTree& tree_;
    const Clock& clock_;
    char16_t decimal_separator_;
    TItem* current_ = nullptr;
    // Items taken out of the registry: kept while the program runs, since the engine can
    // still refer to one (a calculator or find item in use).
    std::vector<std::unique_ptr<TItem>> retired_;
};

// The key an item is filed under: a completion's name, else its trigger text.
std::int64_t FilingKey(const TItem& item);

}  // namespace vorlin
