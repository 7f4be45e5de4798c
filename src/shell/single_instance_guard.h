#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>

#include <memory>

namespace vorlin {

// Only one Vorlin runs per user and display. The first instance holds a lock file in the
// user's runtime folder and listens on a local socket beside it; a second start finds the
// lock taken, asks the running instance through the socket to show its main window, and
// ends.
class SingleInstanceGuard final : public QObject {
    Q_OBJECT

  public:
    // `name` tells instances apart that may run side by side (the display, for instance).
    explicit SingleInstanceGuard(const QString& name);
    ~SingleInstanceGuard() override;

    // True for the first instance, which now listens for later starts.
    bool TakeFirstPlace();
    // From a later start: asks the running instance to show itself; false when it could not
    // be reached within a few seconds.
    bool AskRunningInstanceToShow();

  signals:
    void ShowRequested();

  private:
    QString socket_name_;
    QLockFile lock_;
    QLocalServer server_;
};

// The name for this user's instances on the current display.
QString SingleInstanceName();

}  // namespace vorlin
