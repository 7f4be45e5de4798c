/*
 * Shows an ItemTreeModel in a QTreeView and turns mouse, context-menu and drag-and-drop events
 * into signals instead of changing the tree itself. It maps between indexes and nodes through the
 * model's NodeOf and IndexOf. Opening and closing a folder is written back into the node's
 * expanded flag, and after each model reset the view reopens folders from those flags. A node drag
 * stores the node in drag_node_ and marks its data with this view's address, so a drop counts as a
 * move only when it returns to the same view while that drag is live.
 */
#include "ui/views/item_tree_view.h"

#include <QContextMenuEvent>
#include <QDrag>
#include <QDropEvent>
#include <QMouseEvent>

#include <algorithm>

#include "ui/views/item_tree_model.h"

namespace vorlin {

namespace {

// Marks a drag of a node of this tree; the value names the view it started from.
const QString kNodeMimeType = QStringLiteral("application/x-vorlin-tree-node");

// The view's address as decimal text; equal marks mean the drag began in this very view object.
QByteArray ViewMark(const ItemTreeView* view) {
    return QByteArray::number(reinterpret_cast<quintptr>(view));
}

// Walks the model depth first and expands each node whose flag is set, skipping leaves. It also
// descends into closed folders, so an open folder inside a closed one is expanded too.
void CollectExpanded(ItemTreeView& view, const ItemTreeModel& model, const QModelIndex& parent) {
    const int rows = model.rowCount(parent);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        const TreeNode* node = ItemTreeModel::NodeOf(index);
        if (node->children.empty()) {
            continue;
        }
        if (node->expanded) {
            view.setExpanded(index, true);
        }
        CollectExpanded(view, model, index);
    }
}

}  // namespace

ItemTreeView::ItemTreeView(ItemTreeModel& model, QWidget* parent)
    : QTreeView(parent), model_(model) {
    setObjectName(QStringLiteral("ItemTree"));
    setModel(&model_);
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Only the platform's edit key opens the in-place editor from the keyboard; EditNode opens it
    // from code.
    setEditTriggers(QAbstractItemView::EditKeyPressed);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    // The tree keeps which folders are open, so that a rebuild opens them again.
    connect(this, &QTreeView::expanded, this,
            [](const QModelIndex& index) { ItemTreeModel::NodeOf(index)->expanded = true; });
    connect(this, &QTreeView::collapsed, this,
            [](const QModelIndex& index) { ItemTreeModel::NodeOf(index)->expanded = false; });
    // Clearing the pointer before a reset means IsOwnDrag no longer treats a drag begun before the
    // rebuild as this view's own, because the node it points to may not survive.
    connect(&model_, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { drag_node_ = nullptr; });
    // After a reset every index is new and the view has forgotten which rows were open, so they
    // are reopened from the nodes' flags.
    connect(&model_, &QAbstractItemModel::modelReset, this,
            [this] { CollectExpanded(*this, model_, {}); });
}

TreeNode* ItemTreeView::CurrentNode() const {
    return ItemTreeModel::NodeOf(currentIndex());
}

std::vector<TreeNode*> ItemTreeView::SelectedNodes() const {
    QModelIndexList indexes = selectionModel()->selectedIndexes();
    std::vector<TreeNode*> nodes;
    nodes.reserve(static_cast<std::size_t>(indexes.size()));
    for (const QModelIndex& index : indexes) {
        nodes.push_back(ItemTreeModel::NodeOf(index));
    }
    // In overall order: by the place of each ancestor from the top down.
    const auto places = [](const TreeNode* node) {
        std::vector<int> rows;
        for (; node->parent != nullptr; node = node->parent) {
            rows.push_back(node->row);
        }
        std::reverse(rows.begin(), rows.end());
        return rows;
    };
    std::sort(nodes.begin(), nodes.end(), [&places](const TreeNode* left, const TreeNode* right) {
        return places(left) < places(right);
    });
    return nodes;
}

void ItemTreeView::SelectNode(const TreeNode* node) {
    const QModelIndex index = model_.IndexOf(node);
    if (!index.isValid()) {
        selectionModel()->clearSelection();
        return;
    }
    // ClearAndSelect moves the current index and replaces the whole selection in one step. When no
    // index is found, the selection is cleared but the current index stays.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

TreeNode* ItemTreeView::TopNode() const {
    // The point (1, 1) lies just inside the viewport's top-left corner, so this is the row drawn
    // at the top. Empty space there falls back to the first top-level row.
    const QModelIndex top = indexAt(QPoint(1, 1));
    if (top.isValid()) {
        return ItemTreeModel::NodeOf(top);
    }
    return ItemTreeModel::NodeOf(model_.index(0, 0));
}

void ItemTreeView::EditNode(const TreeNode* node) {
    const QModelIndex index = model_.IndexOf(node);
    if (index.isValid()) {
        scrollTo(index);
        edit(index);
    }
}

TreeNode* ItemTreeView::NodeAt(const QPoint& position) const {
    return ItemTreeModel::NodeOf(indexAt(position));
}

void ItemTreeView::mousePressEvent(QMouseEvent* event) {
    // A right press selects the node under the mouse and is not passed on, so it starts no drag or
    // range selection. The menu itself comes from contextMenuEvent. A press on empty space leaves
    // the selection as it was.
    if (event->button() == Qt::RightButton) {
        if (TreeNode* node = NodeAt(event->position().toPoint())) {
            SelectNode(node);
        }
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
}

void ItemTreeView::mouseReleaseEvent(QMouseEvent* event) {
    // The base class runs first, so selection and current index are up to date before NodeClicked
    // is emitted.
    QTreeView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) {
        if (TreeNode* node = NodeAt(event->position().toPoint())) {
            emit NodeClicked(node);
        }
    }
}

void ItemTreeView::contextMenuEvent(QContextMenuEvent* event) {
    // The node is null over empty space. The position is relative to the viewport, as indexAt
    // expects.
    emit MenuRequested(NodeAt(event->pos()), event->globalPos());
    event->accept();
}

QMimeData* ItemTreeView::BeginNodeDrag(TreeNode* node) {
    // The remembered node is what a later drop reports. startDrag and a model reset clear it
    // again.
    drag_node_ = node;
    auto* carried = new QMimeData();
    carried->setData(kNodeMimeType, ViewMark(this));
    return carried;
}

// The supported actions are ignored. Only the current node is dragged, even when several are
// selected.
void ItemTreeView::startDrag(Qt::DropActions) {
    TreeNode* node = CurrentNode();
    if (node == nullptr) {
        return;
    }
    auto* drag = new QDrag(this);
    drag->setMimeData(BeginNodeDrag(node));
    drag->setPixmap(model_.data(model_.IndexOf(node), Qt::DecorationRole)
                        .value<QIcon>()
                        .pixmap(iconSize().isValid() ? iconSize() : QSize(16, 16)));
    // exec blocks until a drop or a cancel, and dropEvent runs inside it. The pointer is cleared
    // afterwards in either case.
    drag->exec(Qt::MoveAction);
    drag_node_ = nullptr;
}

bool ItemTreeView::IsOwnDrag(const QMimeData* carried) const {
    return drag_node_ != nullptr && carried != nullptr && carried->hasFormat(kNodeMimeType) &&
           carried->data(kNodeMimeType) == ViewMark(this);
}

bool ItemTreeView::Acceptable(QDropEvent* event) const {
    if (IsOwnDrag(event->mimeData())) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
        return true;
    }
    // Anything else is accepted only as text that may be copied. Other drags, including node drags
    // from other views, are ignored.
    if (event->mimeData() != nullptr && event->mimeData()->hasText() &&
        (event->possibleActions() & Qt::CopyAction)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
        return true;
    }
    event->ignore();
    return false;
}

void ItemTreeView::dragEnterEvent(QDragEnterEvent* event) {
    // The base class runs first, then this view's own rule overrides whatever it accepted or
    // ignored.
    QTreeView::dragEnterEvent(event);
    Acceptable(event);
}

void ItemTreeView::dragMoveEvent(QDragMoveEvent* event) {
    QTreeView::dragMoveEvent(event);  // scrolls and shows where the drop would go
    Acceptable(event);
}

void ItemTreeView::dropEvent(QDropEvent* event) {
    // The base dropEvent is not called, so the drag state ends here: auto-scroll stops, the state
    // resets and a repaint removes the drop indicator.
    stopAutoScroll();
    setState(QAbstractItemView::NoState);
    viewport()->update();
    if (!Acceptable(event)) {
        return;
    }
    TreeNode* target = NodeAt(event->position().toPoint());
    if (event->dropAction() == Qt::MoveAction) {
        TreeNode* dragged = drag_node_;
        // The pointer is cleared before emitting, so a handler that rebuilds the tree sees no live
        // drag.
        drag_node_ = nullptr;
        emit NodeDropped(dragged, target);
    } else {
        emit TextDropped(event->mimeData()->text());
    }
}

}  // namespace vorlin
