// The item tree's model and view, and the editor beside them, through the real widgets.
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

#include "store/keys.h"
#include "text/clock.h"
#include "text/date_time.h"
#include "ui/rules/editor_contents.h"
#include "ui/scripted_dialogs.h"
#include "ui/views/item_editor.h"
#include "ui/views/item_manager.h"
#include "ui/views/item_tree_model.h"
#include "ui/views/item_tree_view.h"
#include "ui/views/main_window.h"
#include "ui/views/qt_text.h"

namespace vorlin {
namespace {

// Each private slot runs between init and cleanup, which give it a fresh registry and a fresh main
// window.
class ItemTreeViewTest : public QObject {
    Q_OBJECT

  private:
    TItem* Add(std::u16string name, std::u16string trigger, std::u16string folder) {
        // A replacement whose text is "text of " plus its name, keyed by its trigger and filed
        // straight into the registry; the tree shows it only after ReDoTree.
        auto item = std::make_unique<TItem>(data_->clock.Now(), name, u"text of " + name);
        item->pMnemonic = trigger;
        item->pKey = TextKey(trigger);
        item->pFolder = std::move(folder);
        item->pCount = 1;
        return data_->registry.AddReplacement(std::move(item));
    }

    // The view's row of a node, in viewport coordinates.
    QPoint PointOf(const TreeNode* node) {
        const QModelIndex index = Model().IndexOf(node);
        // The view scrolls first so the row's visual rect lies within the viewport; its centre is
        // where the click or drop goes.
        window_->Manager().TreeView().scrollTo(index);
        return window_->Manager().TreeView().visualRect(index).center();
    }
    ItemTreeModel& Model() {
        // The cast holds only while the view's model is an ItemTreeModel.
        return *static_cast<ItemTreeModel*>(window_->Manager().TreeView().model());
    }
    ItemTreeView& View() { return window_->Manager().TreeView(); }
    TListHandler& registry() { return data_->registry; }

    // A drag that enters the tree, moves to `where` and is dropped there, as the system
    // delivers it.
    void Drop(const QPoint& where, QMimeData& data, Qt::DropActions actions) {
        // Enter, move and drop are sent in that order, synchronously, to the viewport, because a
        // Qt item view handles a drop only after the drag has entered and moved.
        QDragEnterEvent enter(where, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(View().viewport(), &enter);
        QDragMoveEvent move(where, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(View().viewport(), &move);
        QDropEvent drop(where, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(View().viewport(), &drop);
    }

    // A registry of its own for each test.
    struct Data {
        // The clock is declared first because stats and registry take it; members are destroyed in
        // reverse order.
        ManualClock clock{EncodeDateTime(2012, 5, 4, 13, 22)};
        TOptions options;
        TStats stats{clock};
        TListHandler registry{options, clock};
    };
    // Held by pointer so init can replace it for each test.
    std::unique_ptr<Data> data_;
    testing::ScriptedDialogs dialogs_;
    // The window is built from references into data_, so it must not outlive them.
    std::unique_ptr<TMainForm> window_;

  private slots:
    void init() {
        data_ = std::make_unique<Data>();
        window_ = std::make_unique<TMainForm>(data_->options, data_->stats, LocaleSettings{},
                                              data_->registry, data_->clock);
        window_->SetDialogs(dialogs_);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    void cleanup() {
        // The window goes first, because it refers to the objects in data_.
        window_.reset();
        data_.reset();
    }

    void TheModelFollowsEveryChangeOfTheTree() {
        // The tester checks the model's signals and structure after every change below and reports
        // failures through QtTest.
        QAbstractItemModelTester tester(&Model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        TItem* moving = Add(u"moving", u"mv", u"A\\B");
        Add(u"staying", u"st", u"A");
        Add(u"zulu", u"zu", u"");
        window_->ReDoTree();
        // Only the top level is counted: A and zulu.
        QCOMPARE(Model().rowCount(), 2);  // A, zulu
        ItemTree& tree = window_->Manager().Tree();
        ItemEditing& editing = window_->Manager().Editing();
        TreeNode* node = tree.NodeOf(moving);
        QVERIFY(node != nullptr);
        // A null target moves the node to the top, where it sorts between A and zulu at row 1.
        editing.Drop(*node, nullptr);  // to the top: between A and zulu
        QCOMPARE(Model().data(Model().index(1, 0)).toString(), QStringLiteral("moving"));
        // "zz" sorts after "zulu", so the node moves to row 2.
        editing.Rename(*tree.NodeOf(moving), u"zz");  // moves down within its parent
        QCOMPARE(Model().data(Model().index(2, 0)).toString(), QStringLiteral("zz"));
        editing.Rename(*tree.NodeOf(editing.CurrentItem()), u"1st");  // and up again
        // "1st" sorts before "A", so the node comes first.
        QCOMPARE(Model().data(Model().index(0, 0)).toString(), QStringLiteral("1st"));
        editing.NewItem();
        editing.NewFolder();
        editing.Delete({tree.NodeOf(data_->registry.IsReplacement(u"zu"))});
        window_->ReDoTree();
        // The new folder holds no items, so the rebuild does not bring it back; zulu was deleted.
        QCOMPARE(window_->NodeCount(), 4);  // A, staying, 1st, the new item
    }

    void AClickShowsAnItemAndAFolderDisablesTheEditor() {
        TItem* item = Add(u"Reply", u"re", u"Mail");
        window_->ReDoTree();
        ItemTree& tree = window_->Manager().Tree();
        TreeNode* folder = tree.NodeOf(item)->parent;
        // The folder is expanded so the item's row can be clicked.
        View().expand(Model().IndexOf(folder));
        QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, PointOf(tree.NodeOf(item)));
        ItemEditorPane& editor = window_->Manager().Editor();
        QCOMPARE(editor.NameBox()->text(), QStringLiteral("Reply"));
        QVERIFY(editor.NameBox()->isEnabled());
        // Status panel 1 shows the usage of the clicked item.
        QCOMPARE(window_->StatusPanel(1)->text(),
                 QStringLiteral("Used 1 / Last 2012-05-04 13:22:00"));
        // A keyboard move only selects.
        View().setFocus();
        QTest::keyClick(&View(), Qt::Key_Up);
        QCOMPARE(View().CurrentNode(), folder);
        QCOMPARE(editor.NameBox()->text(), QStringLiteral("Reply"));
        QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, PointOf(folder));
        // A folder disables the name box but leaves the icon list enabled, and the current item
        // stays as it was.
        QVERIFY(!editor.NameBox()->isEnabled());
        QVERIFY(editor.IconList()->isEnabled());
        QCOMPARE(window_->Manager().Editing().CurrentItem(), item);
        // A right click selects the node under the mouse.
        QTest::mousePress(View().viewport(), Qt::RightButton, {}, PointOf(tree.NodeOf(item)));
        QCOMPARE(View().CurrentNode(), tree.NodeOf(item));
    }

    void ANodeDraggedOntoAnItemMovesIntoThatItemsFolder() {
        TItem* moving = Add(u"moving", u"mv", u"");
        TItem* inside = Add(u"inside", u"in", u"A\\B");
        window_->ReDoTree();
        View().expandAll();
        ItemTree& tree = window_->Manager().Tree();
        // BeginNodeDrag returns mime data that this test then owns.
        std::unique_ptr<QMimeData> data(View().BeginNodeDrag(tree.NodeOf(moving)));
        // Dropped on an item, the node is filed in that item's folder A\B and becomes the view's
        // current node.
        Drop(PointOf(tree.NodeOf(inside)), *data, Qt::MoveAction);
        QCOMPARE(moving->pFolder.str(), std::u16string(u"A\\B"));
        QCOMPARE(tree.PathOf(*tree.NodeOf(moving)), std::u16string(u"A\\B\\moving"));
        QCOMPARE(View().CurrentNode(), tree.NodeOf(moving));
        // Another view's drag of the same kind is not ours: nothing moves.
        std::unique_ptr<QMimeData> stale(View().BeginNodeDrag(tree.NodeOf(moving)));
        // Other bytes replace the payload under the same MIME type, so the data no longer matches
        // the drag this view began.
        stale->setData(QStringLiteral("application/x-vorlin-tree-node"), "1234");
        Drop(PointOf(tree.Root().children.front().get()), *stale, Qt::MoveAction);
        QCOMPARE(moving->pFolder.str(), std::u16string(u"A\\B"));
    }

    void ARenameInTheTreeAndARebuildKeepWhatTheUserSees() {
        TItem* item = Add(u"Reply", u"re", u"Mail");
        Add(u"Other", u"ot", u"Work");
        window_->ReDoTree();
        ItemTree& tree = window_->Manager().Tree();
        TreeNode* mail = tree.NodeOf(item)->parent;
        View().expand(Model().IndexOf(mail));
        // A rebuild keeps Mail expanded, while Work, never expanded, stays collapsed.
        window_->ReDoTree();
        QVERIFY(View().isExpanded(Model().IndexOf(tree.NodeOf(item)->parent)));
        QVERIFY(!View().isExpanded(
            Model().IndexOf(tree.NodeOf(registry().IsReplacement(u"ot"))->parent)));

        // The in-place editor, as the menu's "Rename" opens it, renames the item.
        View().SelectNode(tree.NodeOf(item));
        // RenameSelected opens the in-place editor and gives it focus, so the focus widget is that
        // line edit.
        window_->Manager().RenameSelected();
        auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(box != nullptr);
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("Answer"));
        QTest::keyClick(box, Qt::Key_Return);  // confirmed on the next turn of the event loop
        QTRY_VERIFY(registry().IsReplacement(u"re")->pName == u"Answer");
        // The item is read again from the registry rather than through item.
        TItem* renamed = registry().IsReplacement(u"re");
        QCOMPARE(renamed->pName.str(), std::u16string(u"Answer"));
        QCOMPARE(window_->Manager().Editor().NameBox()->text(), QStringLiteral("Answer"));
        QCOMPARE(tree.NodeOf(renamed)->text, std::u16string(u"Answer"));
    }

    void TextDroppedFromAnotherProgramBecomesANewItem() {
        QMimeData text;
        text.setText(QStringLiteral("Kind regards,\nAnn"));
        // Only a move is offered, which is refused, so no node is made.
        Drop(QPoint(20, 20), text, Qt::MoveAction);  // a move is not accepted
        QCOMPARE(window_->NodeCount(), 0);
        Drop(QPoint(20, 20), text, Qt::CopyAction | Qt::MoveAction);
        QCOMPARE(window_->NodeCount(), 1);
        TItem* made = window_->Manager().Editing().CurrentItem();
        QVERIFY(made != nullptr);
        // The "\n" of the dropped text is stored as "\r\n".
        QCOMPARE(made->pReplacement.str(), std::u16string(u"Kind regards,\r\nAnn"));
        // Dropped text gets icon 6, as NewFromDroppedText gives it.
        QCOMPARE(made->pIconIndex, 6);
        QCOMPARE(window_->Manager().Editor().NameBox()->text(), ToQString(made->pName));
    }
};

}  // namespace
}  // namespace vorlin

// QTEST_MAIN builds the main function that creates the QApplication and runs the slots. The moc
// include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(vorlin::ItemTreeViewTest)
#include "item_tree_view_test.moc"
