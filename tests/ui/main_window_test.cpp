// The main window's frame, through the real widgets.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include "text/clock.h"
#include "text/date_time.h"
#include "ui/views/gauge_dial.h"
#include "ui/views/main_window.h"

namespace vorlin {
namespace {

class MainWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // ApplyCaptions is called twice on one window. TTexts(true) gives these entries the text
    // "xxx", and the second call with TTexts() must put the real captions back, so the method
    // replaces whatever captions are already shown.
    void CaptionsComeFromTheTable() {
        TOptions options;
        ManualClock clock(EncodeDateTime(2012, 5, 4, 10));
        TStats stats(clock);
        TMainForm window(options, stats, LocaleSettings{});
        window.ApplyCaptions(TTexts(true));
        QCOMPARE(window.ExitAction()->text(), QStringLiteral("xxx"));
        QCOMPARE(window.CleanUpAction()->text(), QStringLiteral("xxx ..."));
        window.ApplyCaptions(TTexts());
        QCOMPARE(window.ExitAction()->text(), QStringLiteral("E&xit"));
        QCOMPARE(window.OrganiseAction()->text(), QStringLiteral("Organise ..."));
        QCOMPARE(window.NewAction()->toolTip(),
                 QStringLiteral("Click here to create a new action"));
    }

    void TheGaugesEntryShowsHidesAndStoresTheDials() {
        TOptions options;
        options.ShowGauges = true;
        ManualClock clock(EncodeDateTime(2012, 5, 4, 10));
        TStats stats(clock);
        TMainForm window(options, stats, LocaleSettings{});
        // The window has to be shown first, because isVisible() stays false for every child of a
        // window that was never shown.
        window.show();
        QVERIFY(window.Dial(0)->isVisible());
        // The gauges action writes straight into the TOptions the window was built with, which is
        // why the flag is read from options and not from the window. One trigger clears the flag
        // and hides dial 0, and the next sets the flag again.
        window.GaugesAction()->trigger();
        QVERIFY(!options.ShowGauges);
        QVERIFY(!window.Dial(0)->isVisible());
        window.GaugesAction()->trigger();
        QVERIFY(options.ShowGauges);
    }

    void TheStatusRefreshFillsPanelsAndDials() {
        TOptions options;
        ManualClock clock(EncodeDateTime(2012, 5, 4, 10));
        TStats stats(clock);
        stats.Update(300, 30, 150);
        TMainForm window(options, stats, LocaleSettings{});
        // The 17 passed in is what panel 3 shows as "17 Items". Panel 0's percentage comes from
        // the Update above: 30 saved of 300 typed is 10.00%.
        window.RefreshStatus(17);
        QCOMPARE(window.StatusPanel(0)->text(), QStringLiteral("Typed 300 Saved 30 (10.00%)"));
        QCOMPARE(window.StatusPanel(3)->text(), QStringLiteral("17 Items"));
        QCOMPARE(window.Dial(1)->Figures().minimum, 100);
        QCOMPARE(window.Dial(1)->Figures().maximum, 200);
    }

    void ClosingHidesOrEndsAsTheOptionsSay() {
        ManualClock clock(EncodeDateTime(2012, 5, 4, 10));
        TStats stats(clock);
        // One TStats serves both rounds. With MinimizeToTray set, closing only hides the window
        // and emits no ExitRequested. Without it, closing emits ExitRequested once and the window
        // stays visible, so ending the program is left to whoever receives the signal.
        for (const bool to_tray : {true, false}) {
            TOptions options;
            options.MinimizeToTray = to_tray;
            TMainForm window(options, stats, LocaleSettings{});
            QSignalSpy exit(&window, &TMainForm::ExitRequested);
            window.show();
            window.close();
            QCOMPARE(exit.count(), to_tray ? 0 : 1);
            QCOMPARE(window.isVisible(), !to_tray);
        }
    }
};

}  // namespace
}  // namespace vorlin

// QTEST_MAIN builds the QApplication and runs each private slot as one test. The .moc include
// below carries the meta-object code that Q_OBJECT needs for a class declared in a .cpp file.
QTEST_MAIN(vorlin::MainWindowTest)
#include "main_window_test.moc"
