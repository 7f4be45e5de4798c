/*
 * Runs the management window's Backup, Restore and Export commands. Each asks through
 * ManagementDialogs and returns quietly when a choice is cancelled. It catches any std::exception
 * and shows it as an error message. Backup and Restore also drive the DataKeeper: Backup saves
 * first and then archives, while Restore holds saves, extracts, and then ends without saving,
 * resuming saves only if extraction fails.
 */
#include "ui/rules/data_commands.h"

#include <exception>

#include "persist/archive.h"
#include "persist/item_export.h"
#include "persist/xml_io.h"
#include "text/code_page.h"
#include "text/utf.h"
#include "ui/rules/management_texts.h"

namespace vorlin {

namespace {

// An error's message: UTF-8 as ours are; a system's message in another code page is read
// as Windows-1252 rather than lost.
std::u16string ErrorText(const std::exception& error) {
    // The message is first decoded as UTF-8; a Utf8Error means it was not valid UTF-8.
    try {
        return Utf8ToUtf16(error.what());
    } catch (const Utf8Error&) {
        return DecodeWindows1252(error.what());
    }
}

}  // namespace

std::u16string DisplayPath(const std::filesystem::path& path) {
    std::filesystem::path shown = path;
    // make_preferred turns separators into the platform's own, so on Windows "C:/data/x.zip" reads
    // "C:\data\x.zip".
    shown.make_preferred();
    return shown.u16string();
}

void BackupData(ManagementDialogs& dialogs, DataKeeper& keeper, TOptions& options,
                const std::filesystem::path& data_folder, TDateTime now) {
    const std::optional<std::filesystem::path> folder =
        dialogs.ChooseFolder(std::filesystem::path(options.BackupPath));
    if (!folder) {
        return;
    }
    std::filesystem::path archive;
    try {
        // Saving before archiving puts the data currently held into the archive rather than the
        // last files on disk.
        keeper.SaveNow();
        archive = WriteBackupArchive(data_folder, *folder, now);
    } catch (const std::exception& error) {
        dialogs.Tell(MessageKind::Error, ErrorText(error));
        return;
    }
    dialogs.Tell(MessageKind::Information, BackedUpMessage(DisplayPath(archive)));
    // Reached only after the archive was written, so a failure leaves BackupPath unchanged.
    options.BackupPath = folder->u16string();
}

void RestoreData(ManagementDialogs& dialogs, DataKeeper& keeper,
                 const std::filesystem::path& data_folder) {
    dialogs.Tell(MessageKind::Warning, kRestoreWarning);
    const std::optional<std::filesystem::path> archive =
        dialogs.ChooseFileToOpen(u"Open ", u"Zip files", u"*.zip");
    if (!archive) {
        return;
    }
    try {
        // No time is taken to mean the archive is missing.
        const std::optional<TDateTime> made = FileTimeForRestore(*archive);
        if (!made) {
            dialogs.Tell(MessageKind::Error,
                         u"The file \"" + DisplayPath(*archive) + u"\" does not exist.");
            return;
        }
        // The automatic archive's time may be absent; RestoreQuestion receives the optional as it
        // is.
        const std::optional<TDateTime> last_saved =
            FileTimeForRestore(data_folder / std::filesystem::path(kAutomaticArchiveName));
        if (!dialogs.Ask(MessageKind::Warning, {}, RestoreQuestion(*made, last_saved))) {
            return;
        }
    } catch (const std::exception& error) {
        dialogs.Tell(MessageKind::Error, ErrorText(error));
        return;
    }
    // Nothing may write the data files between here and the end: a save soon after an
    // earlier edit would put the old data back over the restored files.
    keeper.HoldSaves();
    try {
        ExtractArchive(*archive, data_folder, [&dialogs](const std::u16string& name) {
            return dialogs.Ask(MessageKind::Question, kFileExistsTitle, ReplaceFileQuestion(name));
        });
    } catch (const std::exception& error) {
        // Saves resume only on failure, so the program goes on and can save the data it still
        // holds.
        keeper.ResumeSaves();
        dialogs.Tell(MessageKind::Error, ErrorText(error));
        return;
    }
    // After a successful extraction saves are never resumed, so the held data cannot overwrite the
    // restored files.
    keeper.EndWithoutSaving();
}

void ExportItems(ManagementDialogs& dialogs, const TListHandler& registry, DurableFiles& files,
                 const Clock& clock, ExportFormat format) {
    const bool csv = format == ExportFormat::Csv;
    const std::optional<std::filesystem::path> file =
        csv ? dialogs.ChooseFileToSave(u"Export to CSV", u"CSV files", u"*.csv", u"csv")
            : dialogs.ChooseFileToSave(u"Export to XML", u"XML files", u"*.xml", u"xml");
    if (!file) {
        return;
    }
    try {
        if (csv) {
            ExportItemsAsCsv(*file, registry);
        } else {
            TXMLIO(files, clock).SaveItemsToFile(*file, registry);
        }
    } catch (const std::exception& error) {
        // A failed export is shown and not rethrown, so the command returns normally.
        dialogs.Tell(MessageKind::Error, ErrorText(error));
    }
}

}  // namespace vorlin
