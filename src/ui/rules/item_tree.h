#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "store/list_handler.h"

namespace vorlin {

// One node of the main window's item tree: an item (shown by its name) or a folder (one
// component of a folder path). Folders are not stored: they exist as the parents the items'
// folders call for, or as empty folders the user made, until the next rebuild.
struct TreeNode {
    std::u16string text;
    int image = 0;
    TItem* item = nullptr;  // none for a folder
    TreeNode* parent = nullptr;
    int row = 0;  // place among the parent's children
    bool expanded = false;
    std::vector<std::unique_ptr<TreeNode>> children;

    bool IsFolder() const { return item == nullptr; }
};

// Hears every change of the tree, before and after, the way a view's model must report
// them. Rows are places among the parent's children.
class ItemTreeObserver {
  public:
    virtual ~ItemTreeObserver() = default;
    virtual void BeginReset() = 0;
    virtual void EndReset() = 0;
    virtual void BeginInsert(const TreeNode& parent, int row) = 0;
    virtual void EndInsert() = 0;
    virtual void BeginRemove(const TreeNode& parent, int row) = 0;
    virtual void EndRemove() = 0;
    // `destination_row` counts the destination's children before the move, so a move down
    // within one parent names the place after the one the node ends up in.
    virtual void BeginMove(const TreeNode& parent, int row, const TreeNode& destination,
                           int destination_row) = 0;
    virtual void EndMove() = 0;
    // The node's text or image changed.
    virtual void Changed(const TreeNode& node) = 0;
};

// The image of a folder node.
inline constexpr int kFolderImage = 19;
// What a new item's node shows until the next rebuild (New button, wizard; dropped text).
inline constexpr int kNewItemImage = 5;
inline constexpr int kDroppedTextImage = 6;
// Separates the components of a folder path.
inline constexpr char16_t kPathDelimiter = u'\\';
// The text of a folder the user makes.
inline constexpr char16_t kNewFolderText[] = u"New Folder";

// The image of an item's node: its icon, or for the icon 6 the image of its kind.
int NodeImage(const TItem& item);

// The item tree: the registry's items grouped by folder. Siblings stay ordered by their
// texts, folders and items alike, letter case aside.
class ItemTree {
  public:
    ItemTree();
    ItemTree(const ItemTree&) = delete;
    ItemTree& operator=(const ItemTree&) = delete;

    // None to stop reporting.
    void SetObserver(ItemTreeObserver* observer) { observer_ = observer; }

    // The invisible node above the top-level nodes.
    const TreeNode& Root() const { return root_; }
    TreeNode& Root() { return root_; }
    // Every node, folders included.
    int NodeCount() const { return node_count_; }

    // Builds the tree again from the registry: the items of the replacement, completion,
    // run and special lists that are not deleted (never candidates). A node is expanded
    // again when any node with its text was expanded before.
    void Rebuild(const TListHandler& registry);
    // The node of one item under its folder path, with any missing folder nodes above it.
    TreeNode& AddItemNode(TItem& item);
    // A node under `parent` (the root for a top-level node).
    TreeNode& AddNode(TreeNode& parent, std::u16string text, int image, TItem* item);
    // Removes the node with its branch.
    void RemoveNode(TreeNode& node);
    // Moves the node under `target` (the root when none). False, moving nothing, when the
    // target lies in the node's own branch.
    bool MoveNode(TreeNode& node, TreeNode* target);
    void SetText(TreeNode& node, std::u16string text);
    void SetImage(TreeNode& node, int image);
    // The node now shows `item`: its name and image.
    void ShowItem(TreeNode& node, TItem& item);
    void SetExpanded(TreeNode& node, bool expanded) { node.expanded = expanded; }

    // The texts of the node's folders from the top and its own, joined by the delimiter;
    // empty for the root.
    std::u16string PathOf(const TreeNode& node) const;
    // The first node, in overall order, that shows `item`; none when no node does.
    TreeNode* NodeOf(const TItem* item) const;
    // The node after `node` in overall order (parents before children, collapsed branches
    // included); the first node for the root, none after the last.
    static TreeNode* Next(const TreeNode& node);
    // Searches from the node after `after` (the first node when none) for one whose text,
    // or whose item's trigger text, contains `text`, letter case aside. None when no node
    // further down matches; the search does not wrap around.
    TreeNode* FindNext(const TreeNode* after, std::u16string_view text) const;
    // Whether `node` is `branch` or lies below it.
    static bool InBranch(const TreeNode& node, const TreeNode& branch);
    // The item nodes of the node's branch, the node included, in overall order.
    static std::vector<TreeNode*> ItemNodesOf(TreeNode& node);

  private:
    TreeNode& Insert(TreeNode& parent, std::unique_ptr<TreeNode> node);
    // Where a child with `node`'s text belongs among the parent's other children.
    int SortedPlace(const TreeNode& parent, const TreeNode& node) const;
    // Moves the node to its sorted place under `parent` (which may be its own).
    void Place(TreeNode& node, TreeNode& parent);
    TreeNode* FindFolder(TreeNode& parent, std::u16string_view text) const;

    TreeNode root_;
    int node_count_ = 0;
    ItemTreeObserver* observer_ = nullptr;
};

}  // namespace vorlin
