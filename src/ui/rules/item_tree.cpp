/*
 * Mirrors the registry's items as a tree of folder and item nodes. Rebuild regenerates the whole
 * tree from each item's folder path, and the incremental calls (Insert, RemoveNode, Place) keep it
 * in step without a rebuild. Throughout, each node's children stay sorted by SortsBefore, each
 * child's row equals its index, and node_count_ counts every node below the root. Each structural
 * change is bracketed by the observer's matching Begin and End calls when an observer is set. Next
 * walks the tree depth-first in display order, and NodeOf, FindNext and Rebuild's expansion
 * handling all rely on it.
 */
#include "ui/rules/item_tree.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "text/compare.h"

namespace vorlin {

namespace {

// Siblings are ordered by their texts, letter case aside; texts that differ only in case
// keep a fixed order among themselves.
bool SortsBefore(std::u16string_view left, std::u16string_view right) {
    const int order = CompareTextIgnoringCase(left, right);
    // Texts equal apart from case fall back to a code-unit comparison: "ABC" sorts before "abc"
    // because 'A' is below 'a'.
    return order != 0 ? order < 0 : left < right;
}

// Every child from `from` on gets its index as row. Next, RemoveNode and Place index children by
// row, so this must follow every insertion or erase.
void Renumber(TreeNode& parent, std::size_t from) {
    for (std::size_t index = from; index < parent.children.size(); ++index) {
        parent.children[index]->row = static_cast<int>(index);
    }
}

// Counts the node itself plus all its descendants. For example, a folder holding two items counts
// 3.
int BranchSize(const TreeNode& node) {
    int size = 1;
    for (const auto& child : node.children) {
        size += BranchSize(*child);
    }
    return size;
}

void SortBranch(TreeNode& node) {
    std::stable_sort(
        node.children.begin(), node.children.end(),
        [](const std::unique_ptr<TreeNode>& left, const std::unique_ptr<TreeNode>& right) {
            return SortsBefore(left->text, right->text);
        });
    Renumber(node, 0);
    for (const auto& child : node.children) {
        SortBranch(*child);
    }
}

// Whether `text` holds `needle` (already case-folded), letter case aside; nothing copied.
bool ContainsFolded(std::u16string_view text, std::u16string_view needle) {
    if (needle.empty()) {
        return true;
    }
    // This is a straightforward scan at each start position, folding only the text's units. For
    // example, needle "ll" in "HeLLo" matches at start 2.
    for (std::size_t start = 0; start + needle.size() <= text.size(); ++start) {
        std::size_t matched = 0;
        while (matched < needle.size() && FoldCase(text[start + matched]) == needle[matched]) {
            ++matched;
        }
        if (matched == needle.size()) {
            return true;
        }
    }
    return false;
}

// The parent and row are left for the caller to set.
std::unique_ptr<TreeNode> MakeNode(std::u16string text, int image, TItem* item) {
    auto node = std::make_unique<TreeNode>();
    node->text = std::move(text);
    node->image = image;
    node->item = item;
    return node;
}

}  // namespace

int NodeImage(const TItem& item) {
    // Any icon index other than 6 is used as is. Index 6 means the image follows the item's kind.
    if (item.pIconIndex != 6) {
        return item.pIconIndex;
    }
    switch (item.pKind) {
        case ikReplacement:
        case ikFastReplace:
            return 61;
        case ikCompletion:
            return 6;
        case ikRun:
            return 5;
        case ikCalculator:
            return 7;
        case ikFind:
            return 14;
        default:
            return 0;
    }
}

ItemTree::ItemTree() = default;

void ItemTree::Rebuild(const TListHandler& registry) {
    std::unordered_set<std::u16string> expanded;
    // Expansion is remembered by node text before the tree is cleared. After the rebuild, nodes
    // with the same text, even in different branches, all take that state.
    for (const TreeNode* node = Next(root_); node != nullptr; node = Next(*node)) {
        if (node->expanded) {
            expanded.insert(node->text);
        }
    }
    if (observer_ != nullptr) {
        observer_->BeginReset();
    }
    root_.children.clear();
    node_count_ = 0;

    std::vector<TItem*> items;
    // Items come in registry order: replacements, completions, runs, then special items.
    // SortBranch orders them afterwards anyway.
    registry.GetReplacementList(items);
    registry.GetCompletionList(items);
    registry.GetRunList(items);
    registry.GetSpecialList(items);
    // The folder nodes by their paths, while the tree is built.
    std::unordered_map<std::u16string, TreeNode*> folders;
    std::u16string path;
    for (TItem* item : items) {
        if (item->pStatus == isDeleted) {
            continue;
        }
        TreeNode* parent = &root_;
        const std::u16string_view folder = item->pFolder;
        // Each folder path is split at kPathDelimiter. Every prefix is looked up by its full path,
        // so the same name under different parents yields separate nodes. For a path of the two
        // components A and B, the map gets A, then A followed by the delimiter and B.
        if (!folder.empty()) {
            path.clear();
            std::size_t start = 0;
            for (;;) {
                const std::size_t end = folder.find(kPathDelimiter, start);
                // For the last component, end is npos, and a count of npos takes the rest of the
                // string.
                const std::u16string_view component =
                    folder.substr(start, end == std::u16string_view::npos ? end : end - start);
                path.append(component);
                auto found = folders.find(path);
                if (found == folders.end()) {
                    auto node = MakeNode(std::u16string(component), kFolderImage, nullptr);
                    node->parent = parent;
                    found = folders.emplace(path, node.get()).first;
                    parent->children.push_back(std::move(node));
                    ++node_count_;
                }
                parent = found->second;
                if (end == std::u16string_view::npos) {
                    break;
                }
                path.push_back(kPathDelimiter);
                start = end + 1;
            }
        }
        auto node = MakeNode(item->pName.str(), NodeImage(*item), item);
        node->parent = parent;
        parent->children.push_back(std::move(node));
        ++node_count_;
    }
    SortBranch(root_);
    // When nothing was expanded before, the new nodes keep their default state.
    if (!expanded.empty()) {
        for (TreeNode* node = Next(root_); node != nullptr; node = Next(*node)) {
            node->expanded = expanded.contains(node->text);
        }
    }
    if (observer_ != nullptr) {
        observer_->EndReset();
    }
}

// Only folder nodes match, and the text must be equal including letter case, even though sorting
// ignores case.
TreeNode* ItemTree::FindFolder(TreeNode& parent, std::u16string_view text) const {
    for (const auto& child : parent.children) {
        if (child->IsFolder() && child->text == text) {
            return child.get();
        }
    }
    return nullptr;
}

// Does the same path walk as Rebuild, but reuses existing folders and adds missing ones through
// AddNode, so the observer hears of each new node. An empty folder path puts the item under the
// root.
TreeNode& ItemTree::AddItemNode(TItem& item) {
    TreeNode* parent = &root_;
    const std::u16string_view folder = item.pFolder;
    std::size_t start = 0;
    while (!folder.empty()) {
        const std::size_t end = folder.find(kPathDelimiter, start);
        const std::u16string_view component =
            folder.substr(start, end == std::u16string_view::npos ? end : end - start);
        TreeNode* found = FindFolder(*parent, component);
        parent = found != nullptr
                     ? found
                     : &AddNode(*parent, std::u16string(component), kFolderImage, nullptr);
        if (end == std::u16string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return AddNode(*parent, item.pName.str(), NodeImage(item), &item);
}

TreeNode& ItemTree::AddNode(TreeNode& parent, std::u16string text, int image, TItem* item) {
    return Insert(parent, MakeNode(std::move(text), image, item));
}

// The row is computed before the observer is told, so the view learns where the node will appear.
// The whole branch is added to node_count_.
TreeNode& ItemTree::Insert(TreeNode& parent, std::unique_ptr<TreeNode> node) {
    const int row = SortedPlace(parent, *node);
    if (observer_ != nullptr) {
        observer_->BeginInsert(parent, row);
    }
    node->parent = &parent;
    TreeNode& inserted = **parent.children.insert(parent.children.begin() + row, std::move(node));
    Renumber(parent, static_cast<std::size_t>(row));
    node_count_ += BranchSize(inserted);
    if (observer_ != nullptr) {
        observer_->EndInsert();
    }
    return inserted;
}

// The node's parent must exist, so the root cannot be removed. Erasing destroys the node and its
// branch, leaving any outside reference to them dangling.
void ItemTree::RemoveNode(TreeNode& node) {
    TreeNode& parent = *node.parent;
    const int row = node.row;
    if (observer_ != nullptr) {
        observer_->BeginRemove(parent, row);
    }
    node_count_ -= BranchSize(node);
    parent.children.erase(parent.children.begin() + row);
    Renumber(parent, static_cast<std::size_t>(row));
    if (observer_ != nullptr) {
        observer_->EndRemove();
    }
}

// Counts the siblings the node does not sort before, leaving the node itself out. For children "a"
// and "c", node "b" goes to place 1, and an equal sibling keeps the node after it.
int ItemTree::SortedPlace(const TreeNode& parent, const TreeNode& node) const {
    int place = 0;
    for (const auto& child : parent.children) {
        if (child.get() != &node && !SortsBefore(node.text, child->text)) {
            ++place;
        }
    }
    return place;
}

void ItemTree::Place(TreeNode& node, TreeNode& parent) {
    TreeNode& old_parent = *node.parent;
    const int row = node.row;
    const int place = SortedPlace(parent, node);
    if (&old_parent == &parent && place == row) {
        return;
    }
    if (observer_ != nullptr) {
        // When moving down within the same parent, the destination is given as counted before the
        // removal. Moving row 0 to place 2 reports 3.
        observer_->BeginMove(old_parent, row, parent,
                             &old_parent == &parent && place > row ? place + 1 : place);
    }
    std::unique_ptr<TreeNode> moving =
        std::move(old_parent.children[static_cast<std::size_t>(row)]);
    old_parent.children.erase(old_parent.children.begin() + row);
    moving->parent = &parent;
    parent.children.insert(parent.children.begin() + place, std::move(moving));
    // Renumbering the old parent from the lower of the two rows covers a move within one parent.
    // Another parent needs only its rows from the insertion point on.
    Renumber(old_parent, static_cast<std::size_t>(std::min(row, place)));
    if (&old_parent != &parent) {
        Renumber(parent, static_cast<std::size_t>(place));
    }
    if (observer_ != nullptr) {
        observer_->EndMove();
    }
}

bool ItemTree::MoveNode(TreeNode& node, TreeNode* target) {
    TreeNode& parent = target != nullptr ? *target : root_;
    // The move is refused when the target is the node itself or lies inside its branch, since that
    // would detach the branch from the tree.
    if (InBranch(parent, node)) {
        return false;
    }
    Place(node, parent);
    return true;
}

// The node is re-placed in sorted order before the observer hears of the text change.
void ItemTree::SetText(TreeNode& node, std::u16string text) {
    node.text = std::move(text);
    Place(node, *node.parent);
    if (observer_ != nullptr) {
        observer_->Changed(node);
    }
}

void ItemTree::SetImage(TreeNode& node, int image) {
    node.image = image;
    if (observer_ != nullptr) {
        observer_->Changed(node);
    }
}

void ItemTree::ShowItem(TreeNode& node, TItem& item) {
    node.item = &item;
    node.image = NodeImage(item);
    SetText(node, item.pName.str());
}

// Collects texts from the node up to, but not including, the root, then joins them from the top
// with kPathDelimiter. Node B under folder A gives A, the delimiter, then B. The root gives an
// empty path.
std::u16string ItemTree::PathOf(const TreeNode& node) const {
    std::vector<const std::u16string*> texts;
    for (const TreeNode* step = &node; step != nullptr && step != &root_; step = step->parent) {
        texts.push_back(&step->text);
    }
    std::u16string path;
    for (auto text = texts.rbegin(); text != texts.rend(); ++text) {
        if (!path.empty() || text != texts.rbegin()) {
            path.push_back(kPathDelimiter);
        }
        path += **text;
    }
    return path;
}

// This is a linear pre-order scan, so its cost grows with the number of nodes.
TreeNode* ItemTree::NodeOf(const TItem* item) const {
    if (item == nullptr) {
        return nullptr;
    }
    for (TreeNode* node = Next(root_); node != nullptr; node = Next(*node)) {
        if (node->item == item) {
            return node;
        }
    }
    return nullptr;
}

// Pre-order: the first child if there is one, otherwise the next sibling of the node or its
// nearest ancestor that has one. It returns nullptr after the last node.
TreeNode* ItemTree::Next(const TreeNode& node) {
    if (!node.children.empty()) {
        return node.children.front().get();
    }
    for (const TreeNode* step = &node; step->parent != nullptr; step = step->parent) {
        const auto next = static_cast<std::size_t>(step->row) + 1;
        if (next < step->parent->children.size()) {
            return step->parent->children[next].get();
        }
    }
    return nullptr;
}

// The search text is case-folded once. The search starts after `after`, or at the first node when
// it is null, and it does not wrap. A node matches through its text or its item's trigger text.
TreeNode* ItemTree::FindNext(const TreeNode* after, std::u16string_view text) const {
    std::u16string needle;
    for (const char16_t unit : text) {
        needle.push_back(FoldCase(unit));
    }
    for (TreeNode* node = Next(after != nullptr ? *after : root_); node != nullptr;
         node = Next(*node)) {
        if (ContainsFolded(node->text, needle) ||
            (node->item != nullptr && ContainsFolded(node->item->pMnemonic, needle))) {
            return node;
        }
    }
    return nullptr;
}

// True when `branch` is the node itself or one of its ancestors.
bool ItemTree::InBranch(const TreeNode& node, const TreeNode& branch) {
    for (const TreeNode* step = &node; step != nullptr; step = step->parent) {
        if (step == &branch) {
            return true;
        }
    }
    return false;
}

// Collects the branch's item nodes, the node itself included, in pre-order. Folder nodes are only
// walked through.
std::vector<TreeNode*> ItemTree::ItemNodesOf(TreeNode& node) {
    std::vector<TreeNode*> nodes;
    if (node.item != nullptr) {
        nodes.push_back(&node);
    }
    for (const auto& child : node.children) {
        for (TreeNode* inner : ItemNodesOf(*child)) {
            nodes.push_back(inner);
        }
    }
    return nodes;
}

}  // namespace vorlin
