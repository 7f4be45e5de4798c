#pragma once

#include <memory>
#include <vector>

#include "store/bin_tree.h"

namespace vorlin {

// A key tree that owns its nodes: what is filed here is destroyed with the tree unless it
// is taken out first.
template <typename Node>
class OwningTree {
  public:
    OwningTree() = default;
    OwningTree(const OwningTree&) = delete;
    OwningTree& operator=(const OwningTree&) = delete;
    ~OwningTree() {
        std::vector<Node*> nodes;
        tree_.List(nodes);
        tree_.UnlinkAll();
        for (Node* node : nodes) {
            std::unique_ptr<Node> owned(node);
        }
    }

    // Links the node; when its key is already filed the offered node is destroyed and the
    // filed one left untouched. Returns the linked node, or nullptr.
    Node* File(std::unique_ptr<Node> node) {
        if (tree_.Search(node->pKey) != nullptr) {
            return nullptr;
        }
        Node* linked = node.release();
        tree_.Add(*linked);
        return linked;
    }

    // Links the node, or counts one more on the node filed under its key and destroys the
    // offered one. Returns the node now filed under the key.
    Node* FileCounting(std::unique_ptr<Node> node) {
        if (tree_.Add(*node)) {
            return tree_.Search(node->pKey);
        }
        return node.release();
    }

    // Takes the node filed under `key` out of the tree and hands it over.
    std::unique_ptr<Node> Take(std::int64_t key) {
        return std::unique_ptr<Node>(tree_.RemoveKey(key));
    }

    Node* Search(std::int64_t key) const { return tree_.Search(key); }
    const TBinTree<Node>& Tree() const { return tree_; }

  private:
    TBinTree<Node> tree_;
};

}  // namespace vorlin
