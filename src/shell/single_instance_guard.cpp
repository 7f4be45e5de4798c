/*
 * Keeps one running instance per user and display. A lock file in the runtime folder decides which
 * instance runs, and the winner listens on a local socket beside it. A later start fails to take
 * the lock, connects to that socket and sends a show request, which the running instance turns
 * into ShowRequested.
 */
#include "shell/single_instance_guard.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace vorlin {

namespace {

constexpr char kShowRequest[] = "show\n";

// Falls back to the temporary folder when the platform reports no runtime location, and creates
// the folder if it is missing.
QString RuntimeFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) {
        folder = QDir::tempPath();
    }
    QDir().mkpath(folder);
    return folder;
}

}  // namespace

QString SingleInstanceName() {
    QString display = qEnvironmentVariable("DISPLAY");
    // DISPLAY ":0" becomes "_0", giving "vorlin-_0"; with DISPLAY unset the name is
    // "vorlin-console".
    display.replace(QLatin1Char(':'), QLatin1Char('_')).replace(QLatin1Char('/'), QLatin1Char('_'));
    return QStringLiteral("vorlin-") + (display.isEmpty() ? QStringLiteral("console") : display);
}

SingleInstanceGuard::SingleInstanceGuard(const QString& name)
    : socket_name_(RuntimeFolder() + QLatin1Char('/') + name + QStringLiteral(".socket")),
      lock_(RuntimeFolder() + QLatin1Char('/') + name + QStringLiteral(".lock")) {
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                // Each chunk of received data is checked for the word "show".
                if (socket->readAll().contains("show")) {
                    emit ShowRequested();
                }
            });
            // A client socket is deleted once its sender disconnects.
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

SingleInstanceGuard::~SingleInstanceGuard() {
    server_.close();
}

bool SingleInstanceGuard::TakeFirstPlace() {
    // A lock left by an instance that died is taken over.
    lock_.setStaleLockTime(0);
    if (!lock_.tryLock(0)) {
        return false;
    }
    // The old socket file of an instance that died is removed so listen can bind the name;
    // UserAccessOption limits connections to the same user.
    QLocalServer::removeServer(socket_name_);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    server_.listen(socket_name_);
    return true;
}

bool SingleInstanceGuard::AskRunningInstanceToShow() {
    // The running instance may be starting too and not listen yet.
    QElapsedTimer waited;
    waited.start();
    // Retries for up to five seconds: each attempt waits up to 500 ms to connect, then sleeps 100
    // ms. The result is true only if the request was written within one second.
    while (waited.elapsed() < 5000) {
        QLocalSocket socket;
        socket.connectToServer(socket_name_);
        if (socket.waitForConnected(500)) {
            socket.write(kShowRequest);
            const bool written = socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            return written;
        }
        QThread::msleep(100);
    }
    return false;
}

}  // namespace vorlin
