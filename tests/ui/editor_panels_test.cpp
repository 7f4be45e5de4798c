// The editor's controls, the kind panels, the wizard and the about window, through their
// widgets.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include "store/keys.h"
#include "text/clock.h"
#include "text/date_time.h"
#include "ui/scripted_dialogs.h"
#include "ui/views/about_form.h"
#include "ui/views/character_map.h"
#include "ui/views/check_list_box.h"
#include "ui/views/item_editor.h"
#include "ui/views/item_manager.h"
#include "ui/views/item_tree_view.h"
#include "ui/views/kind_panels.h"
#include "ui/views/main_window.h"
#include "ui/views/qt_text.h"
#include "ui/views/wizard_form.h"

namespace vorlin {
namespace {

// Qt Test runs each private slot as one test; the Window helper builds a fresh main window for
// every test that needs one.
class EditorPanelsTest : public QObject {
    Q_OBJECT

  private:
    // The window with one item, shown in the editor.
    struct Window {
        // The members below are built before this body runs, in declaration order, so clock,
        // registry and window all exist here.
        explicit Window(TItemKind kind = ikReplacement) {
            auto made = std::make_unique<TItem>(clock.Now(), u"Reply", u"");
            made->pMnemonic = u"re";
            made->pKey = TextKey(u"re");
            made->pKind = kind;
            // Trigger character codes for Tab, Return and Space; the summary check later lists
            // them as "[Return,Space,Tab]".
            made->pTrigger = {9, 13, 32};
            // The registry owns the item; the returned pointer lets tests read the fields the
            // editor writes.
            item = registry.AddReplacement(std::move(made));
            window.SetDialogs(dialogs);
            window.ReDoTree();
            window.show();
            // Setting the current item, selecting its node, redrawing the tree and then clicking
            // the row loads the item into the editor by the path a user takes.
            window.Manager().Editing().SetCurrentItem(item);
            window.Manager().TreeView().SelectNode(window.Manager().Tree().NodeOf(item));
            window.Manager().ReDoTree();  // shows the current item again
            QTest::mouseClick(window.Manager().TreeView().viewport(), Qt::LeftButton, {},
                              window.Manager()
                                  .TreeView()
                                  .visualRect(window.Manager().TreeView().currentIndex())
                                  .center());
        }
        // Shortcut to the editor pane inside the item manager.
        ItemEditorPane& Editor() { return window.Manager().Editor(); }

        // Declared first because stats, registry and window are built from it.
        ManualClock clock{EncodeDateTime(2012, 5, 4, 13, 22)};
        TOptions options;
        TStats stats{clock};
        TListHandler registry{options, clock};
        testing::ScriptedDialogs dialogs;
        TMainForm window{options, stats, LocaleSettings{}, registry, clock};
        // Points into the registry, which owns the item; stays null until the constructor body
        // sets it.
        TItem* item = nullptr;
    };

  private slots:
    // The wizard starts on the replacement step with OK disabled until both a word and a text are
    // typed.
    void TheWizardsOkWaitsForWhatTheChosenKindNeeds() {
        TWizardForm wizard;
        wizard.show();
        QCOMPARE(wizard.windowTitle(), QStringLiteral("Vorlin - New Item Wizard"));
        QVERIFY(!wizard.OkButton()->isEnabled());
        QVERIFY(wizard.ReplacementStep()->isVisible());
        QVERIFY(!wizard.CompletionStep()->isVisible());
        QTest::keyClicks(wizard.WordBox(), QStringLiteral("sig"));
        QVERIFY(!wizard.OkButton()->isEnabled());
        QTest::keyClicks(wizard.TextBox(), QStringLiteral("B"));
        QVERIFY(wizard.OkButton()->isEnabled());
        // Return in the text box becomes a line break, stored as "\r\n" in the choice below.
        QTest::keyClick(wizard.TextBox(), Qt::Key_Return);
        QTest::keyClicks(wizard.TextBox(), QStringLiteral("Ann"));
        // The second choice shows its own step and waits for a phrase.
        wizard.KindList()->setCurrentRow(1);
        QVERIFY(wizard.CompletionStep()->isVisible());
        QVERIFY(!wizard.ReplacementStep()->isVisible());
        QVERIFY(!wizard.OkButton()->isEnabled());
        QTest::keyClicks(wizard.PhraseBox(), QStringLiteral(" "));
        // A single space counts as a phrase: the text is taken without trimming.
        QVERIFY(wizard.OkButton()->isEnabled());  // taken as typed, blanks too
        QCOMPARE(wizard.Choice().word, std::u16string(u" "));
        // Going back to row 0 keeps the word and text typed earlier.
        wizard.KindList()->setCurrentRow(0);
        const WizardChoice choice = wizard.Choice();
        QVERIFY(!choice.completion);
        QCOMPARE(choice.word, std::u16string(u"sig"));
        QCOMPARE(choice.text, std::u16string(u"B\r\nAnn"));
        QTest::mouseClick(wizard.OkButton(), Qt::LeftButton);
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
    }

    // Typed text goes straight into the item, and showing the item again must not change it.
    void TheReplacementTextKeepsItsLinesAndEveryCharacter() {
        Window shown;
        QPlainTextEdit* box = shown.Editor().ReplacementPanel()->TextBox();
        QVERIFY(box->isVisible());
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("line one"));
        QTest::keyClick(box, Qt::Key_Return);
        // A non-breaking space and a tab are typed to check that neither is dropped or replaced.
        QTest::keyClicks(box, QString(QChar(0x00A0)) + QStringLiteral("two\t"));
        // The item stores line breaks as "\r\n".
        QCOMPARE(shown.item->pReplacement.str(), std::u16string(u"line one\r\n\u00A0two\t"));
        QVERIFY(shown.window.Manager().Editing().SomethingChanged);
        // Shown again, unchanged.
        shown.window.Manager().Editing().SetCurrentItem(nullptr);
        shown.window.Manager().ReDoTree();
        QTest::mouseClick(shown.window.Manager().TreeView().viewport(), Qt::LeftButton, {},
                          QPoint(30, 8));
        // The box uses Qt's '\n' line break, while the item still holds "\r\n": showing converts
        // and leaves the stored text alone.
        QCOMPARE(box->toPlainText(), QStringLiteral("line one\n two\t"));
        QCOMPARE(shown.item->pReplacement.str(), std::u16string(u"line one\r\n\u00A0two\t"));
    }

    void TheCursorNoteFollowsTheNumber() {
        Window shown;
        TReplacementForm& panel = *shown.Editor().ReplacementPanel();
        // A new item's cursor note reads "(last character)".
        QCOMPARE(panel.CursorNoteLabel()->text(), QStringLiteral("(last character)"));
        const struct {
            int position;
            const char* note;
        } cases[] = {{0, "(first character)"}, {5, ""}, {-1, "(last character)"}};
        for (const auto& test : cases) {
            panel.CursorBox()->setValue(test.position);
            QCOMPARE(panel.CursorNoteLabel()->text(), QString::fromLatin1(test.note));
            QCOMPARE(shown.item->pCursorPos, test.position);
        }
        // The spin box accepts -1 through 99999.
        QCOMPARE(panel.CursorBox()->minimum(), -1);
        QCOMPARE(panel.CursorBox()->maximum(), 99999);
    }

    void TokensAndTheCharacterMapInsertAtTheCaret() {
        Window shown;
        TReplacementForm& panel = *shown.Editor().ReplacementPanel();
        QPlainTextEdit* box = panel.TextBox();
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("Dear X,"));
        // Select the X, then choose "Date - today (%date%)".
        QTextCursor cursor = box->textCursor();
        // Selects the single character at index 5, the X of "Dear X,".
        cursor.setPosition(5);
        cursor.setPosition(6, QTextCursor::KeepAnchor);
        box->setTextCursor(cursor);
        QCOMPARE(panel.TokenList()->itemText(0), QStringLiteral("Tokens..."));
        // Emitting activated(2) acts as if the user chose entry 2; entry 0 is the "Tokens..."
        // prompt, which the list returns to afterwards.
        panel.TokenList()->activated(2);
        // The chosen token replaces the selection.
        QCOMPARE(shown.item->pReplacement.str(), std::u16string(u"Dear %date%,"));
        QCOMPARE(panel.TokenList()->currentIndex(), 0);

        QVERIFY(!panel.Map()->isVisible());
        // The character map stays hidden until its check box is clicked.
        QTest::mouseClick(panel.CharacterMapCheck(), Qt::LeftButton);
        QVERIFY(panel.Map()->isVisible());
        // Lets the map finish its layout before its model is counted.
        QApplication::processEvents();
        // 65536 cells: one for each 16-bit code unit.
        QCOMPARE(panel.Map()->model()->rowCount() * panel.Map()->model()->columnCount(), 65536);
        const QModelIndex e_acute = panel.Map()->IndexOf(u'\u00E9');
        // Scrolling the cell into view first makes its visualRect a point on screen.
        panel.Map()->scrollTo(e_acute);
        const QPoint where = panel.Map()->visualRect(e_acute).center();
        // A double click: the second press of it comes as a double click.
        QTest::mouseClick(panel.Map()->viewport(), Qt::LeftButton, {}, where);
        // The first click and the double click together form the double click that inserts the
        // character.
        QTest::mouseDClick(panel.Map()->viewport(), Qt::LeftButton, {}, where);
        // The character goes in at the caret, which is after %date% once the selection was
        // replaced.
        QCOMPARE(shown.item->pReplacement.str(), std::u16string(u"Dear %date%\u00E9,"));
        // A lone surrogate is no character to insert.
        QVERIFY(!(panel.Map()->model()->flags(panel.Map()->IndexOf(0xD800)) & Qt::ItemIsEnabled));
    }

    void KindsShowTheirPanelAndDisableWhatDoesNotApply() {
        Window shown;
        ItemEditorPane& editor = shown.Editor();
        // Built from the trigger codes the Window constructor set.
        QCOMPARE(editor.TriggerList()->Summary(), QStringLiteral("[Return,Space,Tab]"));
        // Fast Replace disables the trigger controls but keeps the replacement panel.
        editor.ActionList()->setCurrentIndex(5);  // Fast Replace
        QVERIFY(!editor.TriggerList()->isEnabled());
        QVERIFY(!editor.EraseTriggerCheck()->isEnabled());
        QCOMPARE(editor.KindPanelHolder()->currentWidget(), editor.ReplacementPanel());
        // The calculator has no panel, so the holder is hidden.
        editor.ActionList()->setCurrentIndex(3);  // Expression Calculator
        QVERIFY(!editor.KindPanelHolder()->isVisible());
        editor.ActionList()->setCurrentIndex(2);  // Run
        QCOMPARE(editor.KindPanelHolder()->currentWidget(), editor.RunPanel());
        // Changing the action changes the current item's kind, here to ikRun.
        TItem* run = shown.window.Manager().Editing().CurrentItem();
        QCOMPARE(run->pKind, ikRun);
        QTest::keyClicks(editor.RunPanel()->ProgramBox(), QStringLiteral("/usr/bin/true"));
        QTest::keyClicks(editor.RunPanel()->ParametersBox(), QStringLiteral("--now"));
        QCOMPARE(run->pRun.str(), std::u16string(u"/usr/bin/true"));
        QCOMPARE(run->pRunParameters.str(), std::u16string(u"--now"));
        // The scripted path answers the Browse dialog and replaces the typed program.
        shown.dialogs.paths = {std::filesystem::path("/opt/tool")};
        QTest::mouseClick(editor.RunPanel()->BrowseButton(), Qt::LeftButton);
        QCOMPARE(run->pRun.str(), std::u16string(u"/opt/tool"));
        // Auto-Complete disables the mnemonic box and shows the item's name in it.
        editor.ActionList()->setCurrentIndex(1);  // Auto-Complete
        QVERIFY(!editor.MnemonicBox()->isEnabled());
        QCOMPARE(editor.MnemonicBox()->text(), QStringLiteral("Reply"));
        QCOMPARE(editor.KindPanelHolder()->currentWidget(), editor.CompletionPanel());

        // Checking an entry of the trigger list writes the set and its summary.
        editor.ActionList()->setCurrentIndex(0);
        // Entry 3 is "Punc"; checking it adds code 46 to the item's trigger set and "Punc" to the
        // summary.
        editor.TriggerList()->Entry(3)->setCheckState(Qt::Checked);  // Punc
        TItem* shown_item = shown.window.Manager().Editing().CurrentItem();
        QVERIFY(shown_item->pTrigger.Contains(46));
        QCOMPARE(editor.TriggerList()->Summary(), QStringLiteral("[Return,Space,Tab,Punc]"));
    }

    void TheAboutWindowScrollsItsCreditsWhileShown() {
        TAboutForm about(QStringLiteral("Vorlin 1.3.5.118"), QUrl());
        QCOMPARE(about.windowTitle(), QStringLiteral("About"));
        QCOMPARE(about.TitleLabel()->text(), QStringLiteral("Vorlin 1.3.5.118"));
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        // Scrolling starts once the window is shown.
        QVERIFY(about.Scrolling());
        // QTRY_VERIFY retries until the credits have scrolled or its timeout runs out.
        QTRY_VERIFY(about.Credits()->verticalScrollBar()->value() > 0);
        // OK stops the scrolling and accepts the dialog.
        QTest::mouseClick(about.OkButton(), Qt::LeftButton);
        QVERIFY(!about.Scrolling());
        QCOMPARE(about.result(), int(QDialog::Accepted));
    }
};

}  // namespace
}  // namespace vorlin

// QTEST_MAIN creates the QApplication and runs the slots; the moc include below supplies the
// Q_OBJECT code for a class defined in a .cpp file.
QTEST_MAIN(vorlin::EditorPanelsTest)
#include "editor_panels_test.moc"
