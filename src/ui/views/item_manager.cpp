/*
 * Connects the item tree view and the editor pane to the editing rules in editing_. Each user
 * action in the view, its menus or the editor turns into a call on editing_. The EditResult that
 * call returns goes through Apply, which selects a node, refreshes the form, moves the focus and
 * emits DataChanged as the result asks. Warnings, information and the restoring of a left box are
 * put off by a zero-delay timer. UpdateForm clears editing_.UserInput while the form is filled
 * from the rules.
 */
#include "ui/views/item_manager.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include "ui/views/item_editor.h"
#include "ui/views/item_tree_model.h"
#include "ui/views/item_tree_view.h"
#include "ui/views/kind_panels.h"
#include "ui/views/qt_text.h"

namespace vorlin {

// editing_ is built on tree_, and model_ on tree_ and the images. tree_ is declared before both,
// so it already exists when they are made.
ItemManager::ItemManager(TListHandler& registry, const Clock& clock, const LocaleSettings& locale,
                         const ItemImageList& images, ManagementDialogs& dialogs, QWidget& window)
    : registry_(registry),
      dialogs_(&dialogs),
      editing_(registry, tree_, clock, locale.decimal_separator),
      model_(std::make_unique<ItemTreeModel>(tree_, images)) {
    view_ = new ItemTreeView(*model_, &window);
    editor_ = new ItemEditorPane(images, &window);
    // The Run panel asks the manager for a file; a cancelled dialog yields nullopt, and a chosen
    // path comes back as a QString.
    editor_->RunPanel()->ChooseFile = [this]() -> std::optional<QString> {
        const auto file = dialogs_->ChooseFileToOpen(u"Open", u"All files", u"*");
        return file ? std::optional(ToQString(file->u16string())) : std::nullopt;
    };

    item_menu_ = new QMenu(view_);
    connect(item_menu_->addAction(QStringLiteral("New")), &QAction::triggered, this,
            &ItemManager::NewItem);
    connect(item_menu_->addAction(QStringLiteral("Rename")), &QAction::triggered, this,
            &ItemManager::RenameSelected);
    connect(item_menu_->addAction(QStringLiteral("Delete")), &QAction::triggered, this,
            &ItemManager::DeleteSelected);
    folder_menu_ = new QMenu(view_);
    connect(folder_menu_->addAction(QStringLiteral("Rename")), &QAction::triggered, this,
            &ItemManager::RenameSelected);
    folder_menu_->addAction(QStringLiteral("Delete"));  // a folder is not deleted
    tree_menu_ = new QMenu(view_);
    tree_menu_->addAction(QStringLiteral("New ..."));
    connect(tree_menu_->addAction(QStringLiteral("New Folder")), &QAction::triggered, this,
            &ItemManager::NewFolder);

    connect(view_, &ItemTreeView::NodeClicked, this, &ItemManager::OnNodeClicked);
    connect(view_, &ItemTreeView::MenuRequested, this, &ItemManager::OnMenu);
    // A drop without a dragged node is ignored; a null target is still passed on.
    connect(view_, &ItemTreeView::NodeDropped, this, [this](TreeNode* dragged, TreeNode* target) {
        if (dragged != nullptr) {
            Apply(editing_.Drop(*dragged, target));
        }
    });
    connect(view_, &ItemTreeView::TextDropped, this, [this](QString text) {
        // Lines end with CR LF in a replacement text, whatever the other program used.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        Apply(editing_.NewFromDroppedText(FromQString(text)));
    });
    // A rename typed into the tree goes through the rules like every other edit, rather than being
    // written into the node by the model.
    connect(model_.get(), &ItemTreeModel::RenameRequested, this,
            [this](TreeNode* node, const QString& text) {
                Apply(editing_.Rename(*node, FromQString(text)));
            });
    ConnectEditor();
}

ItemManager::~ItemManager() = default;

void ItemManager::ConnectEditor() {
    ItemEditorPane& editor = *editor_;
    // Typing is only noted here; the name itself is checked when the box is left.
    connect(&editor, &ItemEditorPane::NameTyped, this, [this] { editing_.NoteTyping(); });
    connect(&editor, &ItemEditorPane::MnemonicTyped, this, [this] { editing_.NoteTyping(); });
    connect(&editor, &ItemEditorPane::NameLeft, this, [this](const QString& text) {
        // The box is passed along so that, if the rules ask for it, Apply can put the item's own
        // text back into the right box.
        Apply(editing_.LeaveName(FromQString(text)), Box::Name);
    });
    connect(&editor, &ItemEditorPane::MnemonicLeft, this, [this](const QString& text) {
        Apply(editing_.LeaveMnemonic(FromQString(text)), Box::Mnemonic);
    });
    connect(&editor, &ItemEditorPane::RegExClicked, this,
            [this](bool checked) { Apply(editing_.SetRegEx(checked)); });
    connect(&editor, &ItemEditorPane::CaseSensitiveClicked, this,
            [this](bool checked) { Apply(editing_.SetCaseSensitive(checked)); });
    // Trigger changes apply to every selected node, not only the current item.
    connect(&editor, &ItemEditorPane::TriggersChanged, this, [this](const TTriggerSet& triggers) {
        Apply(editing_.SetTriggers(triggers, view_->SelectedNodes()));
    });
    connect(&editor, &ItemEditorPane::EraseTriggerClicked, this,
            [this](bool checked) { Apply(editing_.SetEraseTrigger(checked)); });
    connect(&editor, &ItemEditorPane::IconChosen, this,
            [this](int icon) { Apply(editing_.SetIcon(icon)); });
    connect(&editor, &ItemEditorPane::ActionChosen, this,
            [this](int entry) { Apply(editing_.ChooseAction(entry)); });
    connect(&editor, &ItemEditorPane::StatusChosen, this,
            [this](int entry) { Apply(editing_.SetStatus(entry)); });
    connect(&editor, &ItemEditorPane::ReplacementEdited, this,
            [this](const std::u16string& text) { Apply(editing_.SetReplacement(text)); });
    connect(&editor, &ItemEditorPane::CursorPositionEdited, this,
            [this](int position) { Apply(editing_.SetCursorPosition(position)); });
    connect(&editor, &ItemEditorPane::RunEdited, this,
            [this](const QString& text) { Apply(editing_.SetRun(FromQString(text))); });
    connect(&editor, &ItemEditorPane::RunParametersEdited, this,
            [this](const QString& text) { Apply(editing_.SetRunParameters(FromQString(text))); });
}

void ItemManager::UpdateForm() {
    // UserInput is cleared while the editor is filled and set again afterwards, so anything that
    // reaches the rules during Show is not taken as user input.
    editing_.UserInput = false;
    const EditorContents contents =
        editing_.Contents(static_cast<int>(view_->SelectedNodes().size()));
    editor_->Show(contents);
    emit ItemUsageShown(ToQString(contents.usage));
    editing_.UserInput = true;
}

// Steps run in a fixed order: select, show, focus, then report the change. A selection made by the
// result is therefore in place before the form is refreshed.
void ItemManager::Apply(const EditResult& result, Box box) {
    if (result.select != nullptr) {
        view_->SelectNode(result.select);
    }
    if (result.show_item) {
        UpdateForm();
    }
    if (result.focus_name) {
        editor_->FocusName();
    }
    if (result.changed) {
        emit DataChanged(result.filing_changed);
    }
    // With nothing to tell and nothing to restore, no timer is started.
    if (result.warning.empty() && result.information.empty() && !result.restore_box) {
        return;
    }
    // A box is left while the focus moves on; the message waits until the move is done, and
    // the box gets back the text of the item it showed, if the editor still shows that item.
    TItem* shown = editing_.CurrentItem();
    // The lambda takes its own copy of the result, because it runs after this call has returned.
    // The item shown now is captured so it can be compared when the timer fires.
    QTimer::singleShot(0, this, [this, result, box, shown] {
        if (!result.warning.empty()) {
            dialogs_->Tell(MessageKind::Warning, result.warning);
        }
        if (!result.information.empty()) {
            dialogs_->Tell(MessageKind::Information, result.information);
        }
        // A box is restored only if the result asks for it and an item was shown when the box was
        // left. That same item must still be the current one once the focus has moved. If the user
        // meanwhile clicked another item, its form is left alone.
        if (!result.restore_box || shown == nullptr || editing_.CurrentItem() != shown) {
            return;
        }
        if (box == Box::Name) {
            editor_->RestoreName(ToQString(shown->pName));
        } else if (box == Box::Mnemonic) {
            editor_->RestoreMnemonic(ToQString(shown->pMnemonic));
        }
    });
}

void ItemManager::OnNodeClicked(TreeNode* node) {
    // A folder node disables the editor but does not change the current item of editing_.
    if (node->item == nullptr) {
        editor_->DisableAll();
        return;
    }
    editing_.SetCurrentItem(node->item);
    UpdateForm();
}

void ItemManager::OnMenu(TreeNode* node, const QPoint& position) {
    // A click on blank space (no node) gives the tree menu; a node with an item gives the item
    // menu; any other node gives the folder menu.
    QMenu* menu =
        node == nullptr ? tree_menu_ : (node->item != nullptr ? item_menu_ : folder_menu_);
    menu->popup(position);
}

void ItemManager::ReDoTree() {
    Apply(editing_.ReDoTree());
    // After the rebuild, the node of the current item is selected again if the tree still holds
    // one.
    if (TreeNode* node = tree_.NodeOf(editing_.CurrentItem())) {
        view_->SelectNode(node);
    }
}

void ItemManager::NewItem() {
    Apply(editing_.NewItem());
}

void ItemManager::NewFromWizard(const WizardChoice& choice) {
    Apply(editing_.NewFromWizard(choice));
}

void ItemManager::DeleteSelected() {
    const std::vector<TreeNode*> selected = view_->SelectedNodes();
    const std::u16string question = editing_.DeleteQuestion(selected);
    // An empty question means there is nothing to delete, so nothing is asked and nothing is
    // deleted.
    if (!question.empty() && dialogs_->Ask(MessageKind::Warning, {}, question)) {
        Apply(editing_.Delete(selected));
    }
    // Whatever the answer: the top node of the view is shown next.
    TreeNode* top = view_->TopNode();
    view_->SelectNode(top);
    editing_.SetCurrentItem(top != nullptr ? top->item : nullptr);
    view_->setFocus();
    UpdateForm();
}

void ItemManager::NewFolder() {
    TreeNode& folder = editing_.NewFolder();
    view_->SelectNode(&folder);
    // A new folder is selected and opened for renaming at once; its name comes back through
    // RenameRequested.
    view_->EditNode(&folder);
}

void ItemManager::RenameSelected() {
    if (TreeNode* node = view_->CurrentNode()) {
        view_->EditNode(node);
    }
}

void ItemManager::SearchTextChanged() {
    view_->SelectNode(view_->TopNode());
}

void ItemManager::FindNext(const QString& text) {
    const std::vector<TreeNode*> selected = view_->SelectedNodes();
    TreeNode* from = view_->CurrentNode();
    // The search starts at the current node only if it is also selected; otherwise null is passed
    // as the starting point. When nothing is found, the selection stays as it was.
    if (std::find(selected.begin(), selected.end(), from) == selected.end()) {
        from = nullptr;
    }
    if (TreeNode* found = tree_.FindNext(from, FromQString(text))) {
        view_->SelectNode(found);
        view_->setFocus();
    }
}

void ItemManager::LeaveEditedBox() {
    // This takes the same path the event filter takes on a focus-out, for the case where no
    // focus-out arrives. Only the box that holds the focus is left, and its current text is used.
    QWidget* focused = QApplication::focusWidget();
    if (focused == editor_->NameBox()) {
        Apply(editing_.LeaveName(FromQString(editor_->NameBox()->text())), Box::Name);
    } else if (focused == editor_->MnemonicBox()) {
        Apply(editing_.LeaveMnemonic(FromQString(editor_->MnemonicBox()->text())), Box::Mnemonic);
    }
}

}  // namespace vorlin
