#pragma once

#include <QObject>
#include <QString>

#include <memory>

#include "store/list_handler.h"
#include "text/clock.h"
#include "text/locale_settings.h"
#include "ui/rules/data_commands.h"
#include "ui/rules/item_editing.h"
#include "ui/rules/item_tree.h"

class QMenu;
class QWidget;

namespace vorlin {

class ItemEditorPane;
class ItemImageList;
class ItemTreeModel;
class ItemTreeView;

// The item tree and the editor beside it, kept in step through the editing rules: a click
// shows an item, every control writes through the rules, and what the rules answer (a node
// to select, a message, a box to restore) happens here.
class ItemManager final : public QObject {
    Q_OBJECT

  public:
    // The tree view and the editor are made as children of `window`, whose layouts take them.
    ItemManager(TListHandler& registry, const Clock& clock, const LocaleSettings& locale,
                const ItemImageList& images, ManagementDialogs& dialogs, QWidget& window);
    ~ItemManager() override;

    ItemTreeView& TreeView() const { return *view_; }
    ItemEditorPane& Editor() const { return *editor_; }
    ItemTree& Tree() { return tree_; }
    ItemEditing& Editing() { return editing_; }
    void SetDialogs(ManagementDialogs& dialogs) { dialogs_ = &dialogs; }

    // The commands of the window, its tool bar and the tree's menus.
    void ReDoTree();
    void NewItem();
    void NewFromWizard(const WizardChoice& choice);
    void DeleteSelected();
    void NewFolder();
    void RenameSelected();
    // A change of the search text selects the node at the top of the view; the find button
    // selects the next node below the selected one that matches.
    void SearchTextChanged();
    void FindNext(const QString& text);
    // The Name or Mnemonic box still has the focus when the window goes away: it is left.
    void LeaveEditedBox();
    // Every node, folders included.
    int NodeCount() const { return tree_.NodeCount(); }

  signals:
    // The data changed and is to be saved soon; `filing` when items were filed, refiled or
    // taken out.
    void DataChanged(bool filing);
    // The usage of the item shown ("Used 3 / Last ..."), or empty.
    void ItemUsageShown(const QString& text);

  private:
    enum class Box { None, Name, Mnemonic };

    void ConnectEditor();
    void UpdateForm();
    void Apply(const EditResult& result, Box box = Box::None);
    void OnNodeClicked(TreeNode* node);
    void OnMenu(TreeNode* node, const QPoint& position);

    TListHandler& registry_;
    ManagementDialogs* dialogs_;
    ItemTree tree_;
    ItemEditing editing_;
    std::unique_ptr<ItemTreeModel> model_;
    // Owned by the window, as Qt children.
    ItemTreeView* view_ = nullptr;
    ItemEditorPane* editor_ = nullptr;
    QMenu* item_menu_ = nullptr;
    QMenu* folder_menu_ = nullptr;
    QMenu* tree_menu_ = nullptr;
};

}  // namespace vorlin
