/*
 * Tests TBinTree, a balanced tree of nodes that carry their own key, links, balance and count. Add
 * reports whether a key was already present and counts the repeat on the node already filed;
 * Remove and RemoveKey unlink and return the filed node. The tree never owns its nodes: tests keep
 * them in vectors, maps or on the stack, and they call UnlinkAll or let the tree go out of scope
 * before the nodes go. CheckedHeight walks the tree to check key order and that each bal is right
 * height minus left height, at most one either way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>

#include "store/bin_tree.h"

namespace vorlin {
namespace {

class Node final : public TBinTreeItem {
  public:
    // pKey belongs to the base class, so it is set in the body, not in the initializer list.
    explicit Node(std::int64_t key, int payload_value = 0) : payload(payload_value) { pKey = key; }
    int payload;
};

// Checks order and balance below `node`; returns the height.
int CheckedHeight(const TBinTreeItem* node, std::int64_t low, std::int64_t high) {
    if (node == nullptr) {
        return 0;
    }
    // Strict bounds, narrowed at each step down, fail any out-of-order or repeated key.
    EXPECT_GT(node->pKey, low);
    EXPECT_LT(node->pKey, high);
    const int left = CheckedHeight(node->left, low, node->pKey);
    const int right = CheckedHeight(node->right, node->pKey, high);
    EXPECT_EQ(node->bal, right - left) << "key " << node->pKey;
    EXPECT_LE(std::abs(right - left), 1) << "key " << node->pKey;
    return std::max(left, right) + 1;
}

int CheckedHeight(const TBinTree<Node>& tree) {
    return CheckedHeight(tree.Root(), std::numeric_limits<std::int64_t>::min(),
                         std::numeric_limits<std::int64_t>::max());
}

std::vector<std::int64_t> Keys(const TBinTree<Node>& tree) {
    std::vector<Node*> nodes;
    // List gives the nodes in ascending key order, as the comparisons against sorted keys require.
    tree.List(nodes);
    std::vector<std::int64_t> keys;
    for (const Node* node : nodes) {
        keys.push_back(node->pKey);
    }
    return keys;
}

TEST(BinTree, AddingAPresentKeyCountsItAndLeavesTheOfferedNodeAlone) {
    TBinTree<Node> tree;
    Node first(5), second(5), other(9);
    first.pCount = 1;
    EXPECT_FALSE(tree.Add(first));
    EXPECT_EQ(tree.Root(), &first);
    EXPECT_EQ(first.bal, 0);
    EXPECT_FALSE(tree.Add(other));
    // Add on a present key must leave the offered node's links untouched.
    second.left = &other;  // the offered node's links must stay as they are
    EXPECT_TRUE(tree.Add(second));
    // The repeat is counted on the filed node, taking its count from 1 to 2, while the offered
    // node's count stays 0.
    EXPECT_EQ(first.pCount, 2);
    EXPECT_EQ(second.pCount, 0);
    EXPECT_EQ(second.left, &other);
    EXPECT_EQ(tree.Search(5), &first);
    tree.UnlinkAll();
}

TEST(BinTree, AscendingKeysGiveAPerfectTree) {
    std::vector<std::unique_ptr<Node>> nodes;
    TBinTree<Node> tree;
    for (int key = 1; key <= 7; ++key) {
        nodes.push_back(std::make_unique<Node>(key));
        tree.Add(*nodes.back());
    }
    // Seven ascending keys, rebalanced on the way in, end with 4 at the root and a height of 3,
    // the least height that holds seven nodes.
    EXPECT_EQ(tree.Root()->pKey, 4);
    EXPECT_EQ(CheckedHeight(tree), 3);
    EXPECT_EQ(Keys(tree), (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6, 7}));
    tree.UnlinkAll();
}

TEST(BinTree, RemoveTakesOutTheObjectFiledUnderTheKey) {
    std::vector<std::unique_ptr<Node>> nodes;
    TBinTree<Node> tree;
    for (int key : {50, 30, 70, 20, 40, 60, 80, 35}) {
        nodes.push_back(std::make_unique<Node>(key, key * 10));
        tree.Add(*nodes.back());
    }
    // The probe only supplies the key; Remove returns the filed node, which carries payload 300.
    const Node probe(30);
    Node* removed = tree.Remove(probe);  // 30 has two children
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(removed->payload, 300);
    // The removed node comes back with its links cleared.
    EXPECT_EQ(removed->left, nullptr);
    EXPECT_EQ(tree.Search(30), nullptr);
    for (int key : {50, 70, 20, 40, 60, 80, 35}) {
        ASSERT_NE(tree.Search(key), nullptr);
        EXPECT_EQ(tree.Search(key)->payload, key * 10);
    }
    CheckedHeight(tree);
    // An absent key removes nothing and leaves all seven keys.
    EXPECT_EQ(tree.RemoveKey(31), nullptr);
    EXPECT_EQ(Keys(tree).size(), 7u);
    tree.UnlinkAll();

    TBinTree<Node> single;
    Node only(1);
    single.Add(only);
    EXPECT_EQ(single.RemoveKey(1), &only);
    EXPECT_TRUE(single.Empty());
}

TEST(BinTree, StaysBalancedThroughRandomInsertionsAndRemovals) {
    // A fixed seed makes each run take the same steps.
    std::mt19937 random(20261212);
    std::map<std::int64_t, std::unique_ptr<Node>> expected;
    TBinTree<Node> tree;
    std::vector<std::unique_ptr<Node>> spare;
    for (int step = 0; step < 20000; ++step) {
        // Keys 0 to 599 over 20000 steps make repeated adds and removals of present keys common.
        const std::int64_t key = random() % 600;
        if (random() % 3 != 0) {
            auto node = std::make_unique<Node>(key, step);
            const bool present = tree.Add(*node);
            EXPECT_EQ(present, expected.contains(key));
            if (!present) {
                // The map owns only the nodes the tree filed; a rejected node is destroyed at the
                // end of its step, which is fine because Add leaves it unlinked.
                expected[key] = std::move(node);
            }
        } else {
            Node* removed = tree.RemoveKey(key);
            const auto found = expected.find(key);
            if (found == expected.end()) {
                EXPECT_EQ(removed, nullptr);
            } else {
                EXPECT_EQ(removed, found->second.get());
                expected.erase(found);
            }
        }
        if (step % 500 == 0) {
            CheckedHeight(tree);
        }
    }
    CheckedHeight(tree);
    std::vector<std::int64_t> keys;
    for (const auto& [key, node] : expected) {
        keys.push_back(key);
    }
    // The tree's ascending keys must match the map's sorted keys exactly.
    EXPECT_EQ(Keys(tree), keys);
    tree.UnlinkAll();
}

TEST(BinTree, UnlinkAllLeavesNodesAliveAndUnlinked) {
    Node a(1), b(2), c(3);
    {
        // Leaving this block destroys the tree, which must unlink the nodes without deleting them.
        TBinTree<Node> tree;
        tree.Add(a);
        tree.Add(b);
        tree.Add(c);
    }
    for (const Node* node : {&a, &b, &c}) {
        EXPECT_EQ(node->left, nullptr);
        EXPECT_EQ(node->right, nullptr);
    }
    TBinTree<Node> empty;
    std::vector<Node*> list;
    empty.List(list);
    EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace vorlin
