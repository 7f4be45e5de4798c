// The completion popup's window, through the real widget.
#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include "engine/popup_form.h"
#include "persist/options.h"
#include "ui/views/popup_window.h"
#include "ui/views/qt_text.h"

namespace vorlin {
namespace {

class PopupWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // Three settings are checked, because each keeps focus off the window in a different way: the
    // window flag, the attribute that shows the window without activating it, and the widget's
    // focus policy.
    void NeverTakesTheFocus() {
        PopupWindow window;
        QVERIFY(window.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
        QVERIFY(window.testAttribute(Qt::WA_ShowWithoutActivating));
        QCOMPARE(window.focusPolicy(), Qt::NoFocus);
    }

    void OpensAndClosesWithTheModelAndDrawsItsPlan() {
        PopupWindow window;
        // The form is built on the window and drives it. The spy counts ShownChanged, which the
        // checks below show fires once on Open and once more on Close.
        TPopupForm popup(window);
        QSignalSpy shown(&window, &PopupWindow::ShownChanged);
        popup.Clear();
        popup.Add(u"wonderful", false);
        popup.Add(u"wondering", false);
        popup.SetSelected(1);
        popup.Open(100, 120);
        popup.Repaint();
        QVERIFY(window.isVisible());
        QCOMPARE(shown.count(), 1);
        QCOMPARE(window.geometry().topLeft(), QPoint(100, 120));
        // The window is two pixels wider than the form's client area. The pixel probes below add 1
        // to each coordinate to step past this frame.
        QCOMPARE(window.width(), popup.ClientWidth() + 2);

        const QImage image = window.grab().toImage();
        // Inside the frame: the background, the selected line's own background.
        const PopupPainting& plan = window.Painting();
        // The probe is taken one pixel left of the background area's right edge, on row 2, so it
        // lands inside the background and not on its border.
        QCOMPARE(image.pixelColor(plan.background.area.right - 1, 2),
                 FromWindowsColour(popup.Colours().BackColour));
        // Entry 1 was added last and is the one selected, so its text is the plan's last. The
        // probe adds 1 for the frame and 1 more to land inside the line's highlighted background.
        const PopupText& selected = plan.texts.back();
        QCOMPARE(image.pixelColor(selected.x + 1 + 1, selected.y + 1 + 1),
                 FromWindowsColour(popup.Colours().SelectedBackColour));

        popup.Close();
        QVERIFY(!window.isVisible());
        QCOMPARE(shown.count(), 2);
    }

    void AClickReportsTheLineAndTheModelFindsTheEntry() {
        PopupWindow window;
        TPopupForm popup(window);
        popup.Clear();
        popup.Add(u"first", false);
        popup.Add(u"second", false);
        popup.Open(0, 0);
        QSignalSpy clicked(&window, &PopupWindow::ClickedAt);
        // The y is the last text's top, plus 1 for the frame and 2 more so the click lands inside
        // the second line and not on its edge.
        const int second_line = popup.Painting().texts.back().y + 1 + 2;
        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(30, second_line));
        QCOMPARE(clicked.count(), 1);
        // The signal's first argument, read as an int, is the position the window reports. EntryAt
        // maps it back to index 1, which is "second".
        QCOMPARE(popup.EntryAt(clicked.first().first().toInt()), 1);
    }

    void TakesTheOptionsFont() {
        PopupWindow window;
        TPopupForm popup(window);
        TOptions options;
        options.PopupFontSize = 20;
        popup.UpdateFont(options);
        // Only the order of the two heights is checked, not exact pixel values, since the rendered
        // height depends on the platform's fonts.
        QVERIFY(popup.FontHeight() >= 20);
        TOptions small;
        small.PopupFontSize = 7;
        popup.UpdateFont(small);
        QVERIFY(popup.FontHeight() < 20);
    }
};

}  // namespace
}  // namespace vorlin

// QTEST_MAIN creates the QApplication that the widgets need and runs each private slot as a test.
QTEST_MAIN(vorlin::PopupWindowTest)
#include "popup_window_test.moc"
