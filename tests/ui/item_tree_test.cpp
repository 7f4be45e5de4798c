// The item tree built from the registry: folders, node images, order, expansion and search.
#include "ui/item_rules_fixture.h"

namespace vorlin {
namespace {

using ItemTreeTest = testing::ItemRulesTest;

TEST_F(ItemTreeTest, FoldersComeFromTheItemsFolderPaths) {
    // Folder components are separated by backslashes.
    Add(ikReplacement, u"x", u"x", u"A\\B");
    Add(ikReplacement, u"y", u"y", u"A");
    Add(ikReplacement, u"z", u"z", u"New Folder");
    Add(ikReplacement, u"top", u"top");
    tree.Rebuild(registry);

    ASSERT_NE(Find({u"A", u"B", u"x"}), nullptr);
    ASSERT_NE(Find({u"A", u"y"}), nullptr);
    EXPECT_EQ(At({u"A"}).image, kFolderImage);
    EXPECT_EQ(At({u"A", u"B"}).image, kFolderImage);
    EXPECT_TRUE(At({u"A", u"B"}).IsFolder());
    // A blank belongs to the component; one folder node.
    ASSERT_NE(Find({u"New Folder", u"z"}), nullptr);
    // At the top level there are two folders and one item.
    EXPECT_EQ(Texts(tree.Root()), (std::vector<std::u16string>{u"A", u"New Folder", u"top"}));
    // The seven nodes are A, B, x, y, New Folder, z and top; the root is not counted.
    EXPECT_EQ(tree.NodeCount(), 7);
    // PathOf joins node texts with backslashes, for items and folders alike.
    EXPECT_EQ(tree.PathOf(At({u"A", u"B", u"x"})), u"A\\B\\x");
    EXPECT_EQ(tree.PathOf(At({u"A", u"B"})), u"A\\B");
}

TEST_F(ItemTreeTest, NodeImagesFollowIconAndKind) {
    // The image depends on both kind and icon: icon 6 gives 61 for either replacement kind, 5 for
    // a run and 0 for a candidate, while a run with icon 12 gives 12.
    const struct {
        TItemKind kind;
        int icon;
        int image;
    } cases[] = {
        {ikReplacement, 6, 61}, {ikFastReplace, 6, 61}, {ikCompletion, 6, 6},
        {ikRun, 6, 5},          {ikCalculator, 6, 7},   {ikFind, 6, 14},
        {ikCandidate, 6, 0},    {ikRun, 12, 12},        {ikReplacement, 0, 0},
    };
    for (const auto& test : cases) {
        // The item is built on the stack and never filed; NodeImage needs only its kind and icon.
        TItem item(0);
        item.pKind = test.kind;
        item.pIconIndex = test.icon;
        EXPECT_EQ(NodeImage(item), test.image) << int(test.kind) << " " << test.icon;
    }
}

TEST_F(ItemTreeTest, SiblingsAreOrderedByTextFoldersAndItemsAlike) {
    Add(ikReplacement, u"beta", u"b1");
    Add(ikReplacement, u"Alpha", u"a1");
    Add(ikReplacement, u"inner", u"i1", u"Gamma");
    Add(ikRun, u"delta", u"d1");
    Add(ikCompletion, u"abacus", u"");
    tree.Rebuild(registry);
    // The order ignores letter case ("abacus" comes before "Alpha"), and the folder Gamma is
    // sorted among the items.
    EXPECT_EQ(Texts(tree.Root()),
              (std::vector<std::u16string>{u"abacus", u"Alpha", u"beta", u"delta", u"Gamma"}));
    // A node added later takes its sorted place.
    TItem* later = Add(ikReplacement, u"charlie", u"c1");
    // AddItemNode inserts without a rebuild; "charlie" lands at index 3, between beta and delta.
    tree.AddItemNode(*later);
    EXPECT_EQ(Texts(tree.Root())[3], u"charlie");
    // Each child's row equals its index, so an insert renumbers the siblings after it.
    for (std::size_t row = 0; row < tree.Root().children.size(); ++row) {
        EXPECT_EQ(tree.Root().children[row]->row, static_cast<int>(row));
    }
}

TEST_F(ItemTreeTest, ARebuildExpandsAgainAndLeavesOutDeletedItemsAndCandidates) {
    Add(ikReplacement, u"x", u"x", u"A\\B");
    Add(ikReplacement, u"w", u"w", u"C\\B");
    TItem* gone = Add(ikReplacement, u"gone", u"gone");
    auto candidate = std::make_unique<TItem>(clock.Now(), u"learnt", u"");
    candidate->pKind = ikCandidate;
    candidate->pKey = TextKey(u"learnt");
    // Candidates are filed through their own call and never get a node.
    registry.AddCandidate(std::move(candidate));
    tree.Rebuild(registry);
    tree.SetExpanded(At({u"A", u"B"}), true);
    // The item is marked deleted only after the first rebuild, so the second rebuild shows it
    // being left out.
    gone->pStatus = isDeleted;

    tree.Rebuild(registry);
    EXPECT_EQ(Find({u"gone"}), nullptr);
    EXPECT_EQ(Find({u"learnt"}), nullptr);
    // Only B was expanded, so its parent A comes back collapsed.
    EXPECT_FALSE(At({u"A"}).expanded);
    // Expanded again by its text, wherever a node with that text stands.
    EXPECT_TRUE(At({u"A", u"B"}).expanded);
    EXPECT_TRUE(At({u"C", u"B"}).expanded);
}

TEST_F(ItemTreeTest, SearchFindsNameOrTriggerTextAndGoesOnBelow) {
    Add(ikReplacement, u"Reply", u"brb", u"Mail");
    Add(ikReplacement, u"Brown", u"bn");
    Add(ikReplacement, u"Other", u"zz");
    tree.Rebuild(registry);
    // Order: Brown, Mail, Reply (under Mail), Other.
    TreeNode* first = tree.FindNext(nullptr, u"BR");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text, u"Brown");
    TreeNode* second = tree.FindNext(first, u"BR");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->text, u"Reply");                 // by its trigger text brb
    EXPECT_EQ(tree.FindNext(second, u"BR"), nullptr);  // no wrapping around
    // Collapsed branches are searched too; folders match by their text.
    EXPECT_EQ(tree.FindNext(nullptr, u"mai")->text, u"Mail");
}

TEST_F(ItemTreeTest, ANodeMovesOnlyOutsideItsOwnBranch) {
    Add(ikReplacement, u"x", u"x", u"A\\B");
    Add(ikReplacement, u"y", u"y", u"C");
    tree.Rebuild(registry);
    TreeNode& a = At({u"A"});
    // Moving A into its own child, or onto itself, is refused and leaves the tree unchanged.
    EXPECT_FALSE(tree.MoveNode(a, &At({u"A", u"B"})));
    EXPECT_FALSE(tree.MoveNode(a, &a));
    EXPECT_NE(Find({u"A", u"B", u"x"}), nullptr);
    EXPECT_TRUE(tree.MoveNode(a, &At({u"C"})));
    EXPECT_NE(Find({u"C", u"A", u"B", u"x"}), nullptr);
    // A is sorted into C beside y.
    EXPECT_EQ(Texts(At({u"C"})), (std::vector<std::u16string>{u"A", u"y"}));
    // The five nodes are C, A, B, x and y.
    EXPECT_EQ(tree.NodeCount(), 5);
    tree.RemoveNode(At({u"C", u"A"}));
    // Removing A drops A, B and x, leaving C and y.
    EXPECT_EQ(tree.NodeCount(), 2);
}

}  // namespace
}  // namespace vorlin
