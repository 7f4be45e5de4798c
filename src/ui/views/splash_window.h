#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace vorlin {

// The window shown while the program loads: borderless and centred on the screen, with the
// product name, the version, "Loading ..." and a progress bar from 0 to 100.
class SplashWindow final : public QWidget {
    Q_OBJECT

  public:
    explicit SplashWindow(const QString& version);

    // Moves the bar and paints the window at once (the event loop does not run yet).
    void SetProgress(int percent);
    int Progress() const;

  private:
    QProgressBar* progress_ = nullptr;
};

}  // namespace vorlin
