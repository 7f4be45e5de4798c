#pragma once

#include <QWidget>

#include "ui/rules/status_figures.h"

namespace vorlin {

// A round dial with a needle over a three-quarter scale, the scale's ends written under it
// and a caption in the middle; one of the three usage dials of the main window.
class GaugeDial final : public QWidget {
    Q_OBJECT

  public:
    explicit GaugeDial(QString title, QWidget* parent = nullptr);

    void Show(const DialFigures& figures);
    const DialFigures& Figures() const { return figures_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString title_;
    DialFigures figures_;
};

}  // namespace vorlin
