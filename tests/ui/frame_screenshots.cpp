// Screenshots of the main window's frame, the splash window and the completion popup with
// sample figures, saved into the folder given as the only argument.
#include <QApplication>
#include <QDir>
#include <QTest>

#include "engine/popup_form.h"
#include "text/clock.h"
#include "text/date_time.h"
#include "ui/views/main_window.h"
#include "ui/views/popup_window.h"
#include "ui/views/splash_window.h"

namespace {

// Shows the widget, waits until the window system reports it exposed, then waits a further 100 ms
// so pending paints are done before grab(). It returns false when exposure times out or the PNG
// cannot be written.
bool Save(QWidget& widget, const QString& folder, const QString& name) {
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget)) {
        return false;
    }
    QTest::qWait(100);
    return widget.grab().save(folder + QLatin1Char('/') + name);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace vorlin;
    QApplication application(argc, argv);
    // Exactly one argument, the output folder, is taken; anything else exits with 2 before any
    // window is made, which keeps it apart from 1, the result when a save failed.
    if (argc != 2) {
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    bool saved = true;

    TOptions options;
    // The clock is set by hand, so the stats and status texts depend on no real time.
    ManualClock clock(EncodeDateTime(2012, 5, 4, 10));
    TStats stats(clock);
    stats.Update(5230, 1210, 142);
    stats.UpdateLeastMostLast(3);
    stats.UpdateLeastMostLast(17);
    TMainForm window(options, stats, LocaleSettings{});
    window.ApplyCaptions(TTexts());
    window.RefreshStatus(57);
    window.ShowItemUsage(QStringLiteral("Used 3 / Last 2012-05-04 13:20:07"));
    window.resize(900, 600);
    saved &= Save(window, folder, QStringLiteral("main-window-frame.png"));

    SplashWindow splash(QStringLiteral("0.1.0.0"));
    splash.SetProgress(75);
    saved &= Save(splash, folder, QStringLiteral("splash.png"));

    PopupWindow popup_window;
    TPopupForm popup(popup_window);
    popup.UpdateColours(options);
    popup.UpdateFont(options);
    popup.Clear();
    for (const char16_t* entry : {u"wonderful", u"wondering", u"wonderland", u"wondrous"}) {
        popup.Add(entry, false);
    }
    // The second entry, "wondering", is drawn as selected.
    popup.SetSelected(1);
    // The popup is opened and repainted before the grab, so the list is drawn with its colours,
    // font and selection.
    popup.Open(200, 200);
    popup.Repaint();
    saved &= Save(popup_window, folder, QStringLiteral("popup.png"));
    // The results are collected with &= so all three screenshots are still attempted after one
    // fails.
    return saved ? 0 : 1;
}
