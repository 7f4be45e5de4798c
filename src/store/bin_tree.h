#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace vorlin {

// The links every node of a key tree carries. Items and index nodes derive from it, so a
// tree links the objects themselves and never allocates; a node is in one tree at a time.
class TBinTreeItem {
  public:
    TBinTreeItem* left = nullptr;
    TBinTreeItem* right = nullptr;
    std::int64_t pKey = 0;
    std::int32_t pCount = 0;
    std::int8_t bal = 0;  // height of the right subtree minus that of the left

    // Positive when this key is smaller than the other's, negative when larger.
    int Compare(const TBinTreeItem& other) const {
        return other.pKey > pKey ? 1 : (other.pKey < pKey ? -1 : 0);
    }

  protected:
    TBinTreeItem() = default;
    TBinTreeItem(const TBinTreeItem&) = default;
    TBinTreeItem& operator=(const TBinTreeItem&) = default;
    ~TBinTreeItem() = default;
};

// Height-balanced (AVL) tree on the 64-bit key, without the node type.
class BinTreeLinks {
  public:
    BinTreeLinks() = default;
    BinTreeLinks(const BinTreeLinks&) = delete;
    BinTreeLinks& operator=(const BinTreeLinks&) = delete;
    ~BinTreeLinks() { UnlinkAll(); }

    bool Empty() const { return root_ == nullptr; }
    TBinTreeItem* Root() const { return root_; }

    // Links `item`, or counts one more sighting on the node that already holds its key.
    bool AddNode(TBinTreeItem& item);
    // Unlinks the node that holds `key`; returns it, or nullptr.
    TBinTreeItem* RemoveKey(std::int64_t key);
    TBinTreeItem* SearchKey(std::int64_t key) const;

    // Calls visit(node) in ascending key order. A node's links are read before it is
    // visited, so the visit may unlink or destroy it.
    template <typename Visit>
    void VisitInOrder(Visit&& visit) const {
        // An AVL tree of 2^32 nodes is at most 46 levels deep.
        TBinTreeItem* stack[64];
        int depth = 0;
        TBinTreeItem* node = root_;
        while (node != nullptr || depth > 0) {
            while (node != nullptr) {
                stack[depth++] = node;
                node = node->left;
            }
            node = stack[--depth];
            TBinTreeItem* next = node->right;
            visit(node);
            node = next;
        }
    }

    // Calls visit(node) in ascending key order for the nodes whose key is above `after`
    // (every node when there is none) until visit returns false. A walk can so be resumed
    // after the last key it reached, also when the tree changed in between.
    template <typename Visit>
    void VisitInOrderAfter(std::optional<std::int64_t> after, Visit&& visit) const {
        TBinTreeItem* stack[64];
        int depth = 0;
        // Down to the first key above `after`: the nodes passed on the way whose keys are
        // above it come next, nearest first.
        TBinTreeItem* node = root_;
        while (node != nullptr) {
            if (!after || node->pKey > *after) {
                stack[depth++] = node;
                node = node->left;
            } else {
                node = node->right;
            }
        }
        while (depth > 0) {
            node = stack[--depth];
            TBinTreeItem* next = node->right;
            if (!visit(node)) {
                return;
            }
            for (; next != nullptr; next = next->left) {
                stack[depth++] = next;
            }
        }
    }

    // Leaves the tree empty and every former node unlinked, in one walk: each node is
    // handed to release(node) in ascending key order once unlinked, and may be destroyed
    // there (the walk has read its links already).
    template <typename Release>
    void UnlinkAll(Release&& release) {
        VisitInOrder([&release](TBinTreeItem* node) {
            node->left = nullptr;
            node->right = nullptr;
            node->bal = 0;
            release(node);
        });
        root_ = nullptr;
    }
    void UnlinkAll() {
        UnlinkAll([](TBinTreeItem*) {});
    }

  private:
    TBinTreeItem* root_ = nullptr;
};

// The key tree of one node type. Adding an already present key raises that node's count
// and leaves the offered node untouched (still owned by the caller).
template <typename Node>
class TBinTree {
  public:
    // False when `item` was linked; true when its key was present (count raised).
    bool Add(Node& item) { return links_.AddNode(item); }
    // Unlinks the node filed under `item`'s key, which may be another object; returns it.
    Node* Remove(const Node& item) { return static_cast<Node*>(links_.RemoveKey(item.pKey)); }
    Node* RemoveKey(std::int64_t key) { return static_cast<Node*>(links_.RemoveKey(key)); }
    Node* Search(std::int64_t key) const { return static_cast<Node*>(links_.SearchKey(key)); }
    bool Empty() const { return links_.Empty(); }
    Node* Root() const { return static_cast<Node*>(links_.Root()); }

    // Appends every node, in ascending key order.
    void List(std::vector<Node*>& list) const {
        links_.VisitInOrder(
            [&list](TBinTreeItem* node) { list.push_back(static_cast<Node*>(node)); });
    }

    template <typename Visit>
    void ForEach(Visit&& visit) const {
        links_.VisitInOrder([&visit](TBinTreeItem* node) { visit(*static_cast<Node*>(node)); });
    }

    // Visits the nodes whose key is above `after` in ascending key order until visit
    // returns false.
    template <typename Visit>
    void ForEachAfter(std::optional<std::int64_t> after, Visit&& visit) const {
        links_.VisitInOrderAfter(
            after, [&visit](TBinTreeItem* node) { return visit(*static_cast<Node*>(node)); });
    }

    void UnlinkAll() { links_.UnlinkAll(); }
    template <typename Release>
    void UnlinkAll(Release&& release) {
        links_.UnlinkAll([&release](TBinTreeItem* node) { release(static_cast<Node*>(node)); });
    }

  private:
    BinTreeLinks links_;
};

}  // namespace vorlin
