#pragma once

#include <QAbstractItemModel>

#include "ui/rules/item_tree.h"
#include "ui/views/item_images.h"

namespace vorlin {

// The item tree as a Qt model: one model row per tree node, the node itself behind each
// index. It follows every change of the tree as the tree reports it, so views stay in step
// without copying 10,000 nodes into items of their own. Edits of a node's text are handed
// on as requests; the editing rules decide what becomes of them.
class ItemTreeModel final : public QAbstractItemModel, private ItemTreeObserver {
    Q_OBJECT

  public:
    ItemTreeModel(ItemTree& tree, const ItemImageList& images, QObject* parent = nullptr);
    ~ItemTreeModel() override;

    static TreeNode* NodeOf(const QModelIndex& index);
    QModelIndex IndexOf(const TreeNode* node) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;

  signals:
    // The user confirmed an in-place edit of a node's text.
    void RenameRequested(TreeNode* node, const QString& text);

  private:
    const TreeNode& NodeOrRoot(const QModelIndex& index) const;

    void BeginReset() override;
    void EndReset() override;
    void BeginInsert(const TreeNode& parent, int row) override;
    void EndInsert() override;
    void BeginRemove(const TreeNode& parent, int row) override;
    void EndRemove() override;
    void BeginMove(const TreeNode& parent, int row, const TreeNode& destination,
                   int destination_row) override;
    void EndMove() override;
    void Changed(const TreeNode& node) override;

    ItemTree& tree_;
    const ItemImageList& images_;
};

}  // namespace vorlin
