// The editing rules: refiling, the duplicate check, new items, delete, rename, drag and drop,
// and what the editor shows.
#include "ui/item_rules_fixture.h"
#include "ui/rules/management_texts.h"

namespace vorlin {
namespace {

// Adds to the shared fixture the two steps the window takes before an edit: making an item current
// and marking the editor as changed.
class ItemEditingTest : public testing::ItemRulesTest {
  protected:
    // Clicks the item's node, as the window does.
    void Show(TItem* item) {
        editing.SetCurrentItem(item);
        // The Leave… calls act only while this flag is set (LeaveName does nothing once it is
        // false), so Show marks the item as edited.
        editing.SomethingChanged = true;
    }
    // Returns null for an item that has no node in the tree.
    TreeNode* NodeOf(const TItem* item) { return tree.NodeOf(item); }
};

TEST_F(ItemEditingTest, TheEditorShowsTheItemAndTakesInputAsItsKindAllows) {
    TItem* reply = Add(ikReplacement, u"Reply", u"brb");
    reply->pCursorPos = 0;
    // The second argument is the count of selected nodes; with 2 the name box is disabled while
    // the other controls stay enabled.
    EditorContents shown = ContentsOf(reply, 1);
    EXPECT_EQ(shown.trigger_text, u"[Return,Space,Tab]");
    // Seven trigger boxes; Add's default set {9, 13, 32} ticks the first three, the same keys
    // listed as "[Return,Space,Tab]".
    EXPECT_EQ(shown.triggers, (std::array<bool, 7>{true, true, true, false, false, false, false}));
    EXPECT_EQ(shown.action_entry, 0);
    EXPECT_EQ(shown.status_entry, 0);
    EXPECT_EQ(shown.cursor_note, u"(first character)");
    // The count is 1 and the last-use time is the fixture clock's 13:22, both set by Add.
    EXPECT_EQ(shown.usage, u"Used 1 / Last 2012-05-04 13:22:00");
    EXPECT_TRUE(shown.name_enabled && shown.mnemonic_enabled && shown.triggers_enabled);
    EXPECT_EQ(shown.panel, KindPanel::Replacement);
    // Two selected nodes: no name, the rest as usual.
    shown = ContentsOf(reply, 2);
    EXPECT_FALSE(shown.name_enabled);
    EXPECT_TRUE(shown.mnemonic_enabled && shown.lists_enabled && shown.checks_enabled);

    // Each row gives, for one kind, whether the mnemonic box and the trigger boxes are enabled,
    // the action list entry and the panel. A completion has no mnemonic box, a fast replacement
    // has no trigger boxes, and a candidate has no action entry (-1).
    const struct {
        TItemKind kind;
        bool mnemonic;
        bool triggers;
        int action;
        KindPanel panel;
    } kinds[] = {
        {ikCompletion, false, true, 1, KindPanel::Completion},
        {ikRun, true, true, 2, KindPanel::Run},
        {ikCalculator, true, true, 3, KindPanel::None},
        {ikFind, true, true, 4, KindPanel::None},
        {ikFastReplace, true, false, 5, KindPanel::Replacement},
        {ikCandidate, true, true, -1, KindPanel::None},
    };
    // The same item is reused and only pKind changes, so every difference comes from the kind
    // alone; the streamed number names the kind that failed.
    for (const auto& test : kinds) {
        reply->pKind = test.kind;
        shown = ContentsOf(reply, 1);
        EXPECT_EQ(shown.mnemonic_enabled, test.mnemonic) << int(test.kind);
        EXPECT_EQ(shown.triggers_enabled, test.triggers) << int(test.kind);
        // The erase-trigger box is enabled exactly when the trigger boxes are.
        EXPECT_EQ(shown.erase_trigger_enabled, test.triggers) << int(test.kind);
        EXPECT_EQ(shown.action_entry, test.action) << int(test.kind);
        EXPECT_EQ(shown.panel, test.panel) << int(test.kind);
    }
    // A deleted item has no status entry (-1); a null item with no selection gives has_item false.
    reply->pStatus = isDeleted;
    EXPECT_EQ(ContentsOf(reply, 1).status_entry, -1);
    EXPECT_FALSE(ContentsOf(nullptr, 0).has_item);
}

TEST_F(ItemEditingTest, SmallRulesOfTheEditorAndTheWizard) {
    // A cursor position of -1 reads as the last character and 0 as the first; any other position,
    // such as 5, gets no note.
    EXPECT_EQ(CursorNote(-1), u"(last character)");
    EXPECT_EQ(CursorNote(0), u"(first character)");
    EXPECT_EQ(CursorNote(5), u"");
    // The trigger names are joined with commas inside brackets; an empty set gives just "[]".
    EXPECT_EQ(TriggerListText({}), u"[]");
    EXPECT_EQ(TriggerListText({46, 16}), u"[Punc,DT Shift]");
    // List entries 0 to 7 map to placeholder tokens; entry 8 is past the end and yields an empty
    // string.
    EXPECT_EQ(TokenOfEntry(0), u"%clip%");
    EXPECT_EQ(TokenOfEntry(7), u"%time%");
    EXPECT_EQ(TokenOfEntry(8), u"");
    EXPECT_TRUE(CharacterInsertable(u'\u00E9'));
    // A lone high surrogate such as 0xD800 is refused, while a whole BMP character such as é is
    // inserted.
    EXPECT_FALSE(CharacterInsertable(0xD800));
    // With a false first argument the third must not be empty. With true the fourth must not be
    // empty, a single blank is enough, and the second and third may be empty.
    EXPECT_TRUE(WizardAcceptable(false, u"sig", u"x", u""));
    EXPECT_FALSE(WizardAcceptable(false, u"sig", u"", u"phrase"));
    EXPECT_FALSE(WizardAcceptable(true, u"sig", u"x", u""));
    EXPECT_TRUE(WizardAcceptable(true, u"", u"", u" "));
    // 13:22 is 802 of 1440 minutes, and 802 / 1440 = 0.5569444444. The separator passed (',' here)
    // stands between the day count and that fraction; the fixture's editing uses '.'.
    EXPECT_EQ(DayNumberText(EncodeDateTime(2012, 5, 4, 13, 22), u','), u"41033,5569444444");
}

TEST_F(ItemEditingTest, ADuplicateTriggerIsRefusedLetterCaseAside) {
    TItem* back = Add(ikReplacement, u"Be right back", u"brb");
    TItem* reply = Add(ikReplacement, u"Reply", u"re");
    tree.Rebuild(registry);
    Show(reply);
    // Both letter cases hit the entry of back, so the check ignores case.
    for (const std::u16string_view typed : {u"brb", u"BRB"}) {
        const EditResult result = editing.LeaveMnemonic(typed);
        EXPECT_EQ(result.warning,
                  u"This is a duplicate of the one used for \r\n[Be right back]\r\n"
                  u"Please choose something unique");
        // restore_box asks the window to put the previous trigger back in the box. changed is
        // false and both registry entries are untouched, so nothing was refiled.
        EXPECT_TRUE(result.restore_box);
        EXPECT_FALSE(result.changed);
        EXPECT_EQ(editing.CurrentItem(), reply);
        EXPECT_EQ(registry.IsReplacement(u"re"), reply);
        EXPECT_EQ(registry.IsReplacement(u"brb"), back);
    }
    // A case-sensitive trigger is no less a duplicate: the key is the same.
    back->pCaseSensitive = true;
    // back's own case-sensitive "BRB" still gives the same key as the typed "brb", so the warning
    // stays.
    back->pMnemonic = u"BRB";
    EXPECT_FALSE(editing.LeaveMnemonic(u"brb").warning.empty());
}

TEST_F(ItemEditingTest, ANewTriggerRefilesTheItemUnderItsNewKey) {
    TItem* reply = Add(ikReplacement, u"Reply", u"re", u"Mail");
    // The item is flagged as a regex and also listed in the regex list under "re", so refiling
    // must move that entry too.
    reply->pRegEx = true;
    registry.AddRegEx(u"re");
    tree.Rebuild(registry);
    Show(reply);
    const EditResult result = editing.LeaveMnemonic(u"rpl");
    EXPECT_TRUE(result.warning.empty());
    // filing_changed means the item was refiled under a new key as a new object; callers must read
    // CurrentItem() again after LeaveMnemonic.
    EXPECT_TRUE(result.changed && result.filing_changed);
    TItem* copy = editing.CurrentItem();
    ASSERT_NE(copy, reply);
    EXPECT_EQ(reply->pStatus, isDeleted);  // the old object stays, marked
    EXPECT_EQ(copy->pKey, TextKey(u"rpl"));
    EXPECT_EQ(copy->pFolder, u"Mail");
    EXPECT_EQ(registry.IsReplacement(u"rpl"), copy);
    EXPECT_EQ(registry.IsReplacement(u"re"), nullptr);
    // The list still has one entry: the "re" entry was swapped for "rpl", not added beside it.
    EXPECT_EQ(registry.GetRegExList().Size(), 1u);
    EXPECT_EQ(registry.IsRegEx(u"rpl"), copy);
    // The node that showed the item shows the copy.
    EXPECT_EQ(result.select, NodeOf(copy));
    EXPECT_EQ(At({u"Mail", u"Reply"}).item, copy);

    // An unchanged trigger refiles under the same key, without a warning.
    const EditResult again = editing.LeaveMnemonic(u"rpl");
    EXPECT_TRUE(again.warning.empty());
    // Even the same trigger makes another copy, so the current item is no longer copy.
    EXPECT_NE(editing.CurrentItem(), copy);
    EXPECT_EQ(registry.IsReplacement(u"rpl"), editing.CurrentItem());
}

TEST_F(ItemEditingTest, TheNameBoxRenamesAndAnEmptyNameIsUndone) {
    TItem* reply = Add(ikReplacement, u"Reply", u"re");
    TItem* word = Add(ikCompletion, u"wonderful", u"");
    tree.Rebuild(registry);
    Show(reply);
    // An empty name is refused; the box is to be restored and the same item stays current.
    EXPECT_TRUE(editing.LeaveName(u"").restore_box);
    EXPECT_EQ(editing.CurrentItem(), reply);

    editing.LeaveName(u"Answer");
    EXPECT_EQ(editing.CurrentItem()->pName, u"Answer");
    // A replacement's key comes from its trigger text, so a new name leaves the key as it is and
    // only moves the node to the new text.
    EXPECT_EQ(editing.CurrentItem()->pKey, TextKey(u"re"));
    EXPECT_NE(Find({u"Answer"}), nullptr);
    EXPECT_EQ(Find({u"Reply"}), nullptr);

    // A completion's key is its name, and so is its trigger text.
    Show(word);
    // A completion's name is also its trigger text and key, so the rename refiles it under
    // "wonderous" and drops "wonderful".
    editing.LeaveName(u"wonderous");
    TItem* renamed = editing.CurrentItem();
    EXPECT_EQ(renamed->pMnemonic, u"wonderous");
    EXPECT_EQ(registry.IsCompletion(u"wonderous"), renamed);
    EXPECT_EQ(registry.IsCompletion(u"wonderful"), nullptr);
    // The search index, looked up by the key of "wonderou", holds the renamed word once.
    EXPECT_EQ(registry.IsSearch(TextKey(u"wonderou"))->size(), 1u);

    // Nothing happens without a change, or while the editor is being filled.
    editing.SomethingChanged = false;
    EXPECT_FALSE(editing.LeaveName(u"other").changed);
    editing.SomethingChanged = true;
    // UserInput false stands for the editor being filled by code rather than typed into.
    editing.UserInput = false;
    EXPECT_FALSE(editing.LeaveName(u"other").changed);
}

TEST_F(ItemEditingTest, TheActionListRefilesAsTheNewKind) {
    TItem* item = Add(ikReplacement, u"Sig", u"sig");
    tree.Rebuild(registry);
    Show(item);
    // show_item asks the window to show the refiled item afresh in the editor.
    EditResult result = editing.ChooseAction(5);  // Fast Replace
    EXPECT_TRUE(result.show_item);
    TItem* fast = editing.CurrentItem();
    EXPECT_EQ(fast->pKind, ikFastReplace);
    EXPECT_EQ(fast->pReplacement, u"Sig");  // an empty text becomes the name
    EXPECT_EQ(registry.IsReplacement(u"sig"), fast);

    editing.ChooseAction(1);  // Auto-Complete: the trigger text becomes the name
    TItem* completion = editing.CurrentItem();
    EXPECT_EQ(completion->pMnemonic, u"Sig");
    // The completion is found by "sig", though its text is "Sig".
    EXPECT_EQ(registry.IsCompletion(u"sig"), completion);
    EXPECT_EQ(registry.IsReplacement(u"sig"), nullptr);
    // After the kind change the status list shows its first entry.
    EXPECT_EQ(ContentsOf(completion, 1).status_entry, 0);

    editing.ChooseAction(2);
    EXPECT_EQ(registry.IsRun(u"sig"), editing.CurrentItem());
    // A run item with icon index 0 shows node image 0.
    EXPECT_EQ(NodeFor(editing.CurrentItem()).image, 0);
}

// Where the registry would discard the copy (another item holds its key in the new tree),
// the change is refused and the item stays as it was.
TEST_F(ItemEditingTest, AKindChangeOntoATakenKeyIsRefusedAndLosesNothing) {
    // Both items use "np", but as different kinds they sit in different lists.
    TItem* item = Add(ikReplacement, u"np", u"np");
    TItem* run = Add(ikRun, u"Notepad", u"np");
    tree.Rebuild(registry);
    Show(item);
    // Choosing Run (entry 2) would put the copy on the key held by "Notepad". The warning names
    // that item, and the replacement stays current, filed and active.
    const EditResult result = editing.ChooseAction(2);
    EXPECT_EQ(result.warning, DuplicateMessage(u"Notepad"));
    EXPECT_TRUE(result.show_item);
    EXPECT_EQ(editing.CurrentItem(), item);
    EXPECT_EQ(registry.IsReplacement(u"np"), item);
    EXPECT_EQ(registry.IsRun(u"np"), run);
    EXPECT_EQ(item->pStatus, isActive);
}

TEST_F(ItemEditingTest, ControlsWriteInPlace) {
    TItem* reply = Add(ikReplacement, u"Reply", u"re");
    TItem* other = Add(ikReplacement, u"Other", u"ot", u"F");
    tree.Rebuild(registry);
    editing.SetCurrentItem(reply);
    // The flag is cleared first so the setters can be seen to set it themselves.
    editing.SomethingChanged = false;

    editing.SetReplacement(u"line one\r\nline two");
    EXPECT_EQ(reply->pReplacement, u"line one\r\nline two");
    EXPECT_TRUE(editing.SomethingChanged);
    // Status list entry 1 maps to isBlocked.
    editing.SetStatus(1);
    EXPECT_EQ(reply->pStatus, isBlocked);
    // These setters write straight into the current item, with no refiling.
    editing.SetCursorPosition(5);
    editing.SetEraseTrigger(true);
    editing.SetRun(u"/usr/bin/true");
    editing.SetRunParameters(u"-x");
    EXPECT_EQ(reply->pCursorPos, 5);
    EXPECT_TRUE(reply->pEraseInput);
    EXPECT_EQ(reply->pRunParameters, u"-x");
    editing.SetIcon(6);
    // On a replacement, icon 6 gives node image 61, and the node takes it at once without a
    // rebuild.
    EXPECT_EQ(NodeFor(reply).image, 61);

    // Turning regex on adds the item to the regex list under its key; turning it off takes it out
    // again.
    editing.SetRegEx(true);
    EXPECT_EQ(registry.IsRegEx(u"re"), reply);
    editing.SetRegEx(false);
    EXPECT_EQ(registry.GetRegExList().Size(), 0u);

    editing.SetCaseSensitive(true);
    EXPECT_TRUE(reply->pCaseSensitive);
    // A case-sensitivity change keeps the item filed under the same key.
    EXPECT_EQ(registry.IsReplacement(u"re"), reply);

    // Trigger keys go to every selected item; folders are passed over.
    const std::vector<TreeNode*> selected = {NodeOf(reply), NodeOf(other), &At({u"F"})};
    const EditResult result = editing.SetTriggers({46}, selected);
    EXPECT_EQ(result.information, u"Updated 3 items");
    EXPECT_EQ(other->pTrigger, TTriggerSet({46}));
    // With a single node selected, no information line is given.
    EXPECT_TRUE(editing.SetTriggers({13}, {NodeOf(reply)}).information.empty());

    // While UserInput is false, the setters write nothing.
    editing.UserInput = false;
    editing.SetReplacement(u"not written");
    EXPECT_EQ(reply->pReplacement, u"line one\r\nline two");
}

TEST_F(ItemEditingTest, NewItemsFromTheCommandDroppedTextAndTheWizard) {
    EditResult result = editing.NewItem();
    TItem* made = editing.CurrentItem();
    ASSERT_NE(made, nullptr);
    // The name is the clock's DayNumberText with the fixture's '.' separator: 13:22 gives
    // 41033.5569444444. The same text is the trigger, so each new item gets a trigger from the
    // moment it was made.
    EXPECT_EQ(made->pName, u"41033.5569444444");
    EXPECT_EQ(made->pMnemonic, made->pName);
    EXPECT_EQ(made->pCount, 1);
    EXPECT_EQ(made->pIconIndex, 0);
    // New items get the same default trigger keys as Add.
    EXPECT_EQ(made->pTrigger, TTriggerSet({9, 13, 32}));
    EXPECT_EQ(registry.IsReplacement(u"41033.5569444444"), made);
    EXPECT_EQ(result.select->image, kNewItemImage);
    // focus_name asks the window to move focus to the name box so a name can be typed at once.
    EXPECT_TRUE(result.focus_name && result.show_item && result.changed);

    // The clock moves on so the dropped item is not made at the same moment as the first one.
    clock.Advance(1000);
    result = editing.NewFromDroppedText(u"dropped text");
    TItem* dropped = editing.CurrentItem();
    EXPECT_EQ(dropped->pReplacement, u"dropped text");
    // An item made from dropped text gets icon 6, no trigger keys and its own node image.
    EXPECT_EQ(dropped->pIconIndex, 6);
    EXPECT_TRUE(dropped->pTrigger.Empty());
    EXPECT_EQ(result.select->image, kDroppedTextImage);

    // A false first field files a replacement under the word with the given text. A true one files
    // a completion whose trigger text is the phrase and which gets the default trigger keys.
    editing.NewFromWizard({false, u"sig", u"Best wishes,\r\nAnn"});
    EXPECT_EQ(registry.IsReplacement(u"sig")->pReplacement, u"Best wishes,\r\nAnn");
    editing.NewFromWizard({true, u"wonderful day", u""});
    TItem* completion = registry.IsCompletion(u"wonderful day");
    ASSERT_NE(completion, nullptr);
    EXPECT_EQ(completion->pMnemonic, u"wonderful day");
    EXPECT_EQ(completion->pTrigger, TTriggerSet({9, 13, 32}));
    // A word already taken is refused, not lost.
    result = editing.NewFromWizard({false, u"SIG", u"other"});
    EXPECT_EQ(result.warning, DuplicateMessage(u"sig"));
    EXPECT_EQ(registry.IsReplacement(u"sig")->pReplacement, u"Best wishes,\r\nAnn");
    // Four nodes remain: the new item, the dropped item and the two wizard items; the refused one
    // adds none.
    EXPECT_EQ(tree.NodeCount(), 4);
}

TEST_F(ItemEditingTest, DeleteAsksAndTakesOutTheSelectedItems) {
    TItem* a = Add(ikReplacement, u"a", u"a", u"F");
    TItem* b = Add(ikReplacement, u"b", u"b", u"F");
    TItem* c = Add(ikReplacement, u"c", u"c", u"G");
    TItem* d = Add(ikReplacement, u"d", u"d");
    tree.Rebuild(registry);
    // One item is named in brackets, several give a count, and a folder alone gives no question at
    // all.
    EXPECT_EQ(editing.DeleteQuestion({NodeOf(d)}),
              u"Are you sure you want to delete this item?\r\n[d]");
    EXPECT_EQ(editing.DeleteQuestion({&At({u"F"})}), u"");
    EXPECT_EQ(editing.DeleteQuestion({NodeOf(a), NodeOf(b), NodeOf(d)}),
              u"Are you sure you want to delete 3 items?");

    // The item leaves the registry and its node leaves the tree.
    editing.Delete({NodeOf(d)});
    EXPECT_EQ(registry.IsReplacement(u"d"), nullptr);
    EXPECT_EQ(Find({u"d"}), nullptr);

    // A selected folder goes with its nodes, but only the selected items leave the registry:
    // the others come back with the rebuild.
    editing.Delete({&At({u"F"}), NodeOf(a), NodeOf(c)});
    EXPECT_EQ(registry.IsReplacement(u"a"), nullptr);
    EXPECT_EQ(registry.IsReplacement(u"c"), nullptr);
    EXPECT_EQ(registry.IsReplacement(u"b"), b);
    EXPECT_NE(Find({u"F", u"b"}), nullptr);
    // The rebuild makes folders only from the items left, and no item names G any more.
    EXPECT_EQ(Find({u"G"}), nullptr);
}

TEST_F(ItemEditingTest, RenamingAFolderMovesItsItemsAlong) {
    Add(ikReplacement, u"x", u"x", u"A\\B");
    TItem* deeper = Add(ikReplacement, u"y", u"y", u"A\\B\\D");
    TItem* other = Add(ikReplacement, u"z", u"z", u"A");
    tree.Rebuild(registry);
    TItem* shown = other;
    editing.SetCurrentItem(shown);
    // Every item below B is rewritten at every depth: "A\B" becomes "A\C" and "A\B\D" becomes
    // "A\C\D", while the item in "A" keeps its folder.
    const EditResult result = editing.Rename(At({u"A", u"B"}), u"C");
    EXPECT_TRUE(result.changed);
    EXPECT_EQ(At({u"A", u"C", u"x"}).item->pFolder, u"A\\C");
    EXPECT_EQ(deeper->pFolder, u"A\\C\\D");
    EXPECT_EQ(other->pFolder, u"A");
    EXPECT_EQ(editing.CurrentItem(), shown);  // the editor still shows what it showed
    // After a rebuild the tree follows the new folder paths.
    tree.Rebuild(registry);
    EXPECT_NE(Find({u"A", u"C", u"D", u"y"}), nullptr);

    // An item renamed in the tree is renamed as the Name box does it.
    editing.Rename(At({u"A", u"z"}), u"zed");
    // The renamed item becomes the current item.
    EXPECT_EQ(editing.CurrentItem()->pName, u"zed");
    EXPECT_NE(Find({u"A", u"zed"}), nullptr);
    // An empty folder only changes its text and leaves no current item.
    TreeNode& folder = editing.NewFolder();
    EXPECT_EQ(folder.text, u"New Folder");
    EXPECT_EQ(folder.image, kFolderImage);
    editing.Rename(folder, u"Empty");
    EXPECT_NE(Find({u"Empty"}), nullptr);
    EXPECT_EQ(editing.CurrentItem(), nullptr);
    // An empty text changes nothing.
    EXPECT_FALSE(editing.Rename(At({u"A"}), u"").changed);
}

TEST_F(ItemEditingTest, DroppingANodeFilesItUnderTheTargetFolder) {
    TItem* moving = Add(ikReplacement, u"m", u"m");
    Add(ikReplacement, u"in", u"in", u"A\\B");
    Add(ikReplacement, u"top", u"top");
    Add(ikReplacement, u"deep", u"deep", u"K\\L");
    tree.Rebuild(registry);

    // Dropped on an item, the node is filed in that item's folder. result.select is the node at
    // its new place.
    EditResult result = editing.Drop(NodeFor(moving), &At({u"A", u"B", u"in"}));
    EXPECT_EQ(moving->pFolder, u"A\\B");
    EXPECT_EQ(editing.CurrentItem(), moving);
    EXPECT_EQ(result.select, &At({u"A", u"B", u"m"}));
    // Dropping on a top-level item files the node under the empty folder path.
    editing.Drop(NodeFor(moving), &At({u"top"}));
    EXPECT_EQ(moving->pFolder, u"");
    // Dropping on a folder files the node inside that folder.
    editing.Drop(NodeFor(moving), &At({u"A"}));
    EXPECT_EQ(moving->pFolder, u"A");

    // Into its own branch: nothing moves.
    EXPECT_FALSE(editing.Drop(At({u"A"}), &At({u"A", u"B"})).changed);
    // A folder takes its items along, at every depth.
    editing.Drop(At({u"K"}), &At({u"A", u"B"}));
    // Folder K and its subfolder L are prefixed with the target's path.
    EXPECT_EQ(At({u"A", u"B", u"K", u"L", u"deep"}).item->pFolder, u"A\\B\\K\\L");
    tree.Rebuild(registry);
    EXPECT_NE(Find({u"A", u"B", u"K", u"L", u"deep"}), nullptr);
}

TEST_F(ItemEditingTest, ARebuildForgetsACurrentItemNoLongerFiled) {
    TItem* item = Add(ikReplacement, u"a", u"a");
    tree.Rebuild(registry);
    editing.SetCurrentItem(item);
    // ReDoTree asks for the editor to be shown again only when the current item drops out.
    EXPECT_FALSE(editing.ReDoTree().show_item);
    EXPECT_EQ(editing.CurrentItem(), item);
    item->pStatus = isDeleted;
    // A deleted item is left out of the rebuilt tree, so the current item is cleared.
    EXPECT_TRUE(editing.ReDoTree().show_item);
    EXPECT_EQ(editing.CurrentItem(), nullptr);
}

}  // namespace
}  // namespace vorlin
