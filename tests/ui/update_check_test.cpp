// The update check against a small HTTP server on 127.0.0.1 that the test runs: a newer
// build, the same build, error answers, garbage, a server that is gone, a redirect loop and
// cut connections. Nothing may be written when a download fails.
#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <map>

#include "ui/rules/update_rules.h"
#include "ui/views/qt_text.h"
#include "ui/views/update_checker.h"
#include "ui/window_fixture.h"

namespace vorlin {
namespace {

using Outcome = UpdateChecker::Outcome;
using testing::WindowFixture;

// Answers each path with bytes given whole (status line, headers and body as they go out).
// A response may stop part way and close, or stop and keep the connection open.
class LocalHttpServer final : public QObject {
  public:
    // Close disconnects after the bytes are written. Stall leaves the socket open, so the client
    // keeps waiting for bytes that never come.
    enum class End { Close, Stall };
    struct Response {
        QByteArray bytes;
        End end = End::Close;
    };

    // With no port given, listen takes any free port on the loopback address. Several connections
    // may be queued, so the loop takes all of them. Each readyRead handler uses its socket as
    // context, so the handler goes away with that socket.
    LocalHttpServer() {
        server_.listen(QHostAddress::LocalHost);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Answer(socket); });
            }
        });
    }

    QString Address() const {
        // The port is read after listening, so the address points at the port actually bound.
        return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
    }
    // Only the listening socket closes; Address still gives the old URL, and connections to it are
    // refused.
    void Stop() { server_.close(); }

    // A complete response: the Content-Length matches the body exactly, and Connection: close
    // tells the client the connection ends after the body.
    static QByteArray Ok(const QByteArray& body, const QByteArray& type = "text/plain") {
        return "HTTP/1.1 200 OK\r\nContent-Type: " + type +
               "\r\nContent-Length: " + QByteArray::number(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }
    static QByteArray Status(int code, const QByteArray& reason) {
        const QByteArray body = "<html><body>" + reason + "</body></html>";
        return "HTTP/1.1 " + QByteArray::number(code) + " " + reason +
               "\r\nContent-Type: text/html\r\nContent-Length: " + QByteArray::number(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }
    // Announces `announced` bytes and sends only `body`.
    static QByteArray Cut(const QByteArray& body, int announced) {
        // The client sees the connection end after fewer body bytes than announced; for example,
        // Cut of 1000 bytes with 5004 announced.
        return "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(announced) +
               "\r\nConnection: close\r\n\r\n" + body;
    }

    // Responses are keyed by request path, such as "/files/Vorlin.zip". `requested` logs every
    // path in the order it arrived, including unknown ones.
    std::map<QByteArray, Response> responses;
    QList<QByteArray> requested;

  private:
    // Reads can split a request, so bytes are gathered per socket until the blank line that ends
    // the headers. Any request body is ignored.
    void Answer(QTcpSocket* socket) {
        QByteArray& request = pending_[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n")) {
            return;
        }
        // The path is the second space-separated token of the request line: "GET /files/Vorlin.zip
        // HTTP/1.1" gives "/files/Vorlin.zip". A line too short for that yields an empty path.
        const QByteArray path = request.split(' ').value(1);
        requested.append(path);
        const auto found = responses.find(path);
        const Response response =
            found != responses.end() ? found->second : Response{Status(404, "Not Found")};
        socket->write(response.bytes);
        socket->flush();
        // The buffer is dropped once answered, so a later request on a stalled socket starts from
        // empty.
        pending_.erase(socket);
        if (response.end == End::Close) {
            socket->disconnectFromHost();
        }
    }

    QTcpServer server_;
    std::map<QTcpSocket*, QByteArray> pending_;
};

// Four signature bytes followed by 5000 filler bytes, 5004 in all, which is the ZipSize that
// VersionFileFor announces.
const QByteArray kZip = QByteArrayLiteral("PK\x03\x04") + QByteArray(5000, 'z');

// The archive URL points back at this same server, so the download after the version file is
// answered locally too.
QByteArray VersionFileFor(const QString& server, const char* version) {
    return "[Versions]\r\nVorlin.exe=" + QByteArray(version) +
           "\r\nZipSize=5004\r\nURL=" + server.toLatin1() + "/files/Vorlin.zip\r\n";
}

class UpdateCheckTest : public QObject {
    Q_OBJECT

  private:
    struct Check {
        Outcome outcome;
        QStringList told;
        std::vector<std::u16string> files;  // the data folder afterwards
    };

    // One check against the server, answered Yes to a download question when `yes`.
    Check Run(WindowFixture& data, const QString& server, bool yes = true, bool silent = false) {
        // Each run gets its own parent widget and checker, both reporting the running build as
        // 1.3.5.118.
        QWidget window;
        UpdateChecker checker({data.token, *data.files, data.folder.Path(), data.clock,
                               data.prompts, QStringLiteral("1.3.5.118")},
                              &window);
        QSignalSpy finished(&checker, &UpdateChecker::Finished);
        // The answers are reset to exactly one reply, and `told` is cleared, so Told() returns
        // only this run's messages; `questions` keeps piling up.
        data.prompts.answers = {yes};
        data.prompts.told.clear();
        checker.UpdateCheck(silent, server, 1);
        // Finished may already have fired during UpdateCheck, for instance when the connection
        // fails at once. wait looks only for a new emission, so it is called only while the spy is
        // still empty.
        if (finished.isEmpty()) {
            finished.wait(20000);
        }
        if (finished.isEmpty()) {
            // On a timeout the run returns "no end" as its only message, which no expected message
            // list matches, so the test fails instead of hanging.
            return {Outcome::NotSaved, {QStringLiteral("no end")}, {}};
        }
        // The folder listing is taken after the run, so the checks see exactly what the checker
        // left on disk.
        return {finished.first().first().value<Outcome>(), data.prompts.Told(),
                testing::FolderContent(data.folder.Path())};
    }

  private slots:
    void ANewerBuildIsOfferedAndDownloaded() {
        WindowFixture data;
        LocalHttpServer server;
        const QByteArray version_file = VersionFileFor(server.Address(), "1.3.5.120");
        // This is the path the checker requests under the server address given to UpdateCheck.
        server.responses["/downloads/updates/version.ini"] = {LocalHttpServer::Ok(version_file)};
        server.responses["/files/Vorlin.zip"] = {LocalHttpServer::Ok(kZip, "application/zip")};
        // The clock is set before the check, so ReleaseDownloaded must carry this very time
        // (checked below).
        data.clock.Set(EncodeDateTime(2012, 6, 1, 9, 30));
        QWidget window;
        UpdateChecker checker({data.token, *data.files, data.folder.Path(), data.clock,
                               data.prompts, QStringLiteral("1.3.5.118")},
                              &window);
        QSignalSpy downloaded(&checker, &UpdateChecker::ReleaseDownloaded);
        QSignalSpy finished(&checker, &UpdateChecker::Finished);
        data.prompts.answers = {true};
        checker.UpdateCheck(false, server.Address(), 1);
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.first().first().value<Outcome>(), Outcome::Downloaded);
        QCOMPARE(
            data.prompts.questions.back().text,
            QStringLiteral("There is a newer version of Vorlin available:\r\n\r\nYour version: "
                           "1.3.5.118\r\nUpdate version: 1.3.5.120\r\n\r\nWould you like to "
                           "download and install it now?"));
        QCOMPARE(data.prompts.Told(), QStringList{ToQString(kDownloadedMessage)});
        QCOMPARE(downloaded.count(), 1);
        QCOMPARE(downloaded.first().first().toDouble(), EncodeDateTime(2012, 6, 1, 9, 30));
        // Both the archive and the version file are stored byte for byte as served, and nothing
        // else appears in the folder.
        QCOMPARE(QByteArray::fromStdString(testing::ReadBytes(data.folder / "Vorlin.zip")), kZip);
        QCOMPARE(QByteArray::fromStdString(testing::ReadBytes(data.folder / "version.ini")),
                 version_file);
        QCOMPARE(testing::FolderContent(data.folder.Path()),
                 (std::vector<std::u16string>{u"Vorlin.zip", u"version.ini"}));
    }

    // Both runs share one fixture. The version file is saved even when the build is current, and a
    // declined newer build never requests the archive.
    void TheSameBuildIsUpToDateAndADeclinedOneSaysWhenItAsksAgain() {
        WindowFixture data;
        LocalHttpServer server;
        server.responses["/downloads/updates/version.ini"] = {
            LocalHttpServer::Ok(VersionFileFor(server.Address(), "1.3.5.118"))};
        Check check = Run(data, server.Address());
        QCOMPARE(check.outcome, Outcome::UpToDate);
        QCOMPARE(check.told, QStringList{ToQString(kUpToDateMessage)});
        QCOMPARE(check.files, std::vector<std::u16string>{u"version.ini"});

        server.responses["/downloads/updates/version.ini"] = {
            LocalHttpServer::Ok(VersionFileFor(server.Address(), "1.3.5.120"))};
        check = Run(data, server.Address(), false);
        QCOMPARE(check.outcome, Outcome::Declined);
        QCOMPARE(check.told, QStringList{ToQString(DeclinedUpdateMessage(1))});
        QCOMPARE(check.files, std::vector<std::u16string>{u"version.ini"});
        QVERIFY(!server.requested.contains("/files/Vorlin.zip"));
    }

    void AVersionFileThatFailsWritesNothing() {
        // A 302 whose Location is the version file's own path, so following it never ends.
        const QByteArray loop =
            "HTTP/1.1 302 Found\r\nLocation: /downloads/updates/version.ini"
            "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        const struct {
            const char* what;
            LocalHttpServer::Response response;
            Outcome outcome;
            const char16_t* message;
        } cases[] = {
            {"404",
             {LocalHttpServer::Status(404, "Not Found")},
             Outcome::CannotConnect,
             kCannotConnectMessage},
            {"500",
             {LocalHttpServer::Status(500, "Internal Server Error")},
             Outcome::CannotConnect,
             kCannotConnectMessage},
            {"garbage",
             {LocalHttpServer::Ok("<html>Welcome to nginx 1.2.3.4</html>\x01\x02")},
             Outcome::Unreadable,
             kUnreadableVersionFileMessage},
            {"two numbers",
             {LocalHttpServer::Ok("[Versions]\r\nVorlin.exe=1.4\r\n")},
             Outcome::Unreadable,
             kUnreadableVersionFileMessage},
            {"redirect loop", {loop}, Outcome::CannotConnect, kCannotConnectMessage},
            {"cut connection",
             {LocalHttpServer::Cut("[Versions]\r\nVorlin.exe=1.3.5.120", 500)},
             Outcome::CannotConnect,
             kCannotConnectMessage},
            {"too large",
             {LocalHttpServer::Ok(QByteArray(200 * 1024, ';'))},
             Outcome::CannotConnect,
             kCannotConnectMessage},
        };
        for (const auto& expected : cases) {
            // A fresh fixture and server for each case, so one case's files or requests cannot
            // leak into the next.
            WindowFixture data;
            LocalHttpServer server;
            server.responses["/downloads/updates/version.ini"] = expected.response;
            const Check check = Run(data, server.Address());
            QVERIFY2(check.outcome == expected.outcome, expected.what);
            QVERIFY2(check.told == QStringList{ToQString(expected.message)}, expected.what);
            // Not even version.ini is written when it fails.
            QVERIFY2(check.files.empty(), expected.what);
        }
    }

    // The port is learnt and then closed, so connections are refused. A silent check reaches the
    // same outcome but tells the user nothing.
    void AServerThatIsGoneIsSaidSoUnlessSilent() {
        WindowFixture data;
        LocalHttpServer server;
        const QString address = server.Address();
        server.Stop();
        Check check = Run(data, address);
        QCOMPARE(check.outcome, Outcome::CannotConnect);
        QCOMPARE(check.told, QStringList{ToQString(kCannotConnectMessage)});
        check = Run(data, address, true, true);
        QCOMPARE(check.outcome, Outcome::CannotConnect);
        QVERIFY(check.told.isEmpty());
        QVERIFY(check.files.empty());
    }

    // In every case the version file is new and served correctly, and only the archive response
    // fails.
    void AnArchiveThatFailsIsNeverSaved() {
        const struct {
            const char* what;
            LocalHttpServer::Response response;
        } cases[] = {
            {"404", {LocalHttpServer::Status(404, "Not Found")}},
            {"an error page with success",
             {LocalHttpServer::Ok("<html>Sorry</html>", "text/html")}},
            {"cut connection", {LocalHttpServer::Cut(kZip.left(1000), kZip.size())}},
        };
        for (const auto& expected : cases) {
            WindowFixture data;
            LocalHttpServer server;
            server.responses["/downloads/updates/version.ini"] = {
                LocalHttpServer::Ok(VersionFileFor(server.Address(), "1.3.5.120"))};
            server.responses["/files/Vorlin.zip"] = expected.response;
            const Check check = Run(data, server.Address());
            QVERIFY2(check.outcome == Outcome::DownloadFailed, expected.what);
            QVERIFY2(check.told == QStringList{ToQString(kDownloadFailedMessage)}, expected.what);
            // The version file stays; no archive, and no part of one beside it.
            QVERIFY2(check.files == std::vector<std::u16string>{u"version.ini"}, expected.what);
        }
    }

    void ADownloadCanBeCancelled() {
        WindowFixture data;
        LocalHttpServer server;
        // The version file is served in full, so the checker goes on to the archive.
        server.responses["/downloads/updates/version.ini"] = {
            LocalHttpServer::Ok(VersionFileFor(server.Address(), "1.3.5.120"))};
        // Half the archive, then nothing more: the download hangs until cancelled.
        server.responses["/files/Vorlin.zip"] = {LocalHttpServer::Cut(kZip.left(2000), kZip.size()),
                                                 LocalHttpServer::End::Stall};
        QWidget window;
        UpdateChecker checker({data.token, *data.files, data.folder.Path(), data.clock,
                               data.prompts, QStringLiteral("1.3.5.118")},
                              &window);
        QSignalSpy finished(&checker, &UpdateChecker::Finished);
        data.prompts.answers = {true};
        checker.UpdateCheck(false, server.Address(), 1);
        // The wait is first for the archive request to reach the server, then for the progress
        // dialog to be visible. Only then is there a cancel button to press.
        QTRY_VERIFY_WITH_TIMEOUT(server.requested.contains("/files/Vorlin.zip"), 10000);
        // (Read as a property: GCC takes an inlined isVisible() for a null dereference.)
        const auto progress_shown = [&checker] {
            const QObject* progress = checker.Progress();
            return progress != nullptr && progress->property("visible").toBool();
        };
        QTRY_VERIFY_WITH_TIMEOUT(progress_shown(), 10000);
        // While the stalled download is pending, the checker still reports itself busy.
        QVERIFY(checker.Busy());
        // findChild returns the first QPushButton under the progress dialog, taken here to be its
        // cancel button.
        auto* cancel = checker.Progress()->findChild<QPushButton*>();
        QVERIFY(cancel != nullptr);
        cancel->click();
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.first().first().value<Outcome>(), Outcome::Cancelled);
        // Cancelling shows no message and keeps the version file already saved, with no archive or
        // part of one.
        QVERIFY(data.prompts.told.empty());
        QCOMPARE(testing::FolderContent(data.folder.Path()),
                 std::vector<std::u16string>{u"version.ini"});
    }
};

}  // namespace
}  // namespace vorlin

// QTEST_MAIN creates the application object that the widgets, sockets and event loop need, then
// runs each private slot.
QTEST_MAIN(vorlin::UpdateCheckTest)
#include "update_check_test.moc"
