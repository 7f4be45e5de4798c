/*
 * Presents an ItemTree as a single-column Qt item model whose index pointers are TreeNode
 * pointers. The tree's root is the invalid index. The model registers itself as the tree's
 * observer, so the tree's insert, remove, move and reset calls reach the Begin and End pairs here;
 * the destructor removes that registration. Edits are not written here: setData only passes a
 * rename request on.
 */
#include "ui/views/item_tree_model.h"

#include "ui/views/qt_text.h"

namespace vorlin {

ItemTreeModel::ItemTreeModel(ItemTree& tree, const ItemImageList& images, QObject* parent)
    : QAbstractItemModel(parent), tree_(tree), images_(images) {
    tree_.SetObserver(this);
}

ItemTreeModel::~ItemTreeModel() {
    tree_.SetObserver(nullptr);
}

TreeNode* ItemTreeModel::NodeOf(const QModelIndex& index) {
    // Only a valid index carries a node pointer; an invalid index yields null.
    return index.isValid() ? static_cast<TreeNode*>(index.internalPointer()) : nullptr;
}

const TreeNode& ItemTreeModel::NodeOrRoot(const QModelIndex& index) const {
    const TreeNode* node = NodeOf(index);
    // An invalid index means the root, so top-level rows are the root's children.
    return node != nullptr ? *node : tree_.Root();
}

QModelIndex ItemTreeModel::IndexOf(const TreeNode* node) const {
    if (node == nullptr || node == &tree_.Root()) {
        return {};
    }
    // The row comes from the node's own row field, which must match its place among its parent's
    // children for the index to be right.
    return createIndex(node->row, 0, node);
}

QModelIndex ItemTreeModel::index(int row, int column, const QModelIndex& parent) const {
    const TreeNode& node = NodeOrRoot(parent);
    if (column != 0 || row < 0 || row >= static_cast<int>(node.children.size())) {
        return {};
    }
    // The row is checked against the child count before the pointer is taken, so an index out of
    // range is invalid rather than dangling.
    return createIndex(row, 0, node.children[static_cast<std::size_t>(row)].get());
}

QModelIndex ItemTreeModel::parent(const QModelIndex& child) const {
    const TreeNode* node = NodeOf(child);
    return node != nullptr ? IndexOf(node->parent) : QModelIndex();
}

int ItemTreeModel::rowCount(const QModelIndex& parent) const {
    // Only column 0 has children.
    if (parent.column() > 0) {
        return 0;
    }
    return static_cast<int>(NodeOrRoot(parent).children.size());
}

int ItemTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

bool ItemTreeModel::hasChildren(const QModelIndex& parent) const {
    return !NodeOrRoot(parent).children.empty();
}

QVariant ItemTreeModel::data(const QModelIndex& index, int role) const {
    const TreeNode* node = NodeOf(index);
    if (node == nullptr) {
        return {};
    }
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return ToQString(node->text);
        case Qt::DecorationRole:
            return images_.Image(node->image);
        default:
            return {};
    }
}

bool ItemTreeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    TreeNode* node = NodeOf(index);
    if (node == nullptr || role != Qt::EditRole) {
        return false;
    }
    // True is returned once the request has been passed on; the text shown still comes from
    // node->text.
    emit RenameRequested(node, value.toString());
    return true;
}

Qt::ItemFlags ItemTreeModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        // The invalid index stands for the area outside any node, so a drop there is accepted.
        return Qt::ItemIsDropEnabled;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled |
           Qt::ItemIsDropEnabled;
}

void ItemTreeModel::BeginReset() {
    beginResetModel();
}

void ItemTreeModel::EndReset() {
    endResetModel();
}

void ItemTreeModel::BeginInsert(const TreeNode& parent, int row) {
    beginInsertRows(IndexOf(&parent), row, row);
}

void ItemTreeModel::EndInsert() {
    endInsertRows();
}

void ItemTreeModel::BeginRemove(const TreeNode& parent, int row) {
    beginRemoveRows(IndexOf(&parent), row, row);
}

void ItemTreeModel::EndRemove() {
    endRemoveRows();
}

void ItemTreeModel::BeginMove(const TreeNode& parent, int row, const TreeNode& destination,
                              int destination_row) {
    // One row moves from parent to destination, and the parents are turned into indices the same
    // way as for insert and remove.
    beginMoveRows(IndexOf(&parent), row, row, IndexOf(&destination), destination_row);
}

void ItemTreeModel::EndMove() {
    endMoveRows();
}

void ItemTreeModel::Changed(const TreeNode& node) {
    const QModelIndex changed = IndexOf(&node);
    emit dataChanged(changed, changed);
}

}  // namespace vorlin
