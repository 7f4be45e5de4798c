#pragma once

#include <QFont>
#include <QWidget>

#include "platform/ports.h"

namespace vorlin {

// The completion popup's window: frameless, above every other window, without a task-bar
// entry, and never given the keyboard focus (it shows without activation and refuses the
// focus), so the application keeps its caret. It draws the painting plan of the popup model
// in the font of the options, inside a one-pixel frame. A click on an entry reports the
// entry's line.
class PopupWindow final : public QWidget, public PopupView {
    Q_OBJECT

  public:
    PopupWindow();

    void UseFont(std::u16string_view family, int point_size) override;
    int TextWidth(std::u16string_view text) override;
    int FontHeight() override;
    // (left, top) is the frame's corner; a client height of 0 or less hides the window.
    void Place(int left, int top, int client_width, int client_height) override;
    void Repaint(const PopupPainting& painting) override;

    const PopupPainting& Painting() const { return painting_; }

  signals:
    // A mouse press at this height in client coordinates.
    void ClickedAt(int y);
    // The popup opened or closed.
    void ShownChanged(bool shown);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    static constexpr int kFrame = 1;

    QFont font_;
    PopupPainting painting_;
};

}  // namespace vorlin
