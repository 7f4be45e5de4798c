#pragma once

#include <QMimeData>
#include <QTreeView>

#include <vector>

#include "ui/rules/item_tree.h"

namespace vorlin {

class ItemTreeModel;

// The tree pane: several nodes can be selected; a left click on a node shows it (keyboard
// moves only select), a right click selects the node under the mouse and opens the menu for
// what is there; a node dragged within the tree moves to the folder it is dropped on, and
// text dragged in from another program (copied, never moved) becomes a new item.
class ItemTreeView final : public QTreeView {
    Q_OBJECT

  public:
    explicit ItemTreeView(ItemTreeModel& model, QWidget* parent = nullptr);

    TreeNode* CurrentNode() const;
    // The selected nodes, in overall order.
    std::vector<TreeNode*> SelectedNodes() const;
    // Selects this node alone, makes it current and scrolls it into view; none clears.
    void SelectNode(const TreeNode* node);
    // The node shown at the top of the view; none when the tree is empty.
    TreeNode* TopNode() const;
    // Opens the in-place editor of the node's text.
    void EditNode(const TreeNode* node);

    // What a drag of `node` carries; the drag started here remembers the node it moves.
    QMimeData* BeginNodeDrag(TreeNode* node);

  signals:
    // A left-button release over a node.
    void NodeClicked(TreeNode* node);
    // The context menu for what lies under the mouse: a node, or empty space (none).
    void MenuRequested(TreeNode* node, const QPoint& global_position);
    // The node being dragged was dropped onto `target` (empty space: none).
    void NodeDropped(TreeNode* dragged, TreeNode* target);
    // Text from another program was dropped onto the tree.
    void TextDropped(const QString& text);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void startDrag(Qt::DropActions supported) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    bool IsOwnDrag(const QMimeData* carried) const;
    // Accepts what may be dropped here: our own node anywhere, text only as a copy.
    bool Acceptable(QDropEvent* event) const;
    TreeNode* NodeAt(const QPoint& position) const;

    ItemTreeModel& model_;
    TreeNode* drag_node_ = nullptr;
};

}  // namespace vorlin
