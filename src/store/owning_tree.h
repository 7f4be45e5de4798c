#pragma once

#include <memory>

#include "store/bin_tree.h"
#include "store/key_table.h"

namespace vorlin {

// A key tree that owns its nodes: what is filed here is destroyed with the tree unless it
// is taken out first. The tree keeps the nodes in key order; a hash table beside it
// answers look-ups by key.
template <typename Node>
class OwningTree {
  public:
    OwningTree() = default;
    OwningTree(const OwningTree&) = delete;
    OwningTree& operator=(const OwningTree&) = delete;
    ~OwningTree() {
        tree_.UnlinkAll([](Node* node) { delete node; });
    }

    // Links the node; when its key is already filed the offered node is destroyed and the
    // filed one left untouched. Returns the linked node, or nullptr.
    Node* File(std::unique_ptr<Node> node) {
        if (table_.Find(node->pKey) != nullptr) {
            return nullptr;
        }
        return Link(std::move(node));
    }

    // Links the node, or counts one more on the node filed under its key and destroys the
    // offered one. Returns the node now filed under the key.
    Node* FileCounting(std::unique_ptr<Node> node) {
        if (Node* filed = table_.Find(node->pKey)) {
            ++filed->pCount;
            return filed;
        }
        return Link(std::move(node));
    }

    // Takes the node filed under `key` out of the tree and hands it over.
    std::unique_ptr<Node> Take(std::int64_t key) {
        if (!table_.Erase(key)) {
            return nullptr;
        }
        return std::unique_ptr<Node>(tree_.RemoveKey(key));
    }

    Node* Search(std::int64_t key) const { return table_.Find(key); }
    const TBinTree<Node>& Tree() const { return tree_; }

  private:
    // Links a node whose key is not filed yet.
    Node* Link(std::unique_ptr<Node> node) {
        Node* linked = node.release();
        tree_.Add(*linked);
        table_.Insert(linked->pKey, linked);
        return linked;
    }

    TBinTree<Node> tree_;
    KeyTable<Node> table_;
};

}  // namespace vorlin
