#pragma once

#include <QMenu>
#include <QObject>

#include <memory>

namespace vorlin {

// The icon in the notification area with its menu: "Show", "Active" (checked at start; it
// switches all expansion on and off) and "Exit". A left click shows the main window. Where
// the desktop has no notification area the program runs without it. On Windows the icon
// reports to the program's application window with its own message, as the system's
// programs have always done; elsewhere Qt's tray icon serves.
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
    // A left click, "Show", or (on Windows) a second start of the program.
    void ShowRequested();

  private:
    // The menu, the same everywhere; the icon is the platform's (tray_icon_*.cpp).
    void BuildMenu();

    struct Icon;
    QMenu menu_;
    QAction* show_ = nullptr;
    QAction* active_ = nullptr;
    QAction* exit_ = nullptr;
    std::unique_ptr<Icon> icon_;
};

}  // namespace vorlin
