#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "store/keys.h"
#include "store/list_handler.h"
#include "text/clock.h"
#include "text/date_time.h"
#include "ui/rules/item_editing.h"
#include "ui/rules/item_tree.h"

namespace vorlin::testing {

// A registry, the item tree over it and the editing rules, with a fixed clock.
class ItemRulesTest : public ::testing::Test {
  protected:
    // An item as the editor files it: keyed by its trigger text (a completion by its name).
    TItem* Add(TItemKind kind, std::u16string name, std::u16string mnemonic,
               std::u16string folder = u"", int icon = 0) {
        auto item = std::make_unique<TItem>(clock.Now(), name, u"");
        item->pKind = kind;
        item->pMnemonic = kind == ikCompletion ? name : mnemonic;
        item->pKey = TextKey(kind == ikCompletion ? name : mnemonic);
        item->pFolder = folder;
        item->pIconIndex = icon;
        item->pCount = 1;
        item->pTrigger = {9, 13, 32};
        switch (kind) {
            case ikCompletion:
                return registry.AddCompletion(std::move(item));
            case ikRun:
                return registry.AddRun(std::move(item));
            case ikCalculator:
            case ikFind:
                return registry.AddSpecial(std::move(item));
            default:
                return registry.AddReplacement(std::move(item));
        }
    }

    // The node at a path of node texts from the top ("A", "B", "x"); none when missing.
    TreeNode* Find(std::initializer_list<std::u16string_view> texts) {
        TreeNode* node = &tree.Root();
        for (const std::u16string_view text : texts) {
            TreeNode* found = nullptr;
            for (const auto& child : node->children) {
                if (child->text == text) {
                    found = child.get();
                    break;
                }
            }
            if (found == nullptr) {
                return nullptr;
            }
            node = found;
        }
        return node;
    }

    // The same node, which must be there.
    TreeNode& At(std::initializer_list<std::u16string_view> texts) {
        TreeNode* node = Find(texts);
        if (node == nullptr) {
            throw std::runtime_error("no such node");
        }
        return *node;
    }

    // The node of an item, which must be there.
    TreeNode& NodeFor(const TItem* item) {
        TreeNode* node = tree.NodeOf(item);
        if (node == nullptr) {
            throw std::runtime_error("the item has no node");
        }
        return *node;
    }

    // The texts of a node's children, in order.
    static std::vector<std::u16string> Texts(const TreeNode& node) {
        std::vector<std::u16string> texts;
        for (const auto& child : node.children) {
            texts.push_back(child->text);
        }
        return texts;
    }

    ManualClock clock{EncodeDateTime(2012, 5, 4, 13, 22)};
    LearningOptions options;
    TListHandler registry{options, clock};
    ItemTree tree;
    ItemEditing editing{registry, tree, clock, u'.'};
};

}  // namespace vorlin::testing
