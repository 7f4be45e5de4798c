#include "store/bin_tree.h"

namespace vorlin {

namespace {

// Rebalancing steps, named after the side whose subtree changed height. Each takes the
// link that holds the node, so a rotation can put another node in its place, and
// updates the flag that tells the caller whether the height change goes on upwards.

void LeftGrown(TBinTreeItem*& link, bool& grown) {
    TBinTreeItem* node = link;
    if (node->bal == 1) {
        node->bal = 0;
        grown = false;
    } else if (node->bal == 0) {
        node->bal = -1;
    } else {
        TBinTreeItem* left = node->left;
        if (left->bal == -1) {
            node->left = left->right;
            left->right = node;
            node->bal = 0;
            left->bal = 0;
            link = left;
        } else {
            TBinTreeItem* pivot = left->right;
            left->right = pivot->left;
            pivot->left = left;
            node->left = pivot->right;
            pivot->right = node;
            node->bal = pivot->bal == -1 ? 1 : 0;
            left->bal = pivot->bal == 1 ? -1 : 0;
            pivot->bal = 0;
            link = pivot;
        }
        grown = false;
    }
}

void RightGrown(TBinTreeItem*& link, bool& grown) {
    TBinTreeItem* node = link;
    if (node->bal == -1) {
        node->bal = 0;
        grown = false;
    } else if (node->bal == 0) {
        node->bal = 1;
    } else {
        TBinTreeItem* right = node->right;
        if (right->bal == 1) {
            node->right = right->left;
            right->left = node;
            node->bal = 0;
            right->bal = 0;
            link = right;
        } else {
            TBinTreeItem* pivot = right->left;
            right->left = pivot->right;
            pivot->right = right;
            node->right = pivot->left;
            pivot->left = node;
            node->bal = pivot->bal == 1 ? -1 : 0;
            right->bal = pivot->bal == -1 ? 1 : 0;
            pivot->bal = 0;
            link = pivot;
        }
        grown = false;
    }
}

void LeftShrunk(TBinTreeItem*& link, bool& shrunk) {
    TBinTreeItem* node = link;
    if (node->bal == -1) {
        node->bal = 0;
    } else if (node->bal == 0) {
        node->bal = 1;
        shrunk = false;
    } else {
        TBinTreeItem* right = node->right;
        if (right->bal == 0) {
            node->right = right->left;
            right->left = node;
            node->bal = 1;
            right->bal = -1;
            link = right;
            shrunk = false;
        } else if (right->bal == 1) {
            node->right = right->left;
            right->left = node;
            node->bal = 0;
            right->bal = 0;
            link = right;
        } else {
            TBinTreeItem* pivot = right->left;
            right->left = pivot->right;
            pivot->right = right;
            node->right = pivot->left;
            pivot->left = node;
            node->bal = pivot->bal == 1 ? -1 : 0;
            right->bal = pivot->bal == -1 ? 1 : 0;
            pivot->bal = 0;
            link = pivot;
        }
    }
}

void RightShrunk(TBinTreeItem*& link, bool& shrunk) {
    TBinTreeItem* node = link;
    if (node->bal == 1) {
        node->bal = 0;
    } else if (node->bal == 0) {
        node->bal = -1;
        shrunk = false;
    } else {
        TBinTreeItem* left = node->left;
        if (left->bal == 0) {
            node->left = left->right;
            left->right = node;
            node->bal = -1;
            left->bal = 1;
            link = left;
            shrunk = false;
        } else if (left->bal == -1) {
            node->left = left->right;
            left->right = node;
            node->bal = 0;
            left->bal = 0;
            link = left;
        } else {
            TBinTreeItem* pivot = left->right;
            left->right = pivot->left;
            pivot->left = left;
            node->left = pivot->right;
            pivot->right = node;
            node->bal = pivot->bal == -1 ? 1 : 0;
            left->bal = pivot->bal == 1 ? -1 : 0;
            pivot->bal = 0;
            link = pivot;
        }
    }
}

bool Insert(TBinTreeItem*& link, TBinTreeItem& item, bool& grown) {
    TBinTreeItem* node = link;
    if (node == nullptr) {
        item.left = nullptr;
        item.right = nullptr;
        item.bal = 0;
        link = &item;
        grown = true;
        return false;
    }
    const int order = item.Compare(*node);
    if (order > 0) {
        const bool present = Insert(node->left, item, grown);
        if (grown) {
            LeftGrown(link, grown);
        }
        return present;
    }
    if (order < 0) {
        const bool present = Insert(node->right, item, grown);
        if (grown) {
            RightGrown(link, grown);
        }
        return present;
    }
    ++node->pCount;
    grown = false;
    return true;
}

// Detaches the rightmost node below `link`, its left child taking its place.
TBinTreeItem* DetachRightmost(TBinTreeItem*& link, bool& shrunk) {
    TBinTreeItem* node = link;
    if (node->right != nullptr) {
        TBinTreeItem* rightmost = DetachRightmost(node->right, shrunk);
        if (shrunk) {
            RightShrunk(link, shrunk);
        }
        return rightmost;
    }
    link = node->left;
    shrunk = true;
    return node;
}

TBinTreeItem* Delete(TBinTreeItem*& link, std::int64_t key, bool& shrunk) {
    TBinTreeItem* node = link;
    if (node == nullptr) {
        shrunk = false;
        return nullptr;
    }
    if (key < node->pKey) {
        TBinTreeItem* removed = Delete(node->left, key, shrunk);
        if (shrunk) {
            LeftShrunk(link, shrunk);
        }
        return removed;
    }
    if (key > node->pKey) {
        TBinTreeItem* removed = Delete(node->right, key, shrunk);
        if (shrunk) {
            RightShrunk(link, shrunk);
        }
        return removed;
    }
    if (node->right == nullptr) {
        link = node->left;
        shrunk = true;
    } else if (node->left == nullptr) {
        link = node->right;
        shrunk = true;
    } else {
        // The in-order predecessor takes the removed node's place; no payload moves
        // between nodes, so every object keeps the key it was filed under.
        bool left_shrunk = false;
        TBinTreeItem* successor = DetachRightmost(node->left, left_shrunk);
        successor->left = node->left;
        successor->right = node->right;
        successor->bal = node->bal;
        link = successor;
        shrunk = false;
        if (left_shrunk) {
            shrunk = true;
            LeftShrunk(link, shrunk);
        }
    }
    node->left = nullptr;
    node->right = nullptr;
    node->bal = 0;
    return node;
}

}  // namespace

bool BinTreeLinks::AddNode(TBinTreeItem& item) {
    bool grown = false;
    return Insert(root_, item, grown);
}

TBinTreeItem* BinTreeLinks::RemoveKey(std::int64_t key) {
    bool shrunk = false;
    return Delete(root_, key, shrunk);
}

TBinTreeItem* BinTreeLinks::SearchKey(std::int64_t key) const {
    TBinTreeItem* node = root_;
    while (node != nullptr) {
        if (key < node->pKey) {
            node = node->left;
        } else if (key > node->pKey) {
            node = node->right;
        } else {
            return node;
        }
    }
    return nullptr;
}

}  // namespace vorlin
