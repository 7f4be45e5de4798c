// Screenshots of every page of the options window, the clean-up window and the word import
// window with sample data, saved into the folder given as the only argument.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include <cmath>

#include "ui/views/clean_up_window.h"
#include "ui/views/filter_row.h"
#include "ui/views/word_import_window.h"
#include "ui/window_fixture.h"

namespace {

// Shows the widget, waits until it is exposed plus 150 ms more for painting, then saves a grab. It
// returns false if either step fails.
bool Save(QWidget& widget, const QString& folder, const QString& name) {
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget)) {
        return false;
    }
    QTest::qWait(150);
    return widget.grab().save(folder + QLatin1Char('/') + name);
}

// Days of use over the given number of days, with a weekly rhythm and a slow rise.
void FillStatistics(vorlin::testing::WindowFixture& data, int days) {
    // The first day is chosen so that the last of the days falls on 4 May 2012. Adding an int to a
    // TDateTime moves it by whole days.
    const vorlin::TDateTime first = vorlin::EncodeDateTime(2012, 5, 4) - days + 1;
    for (int day = 0; day < days; ++day) {
        auto stat = std::make_unique<vorlin::TStat>(first + day);
        // Weekends come from the day's index, not the calendar: five days out of every seven count
        // fully, and the other two count at 0.3.
        const double weekday = (day % 7) < 5 ? 1.0 : 0.3;
        // The rise grows from 1 towards 2 across the period. For example, day 12 of 24 gives 1.5.
        const double rise = 1.0 + day / static_cast<double>(days);
        // On day 0, sin(0) is 0, so 4000 × 1.0 × 1.0 gives 4000 typed keystrokes. The saved share
        // below is then 0.15 + 0.05 × cos(0) = 20%, which is 800, and the triggers are 60.
        stat->KeyStrokesMade = static_cast<int>(4000 * weekday * rise + 300 * std::sin(day));
        stat->KeyStrokesSaved =
            static_cast<int>(stat->KeyStrokesMade * (0.15 + 0.05 * std::cos(day)));
        stat->Triggers = static_cast<int>(60 * weekday * rise);
        data.stats.Add(std::move(stat));
    }
}

}  // namespace

int main(int argc, char** argv) {
    using namespace vorlin;
    QApplication application(argc, argv);
    if (argc != 2) {
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    bool saved = true;

    testing::WindowFixture data;
    data.options.PopupFont = u"DejaVu Sans";
    data.options.PopupFontSize = 11;
    data.options.PopupBackgroundSelectedColour = 0x00FFFF;
    data.options.MinDelay = 200;
    data.options.MaxDelay = 500;
    data.options.FuzzyMatching = 2;
    data.options.UpdateServer = u"updates.example.org";
    data.options.LastUpdate = EncodeDateTime(2012, 4, 20);
    // One rule for each action, so the exceptions page shows all three.
    data.registry.AddApp(u"/usr/bin/gnome-terminal", aaBlock);
    data.registry.AddApp(u"/usr/lib/firefox/firefox", aaCompatibility);
    data.registry.AddApp(u"/opt/games/solitaire", aaAllow);
    FillStatistics(data, 24);

    {
        TOptionsForm window(data.OptionsParts());
        // A null entry skips the page at that index, and the loop then takes no screenshot of it.
        // The loop's limit of 6 matches the six entries.
        const char* const names[] = {"options-program-defaults.png", nullptr,
                                     "options-exceptions.png",       "options-statistics.png",
                                     "options-updates.png",          "options-advanced.png"};
        for (int page = 0; page < 6; ++page) {
            if (names[page] == nullptr) {
                continue;
            }
            // Picking a top-level item in the page list switches the window to that page before it
            // is grabbed.
            window.PageList()->setCurrentItem(window.PageList()->topLevelItem(page));
            saved &= Save(window, folder, QString::fromLatin1(names[page]));
        }
    }
    {
        // Three years of days: the charts add them up by week.
        testing::WindowFixture years;
        // About 1095 days of data, enough for the charts to group the days by week.
        FillStatistics(years, 3 * 365);
        TOptionsForm window(years.OptionsParts());
        window.GoToNode(TOptionsForm::kStatistics);
        saved &= Save(window, folder, QStringLiteral("options-statistics-three-years.png"));
    }
    {
        data.File(ikReplacement, u"Reply", u"brb");
        // Two of the filed items are blocked, so the clean-up filters have both blocked and
        // unblocked items to tell apart.
        data.File(ikReplacement, u"Old greeting", u"og", isBlocked);
        data.File(ikCompletion, u"important", u"important", isBlocked);
        data.File(ikCompletion, u"tremendous", u"tremendous");
        data.File(ikRun, u"Notepad", u"np");
        data.File(ikCalculator, u"Calculator", u"calc");
        TCleanUpForm window(data.registry, data.io, data.clock, data.prompts);
        window.Filters()[0]->FieldList()->setCurrentIndex(3);
        window.Filters()[0]->ComparisonList()->setCurrentIndex(0);
        window.Filters()[0]->ValueList()->setCurrentIndex(1);
        // AddFilterRow appends a row, which is then reached as the next index of Filters().
        window.AddFilterRow();
        window.Filters()[1]->FieldList()->setCurrentIndex(0);
        window.Filters()[1]->ComparisonList()->setCurrentIndex(2);
        window.Filters()[1]->TextBox()->setText(QStringLiteral("re"));
        window.AddFilterRow();
        window.Filters()[2]->FieldList()->setCurrentIndex(4);
        window.Filters()[2]->ComparisonList()->setCurrentIndex(0);
        window.ApplyFilter();
        // ApplyFilter fills the result list. Ticking its first entry shows a row picked for
        // clean-up in the screenshot.
        window.ResultList()->item(0)->setCheckState(Qt::Checked);
        saved &= Save(window, folder, QStringLiteral("clean-up.png"));
    }
    {
        TImportForm window(data.registry, data.options, data.clock, data.prompts);
        window.show();
        window.TextArea()->setPlainText(QStringLiteral(
            "The important thing is that important words come back, because important ideas "
            "are important, because they matter, and because reasons matter.\n\nTremendous "
            "volumes of tremendous prose yield tremendous lists of frequently used words."));
        window.WordFrequencyBox()->setValue(2);
        // The import runs in the background. The event loop is kept turning in 20 ms waits until
        // Busy() reports it has finished, so the grabbed window shows the word list.
        window.Begin();
        while (window.Busy()) {
            QTest::qWait(20);
        }
        window.PrependBox()->setText(QStringLiteral("x"));
        saved &= Save(window, folder, QStringLiteral("word-import.png"));
    }
    // Exits with 0 only if every screenshot was saved.
    return saved ? 0 : 1;
}
