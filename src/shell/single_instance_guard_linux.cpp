#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>

#include "shell/single_instance_guard.h"

namespace vorlin {

namespace {

constexpr char kShowRequest[] = "show\n";

QString RuntimeFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) {
        folder = QDir::tempPath();
    }
    QDir().mkpath(folder);
    return folder;
}

// The name for this user's instances on the current display.
QString InstanceName() {
    QString display = qEnvironmentVariable("DISPLAY");
    display.replace(QLatin1Char(':'), QLatin1Char('_')).replace(QLatin1Char('/'), QLatin1Char('_'));
    return QStringLiteral("vorlin-") + (display.isEmpty() ? QStringLiteral("console") : display);
}

}  // namespace

struct SingleInstanceGuard::Place {
    QString socket_name =
        RuntimeFolder() + QLatin1Char('/') + InstanceName() + QStringLiteral(".socket");
    QLockFile lock{RuntimeFolder() + QLatin1Char('/') + InstanceName() + QStringLiteral(".lock")};
    QLocalServer server;
};

SingleInstanceGuard::SingleInstanceGuard() : place_(std::make_unique<Place>()) {
    QLocalServer& server = place_->server;
    connect(&server, &QLocalServer::newConnection, this, [this, &server] {
        while (QLocalSocket* socket = server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().contains("show")) {
                    emit ShowRequested();
                }
            });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

SingleInstanceGuard::~SingleInstanceGuard() {
    place_->server.close();
}

bool SingleInstanceGuard::TakeFirstPlace() {
    // A lock left by an instance that died is taken over.
    place_->lock.setStaleLockTime(0);
    if (!place_->lock.tryLock(0)) {
        return false;
    }
    QLocalServer::removeServer(place_->socket_name);
    place_->server.setSocketOptions(QLocalServer::UserAccessOption);
    place_->server.listen(place_->socket_name);
    return true;
}

bool SingleInstanceGuard::AskRunningInstanceToShow() {
    // The running instance may be starting too and not listen yet.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 5000) {
        QLocalSocket socket;
        socket.connectToServer(place_->socket_name);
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
