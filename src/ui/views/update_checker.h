#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/ports.h"
#include "text/token.h"
#include "ui/views/user_prompts.h"

class QNetworkAccessManager;
class QNetworkReply;
class QUrl;
class QWidget;

namespace vorlin {

// Asks the update server whether a newer release exists and, when the user wants it,
// downloads the release archive into the data folder. Everything runs in the background of
// the window: each download shows its progress and can be cancelled. A download counts only
// when the server answered with success and the whole body arrived; the version file must
// name a version and the archive must be a zip archive. Only then is the file put in place,
// crash-safely; a failure writes nothing. The archive is saved, never opened.
class UpdateChecker final : public QObject {
    Q_OBJECT

  public:
    enum class Outcome {
        NoServer,       // no update server set: nothing was fetched
        InvalidServer,  // the address cannot be used
        CannotConnect,  // the version file did not arrive
        Unreadable,     // it arrived but names no version
        UpToDate,
        Declined,        // the user did not want the newer version
        Downloaded,      // "Vorlin.zip" is in the data folder
        DownloadFailed,  // the archive did not arrive whole
        Cancelled,       // the user stopped a download
        NotSaved,        // a file could not be written
    };
    Q_ENUM(Outcome)

    struct Parts {
        TToken& token;  // reads version numbers
        DurableFiles& files;
        std::filesystem::path data_folder;
        const Clock& clock;
        UserPrompts& prompts;
        QString local_version;  // the program's own, four numbers
    };

    // `window`: the parent of the questions, messages and progress dialogs.
    UpdateChecker(Parts parts, QWidget* window);
    ~UpdateChecker() override;

    // Starts one check; returns at once, Finished follows. `silent`: the messages that
    // there is nothing new or that the server cannot be reached are not shown. Does
    // nothing while a check runs.
    void UpdateCheck(bool silent, const QString& server, std::uint8_t update_check);
    bool Busy() const { return busy_; }
    // The progress dialog of the download under way, if any.
    QProgressDialog* Progress() const { return progress_; }
    // The largest version file accepted.
    static constexpr qint64 kVersionFileLimit = 64 * 1024;

  signals:
    void Finished(UpdateChecker::Outcome outcome);
    // The release archive was saved at that time (for LastUpdate).
    void ReleaseDownloaded(TDateTime when);

  private:
    class Download;

    // Each download ends in a call queued after its reply's last signal, so that the
    // download can go away meanwhile.
    void OnVersionFile(bool ok, bool cancelled);
    void DownloadRelease(const QUrl& address);
    void OnRelease(bool ok, bool cancelled);
    QProgressDialog* ShowProgress(const QString& label);
    void CloseProgress();
    void Finish(Outcome outcome);
    void Say(UserPrompts::Icon icon, const QString& text);

    Parts parts_;
    QWidget* window_;
    QNetworkAccessManager* network_;
    QPointer<QProgressDialog> progress_;
    std::unique_ptr<Download> download_;
    bool busy_ = false;
    bool silent_ = false;
    std::uint8_t update_check_ = 0;
    QString version_file_address_;
};

}  // namespace vorlin
