/*
 * Runs the update check as a chain of asynchronous steps driven by Qt signals. UpdateCheck checks
 * the server address and starts a Download of the version file into memory. Its end is queued to
 * OnVersionFile, which parses and saves the file, compares versions and asks the user. It may then
 * start a second Download that streams the archive into a DurableFileWriter and ends in OnRelease.
 * Only one Download is held at a time, in download_, and busy_ stays set from the first request
 * until Finish emits the outcome.
 */
#include "ui/views/update_checker.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressDialog>
#include <QUrl>

#include <functional>

#include "ui/rules/update_rules.h"
#include "ui/views/qt_text.h"
#include "ui/views/user_prompts.h"

namespace vorlin {

namespace {

// Passed to setTransferTimeout: a transfer that makes no progress for 30 seconds is aborted and
// ends as an error.
constexpr int kTransferTimeout = 30000;  // milliseconds without progress

// Accepts the two four-byte signatures that a zip archive can begin with. Start() holds at most
// these four bytes.
bool LooksLikeZip(const QByteArray& start) {
    return start.startsWith(QByteArrayLiteral("PK\x03\x04")) ||
           start.startsWith(QByteArrayLiteral("PK\x05\x06"));
}

}  // namespace

// One download: the reply, its progress dialog, and where the body goes (memory up to a
// limit, or a file being written beside its place). It ends once, with whether the body
// arrived whole from a successful response.
class UpdateChecker::Download {
  public:
    using Done = std::function<void(bool ok, bool cancelled)>;

    // The reply signals are connected with the reply as context, so they go away with it. The
    // cancel connection also uses the reply as context, so a dialog that outlives the reply no
    // longer aborts anything.
    Download(QNetworkReply* reply, QProgressDialog* progress, qint64 memory_limit,
             std::unique_ptr<DurableFileWriter> writer, Done done)
        : reply_(reply),
          progress_(progress),
          memory_limit_(memory_limit),
          writer_(std::move(writer)),
          done_(std::move(done)) {
        QObject::connect(reply_, &QNetworkReply::readyRead, reply_, [this] { Read(); });
        QObject::connect(reply_, &QNetworkReply::downloadProgress, reply_,
                         [this](qint64 received, qint64 total) { ShowProgress(received, total); });
        QObject::connect(reply_, &QNetworkReply::finished, reply_, [this] { End(); });
        if (progress_ != nullptr) {
            QObject::connect(progress_, &QProgressDialog::canceled, reply_, [this] {
                cancelled_ = true;
                reply_->abort();
            });
        }
    }
    // A reply is still held here only if the download is dropped before End. Disconnecting first
    // keeps abort's finished signal from calling End on an object being destroyed.
    ~Download() {
        if (reply_ != nullptr) {
            reply_->disconnect();
            reply_->abort();
            reply_->deleteLater();
        }
    }
    Download(const Download&) = delete;
    Download& operator=(const Download&) = delete;

    const QByteArray& Body() const { return body_; }
    const QByteArray& Start() const { return start_; }
    bool WriteFailed() const { return write_failed_; }
    // Moves the writer out, so the caller decides whether to commit the file or drop it.
    std::unique_ptr<DurableFileWriter> TakeWriter() { return std::move(writer_); }

  private:
    void Read() {
        // The first four bytes are kept for LooksLikeZip whatever happens next. Once the download
        // has failed, later data is read and dropped.
        const QByteArray chunk = reply_->readAll();
        received_ += chunk.size();
        if (start_.size() < 4) {
            start_ += chunk.left(4 - start_.size());
        }
        if (failed_) {
            return;
        }
        if (writer_) {
            try {
                writer_->Write(
                    std::string_view(chunk.constData(), static_cast<std::size_t>(chunk.size())));
            } catch (const std::exception&) {
                write_failed_ = true;
                Fail();
            }
        } else if (received_ > memory_limit_) {
            Fail();
        } else {
            body_ += chunk;
        }
    }

    void Fail() {
        failed_ = true;
        // abort makes the reply finish with an error, so End still runs and reports the failure.
        reply_->abort();
    }

    void ShowProgress(qint64 received, qint64 total) {
        if (progress_ == nullptr) {
            return;
        }
        if (total > 0) {
            progress_->setMaximum(100);
            // Percentage of the announced length: 3 MB of 12 MB shows 25.
            progress_->setValue(static_cast<int>(received * 100 / total));
        } else {
            progress_->setMaximum(0);  // unknown length: a busy bar
        }
    }

    void End() {
        // Picks up any data that readyRead has not yet delivered, before the totals are judged.
        Read();
        const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        bool ok = !failed_ && !cancelled_ && reply_->error() == QNetworkReply::NoError &&
                  status >= 200 && status < 300;
        // A connection cut short of the announced length is no complete body.
        const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
        // A Content-Length header that disagrees with the bytes read rejects the body: for
        // example, 1000 announced but 600 received.
        if (ok && length.isValid() && length.toLongLong() != received_) {
            ok = false;
        }
        reply_->disconnect();
        reply_->deleteLater();
        // Clearing reply_ before done_ tells the destructor the reply has already been handed to
        // deleteLater.
        reply_ = nullptr;
        done_(ok, cancelled_);
    }

    QNetworkReply* reply_;
    // QPointer becomes null if the dialog is deleted first, which ShowProgress checks.
    QPointer<QProgressDialog> progress_;
    qint64 memory_limit_;
    std::unique_ptr<DurableFileWriter> writer_;
    Done done_;
    QByteArray body_;
    QByteArray start_;
    qint64 received_ = 0;
    bool failed_ = false;
    bool write_failed_ = false;
    bool cancelled_ = false;
};

UpdateChecker::UpdateChecker(Parts parts, QWidget* window)
    : QObject(window),
      parts_(std::move(parts)),
      window_(window),
      network_(new QNetworkAccessManager(this)) {
    // Redirects are followed, but never from HTTPS to plain HTTP; a loop ends as an error.
    network_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

UpdateChecker::~UpdateChecker() = default;

void UpdateChecker::Say(UserPrompts::Icon icon, const QString& text) {
    parts_.prompts.Tell(window_, icon, text);
}

// Only one dialog exists at a time: any earlier one is closed first. The range of 0 to 0 starts as
// a busy bar, and the dialog appears only if the step lasts over 300 ms.
QProgressDialog* UpdateChecker::ShowProgress(const QString& label) {
    CloseProgress();
    progress_ = new QProgressDialog(label, QStringLiteral("Cancel"), 0, 0, window_);
    progress_->setWindowTitle(QStringLiteral("Update Check"));
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setMinimumDuration(300);
    progress_->setValue(0);
    return progress_;
}

void UpdateChecker::CloseProgress() {
    if (progress_ != nullptr) {
        progress_->reset();
        progress_->hide();
        progress_->deleteLater();
        // From here on, Progress() reports no dialog.
        progress_ = nullptr;
    }
}

void UpdateChecker::UpdateCheck(bool silent, const QString& server, std::uint8_t update_check) {
    // A second request while one is running is dropped, and it gets no Finished signal.
    if (busy_) {
        return;
    }
    silent_ = silent;
    update_check_ = update_check;
    const UpdateAddress address = VersionFileAddress(FromQString(server));
    // With no server set, or with an unusable address, the check ends at once, before busy_ is
    // set. The message is shown only when the check is not silent.
    if (address.status == UpdateAddress::Status::NotSet) {
        if (!silent_) {
            Say(UserPrompts::Icon::Information, ToQString(kNoUpdateServerMessage));
        }
        emit Finished(Outcome::NoServer);
        return;
    }
    // The address is parsed in StrictMode. The host check rejects addresses that parse without a
    // host.
    const QUrl url(ToQString(address.address), QUrl::StrictMode);
    if (address.status == UpdateAddress::Status::Invalid || !url.isValid() ||
        url.host().isEmpty()) {
        if (!silent_) {
            Say(UserPrompts::Icon::Warning, ToQString(kInvalidUpdateServerMessage));
        }
        emit Finished(Outcome::InvalidServer);
        return;
    }
    busy_ = true;
    // Kept as the base that ArchiveAddress receives together with the archive's address from the
    // version file.
    version_file_address_ = url.toString();
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Vorlin"));
    request.setTransferTimeout(kTransferTimeout);
    // Memory mode: there is no writer, and the body is capped at kVersionFileLimit.
    download_ = std::make_unique<Download>(
        network_->get(request), ShowProgress(QStringLiteral("Asking the update server ...")),
        kVersionFileLimit, nullptr, [this](bool ok, bool cancelled) {
            QMetaObject::invokeMethod(
                this, [this, ok, cancelled] { OnVersionFile(ok, cancelled); },
                Qt::QueuedConnection);
        });
}

void UpdateChecker::OnVersionFile(bool ok, bool cancelled) {
    CloseProgress();
    // The body is copied out before download_.reset() destroys the buffer that holds it.
    const QByteArray body = download_->Body();
    download_.reset();
    if (cancelled) {
        Finish(Outcome::Cancelled);
        return;
    }
    if (!ok) {
        if (!silent_) {
            Say(UserPrompts::Icon::Warning, ToQString(kCannotConnectMessage));
        }
        Finish(Outcome::CannotConnect);
        return;
    }
    const VersionFile file =
        ReadVersionFile(std::string_view(body.constData(), static_cast<std::size_t>(body.size())));
    const VersionNumber remote = parts_.token.ParseVersionInfo(file.version);
    if (!IsValidVersion(remote)) {
        // An error page or anything else that names no version is no version file.
        if (!silent_) {
            Say(UserPrompts::Icon::Warning, ToQString(kUnreadableVersionFileMessage));
        }
        Finish(Outcome::Unreadable);
        return;
    }
    // The version file is saved even when it names no newer release. A failed save is reported
    // even in silent mode.
    try {
        auto writer = parts_.files.Create(
            parts_.data_folder / std::filesystem::path(kVersionFileName), std::nullopt);
        writer->Write(std::string_view(body.constData(), static_cast<std::size_t>(body.size())));
        writer->Commit();
    } catch (const std::exception& error) {
        Say(UserPrompts::Icon::Error, QStringLiteral("The version file could not be saved: ") +
                                          QString::fromLocal8Bit(error.what()));
        Finish(Outcome::NotSaved);
        return;
    }
    const VersionNumber local = parts_.token.ParseVersionInfo(FromQString(parts_.local_version));
    // Unless IsNewerVersion finds the remote version newer, the check ends as up to date.
    if (!IsNewerVersion(remote, local)) {
        if (!silent_) {
            Say(UserPrompts::Icon::Information, ToQString(kUpToDateMessage));
        }
        Finish(Outcome::UpToDate);
        return;
    }
    if (!parts_.prompts.AskYesNo(
            window_, UserPrompts::Icon::Question,
            ToQString(UpdateQuestion(FromQString(parts_.local_version), file.version)))) {
        // A declined update is reported even in silent mode; the text depends on update_check_.
        Say(UserPrompts::Icon::Information, ToQString(DeclinedUpdateMessage(update_check_)));
        Finish(Outcome::Declined);
        return;
    }
    const auto archive = ArchiveAddress(file.url, FromQString(version_file_address_));
    // Without an archive address the default QUrl is invalid, so the check takes the
    // download-failed branch.
    const QUrl url = archive ? QUrl(ToQString(*archive), QUrl::StrictMode) : QUrl();
    if (!url.isValid() || url.host().isEmpty()) {
        Say(UserPrompts::Icon::Warning, ToQString(kDownloadFailedMessage));
        Finish(Outcome::DownloadFailed);
        return;
    }
    DownloadRelease(url);
}

void UpdateChecker::DownloadRelease(const QUrl& address) {
    // The archive file is created before any request, so a data folder that cannot be written
    // fails without touching the network.
    std::unique_ptr<DurableFileWriter> writer;
    try {
        writer = parts_.files.Create(
            parts_.data_folder / std::filesystem::path(kReleaseArchiveName), std::nullopt);
    } catch (const std::exception& error) {
        Say(UserPrompts::Icon::Error, QStringLiteral("The new version could not be saved: ") +
                                          QString::fromLocal8Bit(error.what()));
        Finish(Outcome::NotSaved);
        return;
    }
    QNetworkRequest request(address);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Vorlin"));
    request.setTransferTimeout(kTransferTimeout);
    // The memory limit of 0 plays no part here: because a writer is given, every chunk goes to the
    // file.
    download_ = std::make_unique<Download>(
        network_->get(request), ShowProgress(QStringLiteral("Downloading the new version ...")), 0,
        std::move(writer), [this](bool ok, bool cancelled) {
            QMetaObject::invokeMethod(
                this, [this, ok, cancelled] { OnRelease(ok, cancelled); }, Qt::QueuedConnection);
        });
}

void UpdateChecker::OnRelease(bool ok, bool cancelled) {
    CloseProgress();
    // A body that does not start like a zip archive counts as a failed download, for example an
    // HTML page served with status 200.
    ok = ok && LooksLikeZip(download_->Start());
    const bool write_failed = download_->WriteFailed();
    // Without a commit the partly written file is removed with its writer.
    std::unique_ptr<DurableFileWriter> writer = download_->TakeWriter();
    download_.reset();
    if (cancelled) {
        Finish(Outcome::Cancelled);
        return;
    }
    // Tells a local write failure apart from a network failure: Download sets write_failed_ only
    // when its writer threw.
    if (write_failed) {
        writer.reset();
        Say(UserPrompts::Icon::Error,
            QStringLiteral("The new version could not be saved in the data folder."));
        Finish(Outcome::NotSaved);
        return;
    }
    if (!ok || !writer) {
        writer.reset();
        Say(UserPrompts::Icon::Warning, ToQString(kDownloadFailedMessage));
        Finish(Outcome::DownloadFailed);
        return;
    }
    try {
        writer->Commit();
    } catch (const std::exception& error) {
        Say(UserPrompts::Icon::Error, QStringLiteral("The new version could not be saved: ") +
                                          QString::fromLocal8Bit(error.what()));
        Finish(Outcome::NotSaved);
        return;
    }
    // Sent only after Commit has succeeded, with the clock's current time.
    emit ReleaseDownloaded(parts_.clock.Now());
    Say(UserPrompts::Icon::Information, ToQString(kDownloadedMessage));
    Finish(Outcome::Downloaded);
}

void UpdateChecker::Finish(Outcome outcome) {
    CloseProgress();
    // busy_ is cleared before Finished is emitted, so a connected slot can start a new check right
    // away.
    busy_ = false;
    emit Finished(outcome);
}

}  // namespace vorlin
