// A small Qt Widgets program with a tray icon that proves the Windows Qt build: it shows a
// window with a line edit and a tray icon with a menu, and when the tray menu's "Exit" is
// chosen it writes what it saw to a report file, saves a picture of its window and ends.
//
//   vorlin_qt_smoke [--report FILE] [--screenshot FILE.png] [Qt options]

#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace {

QIcon TrayIcon() {
    QPixmap pixmap(32, 32);
    pixmap.fill(QColor(0x20, 0x60, 0xa0));
    QPainter painter(&pixmap);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(22);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("V"));
    return QIcon(pixmap);
}

QString YesNo(bool value) {
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

class SmokeWindow : public QMainWindow {
  public:
    SmokeWindow(QString report_path, QString screenshot_path)
        : report_path_(std::move(report_path)),
          screenshot_path_(std::move(screenshot_path)),
          tray_(TrayIcon()) {
        setWindowTitle(QStringLiteral("Vorlin Qt smoke"));
        auto* central = new QWidget(this);
        auto* layout = new QVBoxLayout(central);
        layout->addWidget(new QLabel(
            QStringLiteral("Qt %1, version %2").arg(qVersion(), QApplication::applicationVersion()),
            central));
        editor_ = new QLineEdit(central);
        layout->addWidget(editor_);
        setCentralWidget(central);
        resize(360, 120);

        // The title names the menu's window for the test, which picks "Exit" with the mouse.
        tray_menu_.setWindowTitle(QStringLiteral("Vorlin Qt smoke menu"));
        tray_menu_.addAction(QStringLiteral("Show"), this, [this] { showNormal(); });
        tray_menu_.addAction(QStringLiteral("Exit"), this, [this] { Finish(); });
        tray_.setContextMenu(&tray_menu_);
        tray_.setToolTip(QStringLiteral("Vorlin Qt smoke"));
        tray_.show();
    }

    void Finish() {
        if (!screenshot_path_.isEmpty()) {
            grab().save(screenshot_path_);
        }
        if (!report_path_.isEmpty()) {
            QFile file(report_path_);
            if (file.open(QIODevice::WriteOnly)) {
                QTextStream out(&file);
                out << "platform: " << QGuiApplication::platformName() << '\n'
                    << "style: " << style()->name() << '\n'
                    << "application version: " << QApplication::applicationVersion() << '\n'
                    << "window shown: " << YesNo(isVisible()) << '\n'
                    << "tray available: " << YesNo(QSystemTrayIcon::isSystemTrayAvailable()) << '\n'
                    << "tray visible: " << YesNo(tray_.isVisible()) << '\n'
                    << "typed: " << editor_->text() << '\n';
            }
        }
        tray_.hide();
        QApplication::quit();
    }

  private:
    QString report_path_;
    QString screenshot_path_;
    QLineEdit* editor_ = nullptr;
    QMenu tray_menu_;
    QSystemTrayIcon tray_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // A tray program keeps running when its window closes.
    QApplication::setQuitOnLastWindowClosed(false);

    QCommandLineParser parser;
    const QCommandLineOption report({QStringLiteral("report")},
                                    QStringLiteral("Write what the program saw to FILE."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption screenshot({QStringLiteral("screenshot")},
                                        QStringLiteral("Save a picture of the window to FILE."),
                                        QStringLiteral("FILE"));
    parser.addOptions({report, screenshot});
    parser.process(application);

    SmokeWindow window(parser.value(report), parser.value(screenshot));
    window.show();
    return QApplication::exec();
}
