// The whole program's main window, driven through its widgets: items made, edited, moved,
// found, saved, backed up and restored.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "persist/archive.h"
#include "shell/program_fixture.h"
#include "text/date_time.h"
#include "ui/scripted_dialogs.h"
#include "ui/views/item_editor.h"
#include "ui/views/item_manager.h"
#include "ui/views/item_tree_view.h"
#include "ui/views/kind_panels.h"
#include "ui/views/wizard_form.h"

namespace vorlin {
namespace {

using testing::ReadBytes;
using testing::RunningProgram;
using testing::ScriptedDialogs;
using testing::TemporaryFolder;

// Whether the item file in the folder holds `text`.
bool FileHolds(const std::filesystem::path& folder, const std::string& text) {
    // Reads the whole item file on each call, so the QTRY checks below can poll it until the
    // program's delayed save has written the expected text.
    return ReadBytes(folder / "Vorlin.xml").find(text) != std::string::npos;
}

// Milliseconds the QTRY checks keep polling the item file before they fail; the edits reach disk
// some time after they are made, not at once.
constexpr int kSaveTimeout = 10000;

// Each slot makes its own temporary data folder and a running program on it, so slots share no
// state; where a slot installs ScriptedDialogs, its told list collects the messages shown, and its
// answers and paths lists supply the replies to questions and path choices.
class ManagementWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void ANewItemTypedIntoTheEditorIsFiledAndSaved() {
        TemporaryFolder folder;
        RunningProgram program(folder.Path());
        ScriptedDialogs dialogs;
        program.Window().SetDialogs(dialogs);
        // Key clicks are delivered through focus, so the window must be active before any typing.
        QVERIFY(QTest::qWaitForWindowActive(&program.Window()));

        // Clicks the tool bar button rather than triggering the action, so the new item is made
        // along the same path a user's click takes.
        QTest::mouseClick(program.ButtonOf(program.Window().NewAction()), Qt::LeftButton);
        ItemEditorPane& editor = program.Window().Manager().Editor();
        QCOMPARE(QApplication::focusWidget(), editor.NameBox());
        QTest::keyClicks(editor.NameBox(), QStringLiteral("Greeting"));
        QTest::keyClick(editor.NameBox(), Qt::Key_Tab);  // leaves the Name box
        QCOMPARE(QApplication::focusWidget(), editor.MnemonicBox());
        // Selecting first makes the typed trigger replace whatever text the box already holds
        // instead of adding to it.
        editor.MnemonicBox()->selectAll();
        QTest::keyClicks(editor.MnemonicBox(), QStringLiteral("grt"));
        QTest::keyClick(editor.MnemonicBox(), Qt::Key_Tab);
        QPlainTextEdit* text = editor.ReplacementPanel()->TextBox();
        text->setFocus();
        QTest::keyClicks(text, QStringLiteral("Hello"));
        QTest::keyClick(text, Qt::Key_Return);
        QTest::keyClicks(text, QStringLiteral("there"));

        const TItem* item = program.shell.Core().Registry().IsReplacement(u"grt");
        QVERIFY(item != nullptr);
        QCOMPARE(item->pName.str(), std::u16string(u"Greeting"));
        // The typed Return is held in the item as CR LF, which the saved file escapes as
        // &#xD;&#xA;.
        QCOMPARE(item->pReplacement.str(), std::u16string(u"Hello\r\nthere"));
        // A new item gets the same trigger set that WriteItemFile gives its items.
        QCOMPARE(item->pTrigger, TTriggerSet({9, 13, 32}));
        QCOMPARE(program.Window().Manager().TreeView().CurrentNode()->text,
                 std::u16string(u"Greeting"));
        QCOMPARE(program.Window().NodeCount(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(FileHolds(folder.Path(), "name=\"Greeting\" mnemonic=\"grt\""),
                                 kSaveTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(FileHolds(folder.Path(), "Hello&#xD;&#xA;there"), kSaveTimeout);
        // A plain edit must show no message at all.
        QVERIFY(dialogs.told.empty());
    }

    void ADuplicateTriggerIsRefusedWithItsMessage() {
        TemporaryFolder folder;
        // Two items in two folders; the edited one, Reply, is filed under trigger re.
        testing::WriteItemFile(folder.Path(),
                               {{u"Be right back", u"brb", u"Chat"}, {u"Reply", u"re", u"Mail"}});
        RunningProgram program(folder.Path());
        ScriptedDialogs dialogs;
        program.Window().SetDialogs(dialogs);
        QVERIFY(QTest::qWaitForWindowActive(&program.Window()));
        ItemTreeView& view = program.Window().Manager().TreeView();
        view.expandAll();
        const TItem* reply = program.shell.Core().Registry().IsReplacement(u"re");
        // The first child of the second top-level node; the check that follows fails if the tree
        // orders its nodes differently.
        const QModelIndex index = view.model()->index(0, 0, view.model()->index(1, 0));
        QCOMPARE(view.model()->data(index).toString(), QStringLiteral("Reply"));
        // Clicking the row selects Reply, so the editor below shows its fields.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(index).center());

        ItemEditorPane& editor = program.Window().Manager().Editor();
        editor.MnemonicBox()->setFocus();
        editor.MnemonicBox()->selectAll();
        // Upper-case BRB still clashes with brb, so the duplicate check ignores case.
        QTest::keyClicks(editor.MnemonicBox(), QStringLiteral("BRB"));
        QTest::keyClick(editor.MnemonicBox(), Qt::Key_Tab);
        // The warning may arrive after the Tab's key click returns, so this waits for it.
        QTRY_COMPARE(dialogs.told.size(), std::size_t{1});
        QCOMPARE(dialogs.told[0].kind, MessageKind::Warning);
        QCOMPARE(dialogs.told[0].text, std::u16string(u"This is a duplicate of the one used for "
                                                      u"\r\n[Be right back]\r\nPlease choose "
                                                      u"something unique"));
        // After the refusal, the trigger box goes back to the old trigger, focus stays there and
        // the registry still files the same item under re.
        QCOMPARE(editor.MnemonicBox()->text(), QStringLiteral("re"));
        QCOMPARE(QApplication::focusWidget(), editor.MnemonicBox());
        QCOMPARE(program.shell.Core().Registry().IsReplacement(u"re"), reply);
    }

    void AnItemDraggedToAnotherFolderIsSavedThere() {
        TemporaryFolder folder;
        testing::WriteItemFile(folder.Path(),
                               {{u"Move me", u"mm", u""}, {u"Inside", u"in", u"Work\\Jobs"}});
        RunningProgram program(folder.Path());
        ItemTreeView& view = program.Window().Manager().TreeView();
        view.expandAll();
        ItemTree& tree = program.Window().Manager().Tree();
        TItem* moving = program.shell.Core().Registry().IsReplacement(u"mm");
        // No real drag runs here; the test keeps the drag's data itself and hands it to the events
        // below.
        std::unique_ptr<QMimeData> carried(view.BeginNodeDrag(tree.NodeOf(moving)));
        // The first child of the first child of the second top-level node, which with this file is
        // Inside in Work\Jobs; the drop must file Move me in that folder.
        const QPoint target =
            view.visualRect(
                    view.model()->index(0, 0, view.model()->index(0, 0, view.model()->index(1, 0))))
                .center();
        // The enter event is sent first, as in a real drag, so the view handles the drop that
        // follows.
        QDragEnterEvent enter(target, Qt::MoveAction, carried.get(), Qt::LeftButton, {});
        QApplication::sendEvent(view.viewport(), &enter);
        QDropEvent drop(target, Qt::MoveAction, carried.get(), Qt::LeftButton, {});
        QApplication::sendEvent(view.viewport(), &drop);
        QCOMPARE(moving->pFolder.str(), std::u16string(u"Work\\Jobs"));
        QCOMPARE(tree.PathOf(*tree.NodeOf(moving)), std::u16string(u"Work\\Jobs\\Move me"));
        QTRY_VERIFY_WITH_TIMEOUT(FileHolds(folder.Path(),
                                           "name=\"Move me\" mnemonic=\"mm\" "
                                           "folder=\"Work\\Jobs\""),
                                 kSaveTimeout);
    }

    void TheWizardMakesANewItem() {
        TemporaryFolder folder;
        RunningProgram program(folder.Path());
        bool ok_was_disabled = false;
        // trigger() blocks while the modal wizard runs, so the wizard is driven from a zero-delay
        // timer that fires inside its event loop.
        QTimer::singleShot(0, this, [&ok_was_disabled] {
            auto* wizard = qobject_cast<TWizardForm*>(QApplication::activeModalWidget());
            QVERIFY(wizard != nullptr);
            // OK is checked before anything is typed: the wizard must not accept an empty entry.
            ok_was_disabled = !wizard->OkButton()->isEnabled();
            QTest::keyClicks(wizard->WordBox(), QStringLiteral("sig"));
            QTest::keyClicks(wizard->TextBox(), QStringLiteral("Best wishes"));
            // Clicking OK closes the wizard, which lets trigger() return to the checks below.
            QTest::mouseClick(wizard->OkButton(), Qt::LeftButton);
        });
        program.Window().NewFromWizardAction()->trigger();
        QVERIFY(ok_was_disabled);
        const TItem* item = program.shell.Core().Registry().IsReplacement(u"sig");
        QVERIFY(item != nullptr);
        QCOMPARE(item->pReplacement.str(), std::u16string(u"Best wishes"));
        QCOMPARE(program.Window().Manager().TreeView().CurrentNode()->image, kNewItemImage);
        // The wizard names the new item after its word, so the editor shows sig.
        QCOMPARE(program.Window().Manager().Editor().NameBox()->text(), QStringLiteral("sig"));
    }

    void SearchGoesDownTheTreeAndRefreshRebuildsIt() {
        TemporaryFolder folder;
        testing::WriteItemFile(
            folder.Path(),
            {{u"Brown", u"bn", u""}, {u"Reply", u"brb", u"Mail"}, {u"Other", u"zz", u""}});
        RunningProgram program(folder.Path());
        // Three items plus the Mail folder make four nodes, and the status panel counts all four.
        QCOMPARE(program.Window().StatusPanel(3)->text(), QStringLiteral("4 Items"));
        TMainForm& window = program.Window();
        ItemTreeView& view = window.Manager().TreeView();
        // Typing moves the current node to the first match from the top of the tree, which here is
        // Brown, matched by its name.
        QTest::keyClicks(window.SearchBox(), QStringLiteral("BR"));
        QCOMPARE(view.CurrentNode()->text, std::u16string(u"Brown"));  // the top node
        // Find goes on downward from the current node and reaches Reply through its trigger brb.
        QTest::mouseClick(window.FindButton(), Qt::LeftButton);
        QCOMPARE(view.CurrentNode()->text, std::u16string(u"Reply"));  // by its trigger brb
        QTest::mouseClick(window.FindButton(), Qt::LeftButton);
        QCOMPARE(view.CurrentNode()->text, std::u16string(u"Reply"));  // nothing further down
        // Refresh rebuilds the tree from the registry, giving the same four nodes.
        QTest::mouseClick(window.RefreshButton(), Qt::LeftButton);
        QCOMPARE(window.NodeCount(), 4);
    }

    void BackupThenRestoreBringsTheDataBack() {
        TemporaryFolder folder;
        const auto data = folder / "data";
        const auto safe = folder / "safe";
        std::filesystem::create_directories(data);
        std::filesystem::create_directories(safe);
        testing::WriteItemFile(data, {{u"Reply", u"re", u""}, {u"Other", u"ot", u""}});
        // Declared outside the block so the archive can still be named after the program has
        // ended.
        std::filesystem::path archive;
        {
            RunningProgram program(data);
            ScriptedDialogs dialogs;
            program.Window().SetDialogs(dialogs);
            dialogs.paths = {safe};
            program.Window().BackupAction()->trigger();
            // The archive's name comes from the clock, so it is rebuilt here from the current
            // time.
            archive = safe / std::filesystem::path(BackupArchiveName(SystemClock().Now()));
            QVERIFY(std::filesystem::exists(archive));
            QCOMPARE(dialogs.told.back().text,
                     u"Your Vorlin data has been backed-up to\r\n" + DisplayPath(archive));
            // The chosen backup folder is kept in the options.
            QCOMPARE(program.shell.Core().Options().BackupPath, safe.u16string());

            // Delete an item; the deletion is saved soon after.
            ItemTreeView& view = program.Window().Manager().TreeView();
            view.SelectNode(program.Window().Manager().Tree().NodeOf(
                program.shell.Core().Registry().IsReplacement(u"re")));
            // One yes for the delete confirmation.
            dialogs.answers = {true};
            QTest::mouseClick(program.ButtonOf(program.Window().DeleteAction()), Qt::LeftButton);
            QCOMPARE(program.shell.Core().Registry().IsReplacement(u"re"), nullptr);
            QTRY_VERIFY_WITH_TIMEOUT(!FileHolds(data, "name=\"Reply\""), kSaveTimeout);

            // Restore: yes to the question and to replacing each of the four files.
            dialogs.paths = {archive};
            dialogs.answers = {true, true, true, true, true};
            program.Window().RestoreAction()->trigger();
            // Restore turns saving off and puts Reply back on disk at once, without any wait for a
            // save.
            QVERIFY(!program.shell.SaveChanges);
            QVERIFY(FileHolds(data, "name=\"Reply\""));
        }  // the program ends without saving over the restored files
        // Even after the program has ended, the restored file still holds the deleted item.
        QVERIFY(FileHolds(data, "name=\"Reply\""));
        // Another of the restored files is back in the data folder.
        QVERIFY(std::filesystem::exists(data / "Vorlin.aaee"));
        // A fresh program on the folder loads the restored item again.
        RunningProgram again(data);
        QVERIFY(again.shell.Core().Registry().IsReplacement(u"re") != nullptr);
    }
};

}  // namespace
}  // namespace vorlin

// QTEST_MAIN builds the QApplication that every slot's widgets need and runs the slots.
QTEST_MAIN(vorlin::ManagementWindowTest)
#include "management_window_test.moc"
