// The options window and its pages, driven through their real widgets.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include "ui/rules/update_rules.h"
#include "ui/views/advanced_page.h"
#include "ui/views/colour_box.h"
#include "ui/views/defaults_page.h"
#include "ui/views/exceptions_page.h"
#include "ui/views/qt_text.h"
#include "ui/views/range_slider.h"
#include "ui/views/stats_chart_widget.h"
#include "ui/views/stats_page.h"
#include "ui/views/update_page.h"
#include "ui/window_fixture.h"

namespace vorlin {
namespace {

using testing::WindowFixture;

// Makes the changes a user makes on the pages: a box ticked, numbers, a colour, the font
// size, a new rule, the delay, the reminder interval.
void ChangeEverything(TOptionsForm& window, WindowFixture& data) {
    // Each change goes through a widget the way a user would make it. Nothing is written to
    // data.options until OK is pressed.
    TDefaultsForm& defaults = window.DefaultsPage();
    defaults.ShowSplashBox()->click();
    defaults.WordLengthBox()->setValue(8);
    defaults.FontSizeBox()->setValue(12);
    QTest::keyClick(defaults.BackgroundColourBox(), Qt::Key_Up);
    // The fake prompts hand out the queued file to the next file dialog. The path has to be queued
    // before Add is clicked, so that click adds a rule for it.
    data.prompts.files.push_back(QStringLiteral("/usr/bin/editor"));
    window.ExceptionsPage().AddButton()->click();
    // The slider needs focus, so the Shift+Right key press that follows reaches it.
    window.AdvancedPage().DelaySlider()->setFocus();
    QTest::keyClick(window.AdvancedPage().DelaySlider(), Qt::Key_Right, Qt::ShiftModifier);
    window.UpdatesPage().IntervalBox()->setCurrentIndex(2);
}

class OptionsWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // Before OK, the edits live only in the window's own copy, so both the options and the
    // registry are still untouched. After OK every change is in place, and saving the options file
    // shows the same values as XML attributes.
    void OkPutsTheChangesInPlaceAndTheyReachTheOptionsFile() {
        WindowFixture data;
        TOptionsForm window(data.OptionsParts());
        window.show();
        ChangeEverything(window, data);
        // Nothing is in place before OK.
        QVERIFY(data.options.ShowSplash);
        QVERIFY(data.registry.GetAppList().Rules().empty());
        window.Buttons()->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(window.result(), int{QDialog::Accepted});

        QVERIFY(!data.options.ShowSplash);
        QCOMPARE(data.options.CompletionMinimumWordLength, 8);
        QCOMPARE(data.options.PopupFontSize, 12);
        QVERIFY(data.options.PopupBackgroundColour != 0xFFFFFF);
        // This is the upper delay after the Shift+Right key press in ChangeEverything, stored in
        // milliseconds.
        QCOMPARE(data.options.MaxDelay, 100);
        QCOMPARE(int{data.options.UpdateCheck}, 3);
        QCOMPARE(data.registry.CheckApp(u"/usr/bin/editor"), aaBlock);

        const auto file = data.folder / "Options.xml";
        data.io.SaveOptionsToFile(file, data.options);
        const std::string saved = testing::ReadBytes(file);
        // Each attribute is matched with its leading space. A match then has to be a whole
        // attribute name and cannot be the tail of a longer one.
        for (const char* attribute :
             {" showsplash=\"False\"", " completionminimumwordlength=\"8\"",
              " popupfontsize=\"12\"", " maxdelay=\"100\"", " updatecheck=\"3\""}) {
            QVERIFY2(saved.find(attribute) != std::string::npos, attribute);
        }
    }

    void CancelChangesNothing() {
        WindowFixture data;
        data.registry.AddApp(u"/usr/bin/game", aaCompatibility);
        // ToXML gives a snapshot of every option. After Cancel, comparing the snapshots shows that
        // no option changed.
        const std::u16string before = data.options.ToXML();
        TOptionsForm window(data.OptionsParts());
        window.show();
        ChangeEverything(window, data);
        // Removing the only existing rule is one of the changes made here, and it too must be
        // undone by Cancel.
        window.ExceptionsPage().Grid()->selectRow(0);
        window.ExceptionsPage().RemoveButton()->click();
        window.Buttons()->button(QDialogButtonBox::Cancel)->click();
        QCOMPARE(window.result(), int{QDialog::Rejected});
        QVERIFY(data.options.ToXML() == before);
        QCOMPARE(data.registry.GetAppList().Rules().size(), std::size_t{1});
        QCOMPARE(data.registry.CheckApp(u"/usr/bin/game"), aaCompatibility);
    }

    void GoToNodeOpensDefaultsOrStatistics() {
        WindowFixture data;
        TOptionsForm window(data.OptionsParts());
        window.GoToNode(TOptionsForm::kStatistics);
        QCOMPARE(window.CurrentPage(), int{TOptionsForm::kStatistics});
        QCOMPARE(window.PageList()->currentItem()->text(0), QStringLiteral("Statistics"));
        window.GoToNode(TOptionsForm::kProgramDefaults);
        QCOMPARE(window.PageList()->currentItem()->text(0), QStringLiteral("Program Defaults"));
        // The hot keys page is listed but disabled. Choosing another page from the list moves
        // CurrentPage there.
        QVERIFY(window.PageList()->topLevelItem(TOptionsForm::kHotKeys)->isDisabled());
        window.PageList()->setCurrentItem(window.PageList()->topLevelItem(TOptionsForm::kAdvanced));
        QCOMPARE(window.CurrentPage(), int{TOptionsForm::kAdvanced});
    }

    void DefaultsPageShowsTheOptionsAndItsSamplesFollow() {
        WindowFixture data;
        data.options.PopupFontSize = 12;
        // The stored 10 lies below the range the file keeps, yet the spin box still offers only 16
        // to 250.
        data.options.MinimumPhraseLength = 10;  // below what the file keeps
        data.options.BeepOnReplaceFile = u"/sounds/ding.wav";
        TOptionsForm window(data.OptionsParts());
        TDefaultsForm& page = window.DefaultsPage();
        QCOMPARE(page.FontSizeBox()->value(), 12);
        QCOMPARE(page.PhraseLengthBox()->minimum(), 16);
        QCOMPARE(page.PhraseLengthBox()->maximum(), 250);
        QCOMPARE(page.ReplaceSoundFileBox()->text(), QStringLiteral("/sounds/ding.wav"));
        QVERIFY(!page.ReplaceSoundTestButton()->isEnabled());  // no sound output here

        // A custom colour from the colour dialog reaches the option and the sample.
        data.prompts.colour = QColor(0x12, 0x34, 0x56);
        ColourBox* box = page.SelectedBackgroundColourBox();
        // The last entry of a ColourBox opens the colour dialog. activated is emitted by hand
        // because Qt emits it only for user interaction, not for setCurrentIndex.
        box->setCurrentIndex(box->count() - 1);
        emit box->activated(box->count() - 1);
        // The stored value keeps red in the low byte. RGB 12 34 56 is stored as 0x563412, while
        // the sample's style sheet shows #123456.
        QCOMPARE(window.EditedOptions().PopupBackgroundSelectedColour, 0x563412);
        QVERIFY(page.SelectedSample()->styleSheet().contains(QStringLiteral("#123456")));
        page.FontSizeBox()->setValue(20);
        QCOMPARE(page.UnselectedSample()->font().pointSize(), 20);

        data.prompts.files.push_back(QStringLiteral("/sounds/pop.wav"));
        page.PopupSoundBrowseButton()->click();
        // The browse button takes the next queued file, and that path reaches the edited options
        // at once.
        QCOMPARE(window.EditedOptions().BeepOnPopupFile, u"/sounds/pop.wav");
    }

    void DelayThumbsStoreTenthsOfASecond() {
        WindowFixture data;
        data.options.MinDelay = 250;
        data.options.MaxDelay = 700;
        TOptionsForm window(data.OptionsParts());
        window.resize(900, 620);
        window.show();
        window.GoToNode(TOptionsForm::kProgramDefaults);
        window.PageList()->setCurrentItem(window.PageList()->topLevelItem(TOptionsForm::kAdvanced));
        RangeSlider* slider = window.AdvancedPage().DelaySlider();
        // 250 ms and 700 ms show as thumbs 2 and 7, in tenths of a second rounded down.
        QCOMPARE(slider->Lower(), 2);
        QCOMPARE(slider->Upper(), 7);
        // Drag the upper thumb to 5 with the mouse, then the lower one to 2... it is there.
        QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(slider->PositionOf(7), 12));
        QTest::mouseMove(slider, QPoint(slider->PositionOf(5), 12));
        QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(slider->PositionOf(5), 12));
        // Only the upper thumb was dragged, yet MinDelay now reads 200, not 250: writing the
        // thumbs back stores whole tenths.
        QCOMPARE(window.EditedOptions().MinDelay, 200);
        QCOMPARE(window.EditedOptions().MaxDelay, 500);
        window.AdvancedPage().FuzzySlider()->setValue(3);
        QCOMPARE(window.EditedOptions().FuzzyMatching, 3);
    }

    void ExceptionsPageEditsTheRules() {
        WindowFixture data;
        data.programs.paths = {u"/usr/bin/mail", u"/usr/bin/shell"};
        data.options.DefaultApplicationBehaviour = aaCompatibility;
        TOptionsForm window(data.OptionsParts());
        window.show();
        window.PageList()->setCurrentItem(
            window.PageList()->topLevelItem(TOptionsForm::kExceptions));
        TExceptionsForm& page = window.ExceptionsPage();
        QCOMPARE(page.DefaultBehaviourBox()->currentText(), QStringLiteral("Monitored"));

        data.prompts.files.push_back(QStringLiteral("C:\\Tools\\Editor.exe"));
        page.AddButton()->click();
        // Add offers the program paths known to the fixture, then adds the file the prompt
        // returns. In this test the new row shows Block even though the default behaviour is
        // compatibility.
        QCOMPARE(data.prompts.offered_programs,
                 QStringList({QStringLiteral("/usr/bin/mail"), QStringLiteral("/usr/bin/shell")}));
        QTableWidget* grid = page.Grid();
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("C:\\Tools\\Editor.exe"));
        QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("Block"));
        // The path column cannot be edited, and only the action column has an editor.
        QVERIFY(!(grid->item(0, 0)->flags() & Qt::ItemIsEditable));

        // The action column's drop-down: choose "Compatibility".
        grid->setCurrentCell(0, 1);
        // editItem opens the column's combo box inside the viewport, which is where findChild
        // looks for it.
        grid->editItem(grid->item(0, 1));
        auto* editor = grid->viewport()->findChild<QComboBox*>();
        QVERIFY(editor != nullptr);
        QCOMPARE(editor->itemText(1), QStringLiteral("Compatibility"));
        editor->setCurrentIndex(1);
        emit editor->activated(1);
        // The drop-down's short text is stored as the action, and the cell shows its long text.
        // Calling UpdateForm keeps that text, so the edited rule holds the new action.
        QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("Compatibility Mode"));
        page.UpdateForm();
        QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("Compatibility Mode"));

        page.DefaultBehaviourBox()->setCurrentIndex(1);
        QCOMPARE(window.EditedOptions().DefaultApplicationBehaviour, aaBlock);
        window.Buttons()->button(QDialogButtonBox::Ok)->click();
        // The rule reaches the registry only through OK, together with the default behaviour
        // changed above.
        QCOMPARE(data.registry.CheckApp(u"C:\\Tools\\Editor.exe"), aaCompatibility);
        QCOMPARE(data.options.DefaultApplicationBehaviour, aaBlock);
    }

    void StatisticsPageShowsBoostTotalsAndResets() {
        WindowFixture data;
        // Moving the clock between the two updates files them on different days, which gives the
        // chart two bars. The boost of 55 comes from the later day alone: 25% saved plus 30
        // triggers.
        data.clock.Set(EncodeDateTime(2012, 5, 3, 10));
        data.stats.Update(500, 100, 10);
        data.clock.Set(EncodeDateTime(2012, 5, 4, 10));
        data.stats.Update(1000, 250, 30);
        TOptionsForm window(data.OptionsParts());
        window.GoToNode(TOptionsForm::kStatistics);
        TStatsViewForm& page = window.StatisticsPage();
        QCOMPARE(page.BoostBar()->value(), 55);
        // Used adds the triggers (10 + 30 = 40) and Saved adds the saved keystrokes (100 + 250 =
        // 350).
        QCOMPARE(page.MegaTotal()->text(), QStringLiteral("Used 40 / Saved 350"));
        QCOMPARE(page.Charts()->Series().bars.size(), std::size_t{2});

        // The queued answers drive the confirmation. "No" leaves both days in place, and "yes"
        // empties the list straight away, without waiting for OK, and sets StatisticsReset.
        data.prompts.answers = {false};
        page.ResetButton()->click();
        QCOMPARE(data.prompts.questions.back().text,
                 QStringLiteral("Are you sure you want to reset all your usage statistics?"));
        QCOMPARE(data.stats.GetStatsList().size(), std::size_t{2});
        data.prompts.answers = {true};
        page.ResetButton()->click();
        QVERIFY(data.stats.GetStatsList().empty());
        QVERIFY(window.StatisticsReset());
        QCOMPARE(page.MegaTotal()->text(), QStringLiteral("Used 0 / Saved 0"));
        QVERIFY(page.Charts()->Series().bars.empty());
    }

    void UpdatesPageStoresTheIntervalAndTheServer() {
        WindowFixture data;
        data.options.UpdateCheck = 2;
        TOptionsForm window(data.OptionsParts());
        window.PageList()->setCurrentItem(window.PageList()->topLevelItem(TOptionsForm::kUpdates));
        TUpdateForm& page = window.UpdatesPage();
        QCOMPARE(page.IntervalBox()->currentText(), QStringLiteral("every month"));
        page.IntervalBox()->setCurrentIndex(2);
        // Index 2 of the interval list is stored as UpdateCheck 3. A stored 2 showed as "every
        // month", and UpdateForm shows the new 3 as "every two weeks".
        QCOMPARE(int{window.EditedOptions().UpdateCheck}, 3);
        page.UpdateForm();
        QCOMPARE(page.IntervalBox()->currentText(), QStringLiteral("every two weeks"));
        // The text is typed one key at a time, and the edited options follow the box as it
        // changes.
        QTest::keyClicks(page.ServerBox(), QStringLiteral("updates.example.org"));
        QCOMPARE(window.EditedOptions().UpdateServer, u"updates.example.org");

        // A stored value without entry leaves the list where it was.
        data.options.UpdateCheck = 5;
        TOptionsForm other(data.OptionsParts());
        QCOMPARE(other.UpdatesPage().IntervalBox()->currentIndex(), 0);
    }

    void CheckNowWithoutAServerFetchesNothing() {
        WindowFixture data;
        TOptionsForm window(data.OptionsParts());
        TUpdateForm& page = window.UpdatesPage();
        // With no server set, Check Now only tells the user so. The checker stays idle, the button
        // stays enabled, and nothing is written into the fixture's folder.
        page.CheckNowButton()->click();
        QCOMPARE(data.prompts.Told(), QStringList{ToQString(kNoUpdateServerMessage)});
        QVERIFY(!page.Checker().Busy());
        QVERIFY(page.CheckNowButton()->isEnabled());
        QVERIFY(testing::FolderContent(data.folder.Path()).empty());
    }

    void TheLogFileDescribesTheSetUpOnly() {
        WindowFixture data;
        // An item is filed here only so the test can show that none of its name or trigger ends up
        // in the log.
        data.File(ikReplacement, u"Secret signature", u"sigx");
        data.options.MinDelay = 200;
        data.options.MaxDelay = 500;
        TOptionsForm window(data.OptionsParts());
        const auto log = data.folder / "Vorlin.log";
        data.prompts.files.push_back(ToQString(log.u16string()));
        window.AdvancedPage().CreateLogButton()->click();
        // The save dialog is asked with a filter for log files, and a written log is reported with
        // an information prompt. The lines are separated by CR LF.
        QCOMPARE(data.prompts.filters.back(), QStringLiteral("Log files (*.log)"));
        QCOMPARE(data.prompts.told.back().icon, UserPrompts::Icon::Information);
        const std::string text = testing::ReadBytes(log);
        QVERIFY(text.starts_with("Build: 1.3.5.118\r\nDate: 2012-05-04\r\nLocale: English\r\n"));
        QVERIFY(text.find("Typing Delay: 200 to 500 ms\r\n") != std::string::npos);
        QVERIFY(text.find("Secret") == std::string::npos);
        QVERIFY(text.find("sigx") == std::string::npos);

        // A path inside a folder that does not exist makes the write fail, and the user sees the
        // error text with an error icon.
        data.prompts.files.push_back(
            ToQString((data.folder / "no such folder" / "Vorlin.log").u16string()));
        window.AdvancedPage().CreateLogButton()->click();
        QCOMPARE(data.prompts.told.back().icon, UserPrompts::Icon::Error);
        QCOMPARE(data.prompts.told.back().text,
                 QStringLiteral("Unable to create the log file. \r\n\r\nPlease make sure you have "
                                "selected a folder which is writable."));
    }

    void ReIndexingFilesItemsUnderTheirTriggers() {
        WindowFixture data;
        auto item = std::make_unique<TItem>(data.clock.Now());
        item->pName = u"Reply";
        item->pMnemonic = u"brb";
        // The key is set to a number that does not match the trigger. Re-keying must compute the
        // key again from "brb" so the lookup by trigger finds the item.
        item->pKey = 4711;
        TItem* stale = data.registry.AddReplacement(std::move(item));
        TOptionsForm window(data.OptionsParts());
        window.AdvancedPage().ReKeyButton()->click();
        QCOMPARE(stale->pKey, TextKey(u"brb"));
        // The same TItem object is found again, so the pointer stays valid after re-keying. The
        // progress bar ends full.
        QCOMPARE(data.registry.IsReplacement(u"brb"), stale);
        QVERIFY(window.ItemsReKeyed());
        QCOMPARE(window.AdvancedPage().ReKeyProgress()->value(),
                 window.AdvancedPage().ReKeyProgress()->maximum());
    }
};

}  // namespace
}  // namespace vorlin

// QTEST_MAIN builds the QApplication and runs each private slot as a test. The .moc include
// carries the meta-object code for this Q_OBJECT class.
QTEST_MAIN(vorlin::OptionsWindowTest)
#include "options_window_test.moc"
