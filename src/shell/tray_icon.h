#pragma once

#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>

namespace vorlin {

// The icon in the notification area with its menu: "Show", "Active" (checked at start; it
// switches all expansion on and off) and "Exit". A left click shows the main window. Where
// the desktop has no notification area the program runs without it.
class TrayIcon final : public QObject {
    Q_OBJECT

  public:
    explicit TrayIcon(QObject* parent = nullptr);
    ~TrayIcon() override;

    void Add();
    void Remove();
    bool Available() const;
    void Notify(const QString& title, const QString& text);

    QAction* ShowAction() const { return show_; }
    QAction* ActiveAction() const { return active_; }
    QAction* ExitAction() const { return exit_; }

  signals:
    void ShowRequested();

  private:
    QMenu menu_;
    QSystemTrayIcon icon_;
    QAction* show_ = nullptr;
    QAction* active_ = nullptr;
    QAction* exit_ = nullptr;
};

}  // namespace vorlin
