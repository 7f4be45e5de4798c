#pragma once

#include <QWidget>

namespace vorlin {

// A scale with two thumbs, for a lower and an upper bound: the left thumb never passes the
// right one. Dragged with the mouse, or moved with the arrow keys (Shift moves the upper
// thumb).
class RangeSlider final : public QWidget {
    Q_OBJECT

  public:
    RangeSlider(int minimum, int maximum, QWidget* parent = nullptr);

    int Lower() const { return lower_; }
    int Upper() const { return upper_; }
    // Places both thumbs without telling anyone; the values are put in order and on the
    // scale.
    void SetValues(int lower, int upper);

    // Where a value's thumb is drawn, in the widget's coordinates (for tests and painting).
    int PositionOf(int value) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    // A thumb was moved by the user.
    void ValuesChanged(int lower, int upper);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    enum class Thumb { None, Lower, Upper };
    int ValueAt(int x) const;
    void MoveThumb(Thumb thumb, int value);

    int minimum_;
    int maximum_;
    int lower_;
    int upper_;
    Thumb dragged_ = Thumb::None;
};

}  // namespace vorlin
