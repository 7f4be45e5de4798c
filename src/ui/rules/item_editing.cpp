/*
 * Applies the editor's and tree's changes to items. Controls that don't touch the key write
 * straight into the current item. A change of name, trigger text, kind or filing key refiles
 * instead: the item is taken out and a changed copy is filed, after a duplicate check against its
 * kind's tree. Every method returns an EditResult telling the window what to save, show, select or
 * warn about. current_, UserInput and SomethingChanged are shared by all of them: Writing() gates
 * each control, and the leave-box methods act only after typing or another edit has set
 * SomethingChanged. Items taken out move into retired_, so pointers the engine still holds stay
 * valid.
 */
#include "ui/rules/item_editing.h"

#include "store/keys.h"
#include "ui/rules/management_texts.h"

namespace vorlin {

namespace {

// This is the trigger set given by NewItem and NewFromWizard. NewFromDroppedText leaves its item's
// trigger set as the TItem constructor made it.
const TTriggerSet kNewItemTriggers = {9, 13, 32};

// Only these two kinds have their pattern entry removed when they are taken out.
bool FiledAsReplacement(const TItem& item) {
    return item.pKind == ikReplacement || item.pKind == ikFastReplace;
}

}  // namespace

std::int64_t FilingKey(const TItem& item) {
    return TextKey(item.pKind == ikCompletion ? item.pName : item.pMnemonic);
}

ItemEditing::ItemEditing(TListHandler& registry, ItemTree& tree, const Clock& clock,
                         char16_t decimal_separator)
    : registry_(registry), tree_(tree), clock_(clock), decimal_separator_(decimal_separator) {}

ItemEditing::~ItemEditing() = default;

// Replacements and fast replaces share one tree, and calculator and find items share another. For
// any other kind, the unique_ptr is never moved, so the item is destroyed when the function
// returns.
TItem* ItemEditing::File(std::unique_ptr<TItem> item) {
    switch (item->pKind) {
        case ikReplacement:
        case ikFastReplace:
            return registry_.AddReplacement(std::move(item));
        case ikCompletion:
            return registry_.AddCompletion(std::move(item));
        case ikRun:
            return registry_.AddRun(std::move(item));
        case ikCalculator:
        case ikFind:
            return registry_.AddSpecial(std::move(item));
        default:
            return nullptr;
    }
}

void ItemEditing::TakeOut(TItem& item) {
    // Ownership moves into retired_ instead of the item being destroyed. If TakeItem yields
    // nothing, nothing is retired, but current_ is still cleared below.
    if (auto taken = registry_.TakeItem(item)) {
        if (taken->pRegEx && FiledAsReplacement(*taken)) {
            registry_.RemoveRegEx(taken->pMnemonic);
        }
        retired_.push_back(std::move(taken));
    }
    if (current_ == &item) {
        current_ = nullptr;
    }
}

// changed is true even when something_changed is false, so the data is saved. Only
// SomethingChanged, which decides whether leaving the Name or Mnemonic box refiles, is left alone.
EditResult ItemEditing::InPlace(bool something_changed) {
    if (something_changed) {
        SomethingChanged = true;
    }
    EditResult result;
    result.changed = true;
    return result;
}

// current_ must be non-null here. Callers check Writing() first, and Rename sets current_ before
// calling. The duplicate check ignores a holder that is the current item itself, so an edit that
// keeps the same kind and key is not refused.
EditResult ItemEditing::Refile(const std::function<void(TItem&)>& edit) {
    EditResult result;
    auto copy = std::make_unique<TItem>(current_->pTimeStamp);
    copy->Assign(*current_);
    edit(*copy);
    if (const TItem* holder = registry_.FiledItem(copy->pKind, copy->pKey);
        holder != nullptr && holder != current_) {
        result.warning = DuplicateMessage(holder->pName);
        return result;
    }
    // The node is looked up before the item is taken out. Rebuild is not involved, so the node
    // still points at the old object.
    TreeNode* node = tree_.NodeOf(current_);
    TItem& old = *current_;
    auto taken = registry_.TakeItem(old);
    TItem* filed = File(std::move(copy));
    // On failure, the copy has already been destroyed inside File. The old item is filed again so
    // the registry is left as it was.
    if (filed == nullptr) {
        // A kind that is filed nowhere: the item stays as it was.
        if (taken) {
            File(std::move(taken));
        }
        return result;
    }
    // The old object is marked deleted rather than freed, so a later Rebuild skips it. Anything
    // still holding the pointer sees the status.
    old.pStatus = isDeleted;
    if (taken) {
        retired_.push_back(std::move(taken));
    }
    current_ = filed;
    // ShowItem repoints the node at the copy, recomputes its image and re-sorts it under its new
    // name.
    if (node != nullptr) {
        tree_.ShowItem(*node, *filed);
    }
    result.select = node;
    result.changed = true;
    result.filing_changed = true;
    return result;
}

void ItemEditing::NoteTyping() {
    if (Writing()) {
        SomethingChanged = true;
    }
}

// For a completion, the name is also the trigger and the key, so both follow the name. For
// example, renaming a completion to "teh" files it under TextKey("teh"). Other kinds keep their
// key and are still refiled as a new object.
EditResult ItemEditing::RenameCurrent(std::u16string_view name) {
    return Refile([name](TItem& copy) {
        copy.pName = name;
        if (copy.pKind == ikCompletion) {
            copy.pMnemonic = name;
            copy.pKey = TextKey(name);
        }
    });
}

EditResult ItemEditing::LeaveName(std::u16string_view text) {
    if (!Writing() || !SomethingChanged) {
        return {};
    }
    // An empty name is never filed. The window just restores the box.
    if (text.empty()) {
        EditResult result;
        result.restore_box = true;
        return result;
    }
    EditResult result = RenameCurrent(text);
    result.restore_box = !result.warning.empty();
    return result;
}

EditResult ItemEditing::LeaveMnemonic(std::u16string_view text) {
    if (!Writing() || !SomethingChanged || current_->pKind == ikCompletion) {
        return {};
    }
    // The old trigger text is kept before Refile, because current_ is the copy afterwards. The
    // pattern list is updated only once the refile has succeeded.
    const bool pattern = current_->pRegEx;
    const std::u16string old_mnemonic = current_->pMnemonic.str();
    EditResult result = Refile([text](TItem& copy) {
        copy.pMnemonic = text;
        copy.pKey = TextKey(text);
    });
    if (!result.warning.empty()) {
        result.restore_box = true;
        return result;
    }
    if (pattern) {
        registry_.RemoveRegEx(old_mnemonic);
        registry_.AddRegEx(text);
    }
    return result;
}

// The entry is an index into kActionKinds, and anything outside it does nothing. A replacement
// with no text takes its name as text. A completion takes its name as trigger and key, just as
// RenameCurrent does.
EditResult ItemEditing::ChooseAction(int entry) {
    if (!Writing() || entry < 0 || entry >= static_cast<int>(kActionKinds.size())) {
        return {};
    }
    const TItemKind kind = kActionKinds[static_cast<std::size_t>(entry)];
    EditResult result = Refile([kind](TItem& copy) {
        copy.pKind = kind;
        if ((kind == ikReplacement || kind == ikFastReplace) && copy.pReplacement.empty()) {
            copy.pReplacement = copy.pName;
        }
        if (kind == ikCompletion) {
            copy.pMnemonic = copy.pName;
            copy.pKey = TextKey(copy.pName);
        }
    });
    if (result.warning.empty()) {
        SomethingChanged = true;
    }
    result.show_item = true;  // the new kind's controls, or the old kind again when refused
    return result;
}

// The pattern list is updated under the current trigger text, whatever the item's kind.
EditResult ItemEditing::SetRegEx(bool checked) {
    if (!Writing()) {
        return {};
    }
    current_->pRegEx = checked;
    if (checked) {
        registry_.AddRegEx(current_->pMnemonic);
    } else {
        registry_.RemoveRegEx(current_->pMnemonic);
    }
    return InPlace();
}

EditResult ItemEditing::SetCaseSensitive(bool checked) {
    if (!Writing()) {
        return {};
    }
    // The key does not depend on letter case; it changes only for an item that was filed
    // under another key than its text gives, and then the item is refiled.
    if (FilingKey(*current_) == current_->pKey) {
        current_->pCaseSensitive = checked;
        return InPlace();
    }
    EditResult result = Refile([checked](TItem& copy) {
        copy.pCaseSensitive = checked;
        copy.pKey = FilingKey(copy);
    });
    if (result.warning.empty()) {
        SomethingChanged = true;
    }
    // The editor is refilled only when the refile is refused, so the checkbox shows the old value
    // again.
    result.show_item = !result.warning.empty();
    return result;
}

// Folder nodes among the selected ones are skipped. The count in the message is the number of
// selected nodes, folders included, and the message appears only when more than one node is
// selected.
EditResult ItemEditing::SetTriggers(const TTriggerSet& triggers,
                                    const std::vector<TreeNode*>& selected) {
    if (!Writing()) {
        return {};
    }
    current_->pTrigger = triggers;
    for (TreeNode* node : selected) {
        if (node->item != nullptr) {
            node->item->pTrigger = triggers;
        }
    }
    EditResult result = InPlace();
    if (selected.size() > 1) {
        result.information = UpdatedItemsMessage(static_cast<int>(selected.size()));
    }
    return result;
}

EditResult ItemEditing::SetEraseTrigger(bool checked) {
    if (!Writing()) {
        return {};
    }
    current_->pEraseInput = checked;
    return InPlace();
}

// The tree node's image is recomputed through NodeImage. InPlace(false) keeps SomethingChanged as
// it was.
EditResult ItemEditing::SetIcon(int icon) {
    if (!Writing()) {
        return {};
    }
    current_->pIconIndex = icon;
    if (TreeNode* node = tree_.NodeOf(current_)) {
        tree_.SetImage(*node, NodeImage(*current_));
    }
    return InPlace(false);
}

EditResult ItemEditing::SetStatus(int entry) {
    if (!Writing() || entry < 0 || entry >= static_cast<int>(kStatusEntries.size())) {
        return {};
    }
    // The first entry means active, and every other valid entry means blocked.
    current_->pStatus = entry == 0 ? isActive : isBlocked;
    return InPlace();
}

EditResult ItemEditing::SetReplacement(std::u16string_view text) {
    if (!Writing()) {
        return {};
    }
    current_->pReplacement = text;
    return InPlace();
}

EditResult ItemEditing::SetCursorPosition(int position) {
    if (!Writing()) {
        return {};
    }
    current_->pCursorPos = position;
    return InPlace();
}

EditResult ItemEditing::SetRun(std::u16string_view text) {
    if (!Writing()) {
        return {};
    }
    current_->pRun = text;
    return InPlace();
}

EditResult ItemEditing::SetRunParameters(std::u16string_view text) {
    if (!Writing()) {
        return {};
    }
    current_->pRunParameters = text;
    return InPlace();
}

// Unlike Refile, no holder is excused here: any item of the same kind and key refuses the new one.
// The node is added under the root whatever pFolder holds.
EditResult ItemEditing::FileNewItem(std::unique_ptr<TItem> item, int image) {
    EditResult result;
    if (const TItem* holder = registry_.FiledItem(item->pKind, item->pKey)) {
        result.warning = DuplicateMessage(holder->pName);
        return result;
    }
    TItem* filed = File(std::move(item));
    if (filed == nullptr) {
        return result;
    }
    current_ = filed;
    result.select = &tree_.AddNode(tree_.Root(), filed->pName.str(), image, filed);
    result.changed = true;
    result.filing_changed = true;
    result.show_item = true;
    result.focus_name = true;
    return result;
}

EditResult ItemEditing::NewItem() {
    // Name, trigger and key all come from the current time's day-number text, so two new items
    // made within the same text collide and the second is refused as a duplicate.
    const TDateTime now = clock_.Now();
    auto item = std::make_unique<TItem>(now);
    item->pName = DayNumberText(now, decimal_separator_);
    item->pMnemonic = item->pName;
    item->pKey = TextKey(item->pName);
    item->pCount = 1;
    item->pKind = ikReplacement;
    item->pTrigger = kNewItemTriggers;
    return FileNewItem(std::move(item), kNewItemImage);
}

EditResult ItemEditing::NewFromDroppedText(std::u16string_view text) {
    const TDateTime now = clock_.Now();
    auto item = std::make_unique<TItem>(now);
    item->pName = DayNumberText(now, decimal_separator_);
    item->pMnemonic = item->pName;
    item->pKey = TextKey(item->pName);
    item->pCount = 1;
    item->pKind = ikReplacement;
    item->pReplacement = text;
    // NodeImage replaces icon index 6 with the kind's image. Here the node's image is given
    // explicitly instead.
    item->pIconIndex = 6;
    return FileNewItem(std::move(item), kDroppedTextImage);
}

// A completion gets no replacement text, and a replacement gets the wizard's text. Both get the
// new-item triggers.
EditResult ItemEditing::NewFromWizard(const WizardChoice& choice) {
    auto item = std::make_unique<TItem>(clock_.Now());
    item->pCount = 1;
    item->pName = choice.word;
    item->pMnemonic = choice.word;
    item->pKey = TextKey(choice.word);
    if (choice.completion) {
        item->pKind = ikCompletion;
    } else {
        item->pKind = ikReplacement;
        item->pReplacement = choice.text;
    }
    item->pTrigger = kNewItemTriggers;
    return FileNewItem(std::move(item), kNewItemImage);
}

// With two or more nodes, the count includes folder nodes. A single folder gives an empty
// question, matching Delete doing nothing for it.
std::u16string ItemEditing::DeleteQuestion(const std::vector<TreeNode*>& selected) const {
    if (selected.size() >= 2) {
        return DeleteItemsQuestion(static_cast<int>(selected.size()));
    }
    if (selected.size() == 1 && selected.front()->item != nullptr) {
        return DeleteItemQuestion(selected.front()->item->pName);
    }
    return {};
}

EditResult ItemEditing::Delete(const std::vector<TreeNode*>& selected) {
    EditResult result;
    // Folder nodes themselves are not removed here. The rebuild drops any folder left with no
    // items and brings back unselected items under a selected folder.
    if (selected.size() >= 2) {
        for (TreeNode* node : selected) {
            if (node->item != nullptr) {
                TakeOut(*node->item);
            }
        }
        // The nodes of items under a deleted folder that were not selected come back.
        tree_.Rebuild(registry_);
    } else if (selected.size() == 1 && selected.front()->item != nullptr) {
        // The item is taken out before its node is removed, because RemoveNode destroys the node
        // and its item pointer with it.
        TakeOut(*selected.front()->item);
        tree_.RemoveNode(*selected.front());
    } else {
        return result;
    }
    result.changed = true;
    result.filing_changed = true;
    return result;
}

// Returns unchanged for an empty text or the node's current text. An item node is refiled under
// the new name, and ShowItem sets the node's text.
EditResult ItemEditing::Rename(TreeNode& node, std::u16string_view text) {
    EditResult result;
    if (text.empty() || node.text == text) {
        return result;
    }
    if (node.item != nullptr) {
        current_ = node.item;
        result = RenameCurrent(text);
        result.show_item = true;
        return result;
    }
    // A folder's text is changed only in the tree and re-sorted. Its items carry the path, which
    // is updated below from the tree as it now stands.
    tree_.SetText(node, std::u16string(text));
    // A folder with no children has no item to carry its name, so it survives only until the next
    // Rebuild.
    if (node.children.empty()) {
        current_ = nullptr;
        result.show_item = true;
        return result;
    }
    for (TreeNode* item_node : ItemTree::ItemNodesOf(node)) {
        item_node->item->pFolder = tree_.PathOf(*item_node->parent);
    }
    result.changed = true;
    return result;
}

// The folder exists only in the tree. Rebuild creates folders from items' paths alone, so it
// disappears if no item is moved into it first.
TreeNode& ItemEditing::NewFolder() {
    return tree_.AddNode(tree_.Root(), kNewFolderText, kFolderImage, nullptr);
}

EditResult ItemEditing::Drop(TreeNode& dragged, TreeNode* under_mouse) {
    EditResult result;
    // Dropping onto an item means dropping into that item's folder, or onto the root for a
    // top-level item. Dropping on empty space also targets the root. MoveNode refuses a drop into
    // the dragged node's own branch.
    TreeNode* target = under_mouse;
    if (target != nullptr && target->item != nullptr) {
        target = target->parent != &tree_.Root() ? target->parent : nullptr;
    }
    if (!tree_.MoveNode(dragged, target)) {
        return result;
    }
    if (dragged.item != nullptr) {
        current_ = dragged.item;
        current_->pFolder = target != nullptr ? tree_.PathOf(*target) : std::u16string();
    } else {
        // The folder's items go with it, so the next rebuild shows them where they were put.
        for (TreeNode* item_node : ItemTree::ItemNodesOf(dragged)) {
            item_node->item->pFolder = tree_.PathOf(*item_node->parent);
        }
    }
    result.changed = true;
    result.show_item = true;
    // After a folder drop, current_ is unchanged, so the current item's node is selected wherever
    // it now sits.
    result.select = tree_.NodeOf(current_);
    return result;
}

EditResult ItemEditing::ReDoTree() {
    tree_.Rebuild(registry_);
    EditResult result;
    // A current item whose node vanished, for example one marked deleted, is dropped so the editor
    // no longer writes into it.
    if (current_ != nullptr && tree_.NodeOf(current_) == nullptr) {
        current_ = nullptr;
        result.show_item = true;
    }
    return result;
}

}  // namespace vorlin
