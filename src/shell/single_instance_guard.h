#pragma once

#include <QObject>

#include <memory>

namespace vorlin {

// Only one Vorlin runs at a time. On Windows one runs per logon: the running instance holds
// the named semaphore "ImmzccTkltqb7915", and a second start sends the running one's
// application window WM_SYSCOMMAND with SC_RESTORE (the tray icon's window answers it). On
// Linux one runs per user and display: the first instance holds a lock file in the user's
// runtime folder and listens on a local socket beside it, through which a second start asks
// it to show its main window. Either way the second start then ends.
class SingleInstanceGuard final : public QObject {
    Q_OBJECT

  public:
    SingleInstanceGuard();
    ~SingleInstanceGuard() override;

    // True for the first instance, which from now on hears later starts.
    bool TakeFirstPlace();
    // From a later start: asks the running instance to show itself; false when it could not
    // be reached within a few seconds.
    bool AskRunningInstanceToShow();

  signals:
    // A later start asked (Linux; on Windows the tray icon's window hears it).
    void ShowRequested();

  private:
    struct Place;
    std::unique_ptr<Place> place_;
};

}  // namespace vorlin
