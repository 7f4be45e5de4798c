#pragma once

// Zip archives of the data files: the dated backups the user makes and restores, and the
// password-protected archive written at every shutdown.

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "text/date_time.h"

namespace vorlin {

// A file or archive that could not be read or written. The message names the file and says
// why, in words fit for an error box; file() is the file concerned.
class ArchiveError : public std::runtime_error {
  public:
    // The message reads: action "file": reason (the reason may be empty).
    ArchiveError(const std::filesystem::path& file, const std::string& action,
                 const std::string& reason);

    const std::filesystem::path& file() const { return file_; }

  private:
    std::filesystem::path file_;
};

struct ArchiveFile {
    std::filesystem::path source;
    std::u16string entry_name;
};

// Creates `archive`, or updates it when it exists: entries named like one of `files` (letter
// case ignored) are replaced, the others are kept unchanged in their order, and the files
// follow them in the given order. New entries are deflated at level 6; with a non-empty
// `password` they are encrypted with the traditional PKWARE zip encryption. The archive is
// written to "<archive>.tmp" and moved in place only when complete, so a failure leaves the
// old archive intact. An unreadable existing archive is an error, not something to overwrite.
// Throws std::invalid_argument for an empty or repeated entry name.
void WriteArchive(const std::filesystem::path& archive, const std::vector<ArchiveFile>& files,
                  const std::optional<std::string>& password = std::nullopt);

// The entry names in their stored order.
std::vector<std::u16string> ListArchive(const std::filesystem::path& archive);

// Extracts every entry into `folder` under its plain name: the part after the last "/", "\" or ":".
// Entries whose plain name could still point elsewhere or cannot be a Windows file name ("", "..",
// "CON", "a?b") are skipped; of two entries with the same plain name (letter case ignored) the
// first is used. Before an existing file is replaced, `replace_existing(name)` decides; the file is
// kept when it answers false. Every entry is read and checked before the first file is written, so
// a damaged or encrypted archive writes nothing; each file is written beside its target and then
// moved in place. Returns the names written, in archive order.
std::vector<std::u16string> ExtractArchive(
    const std::filesystem::path& archive, const std::filesystem::path& folder,
    const std::function<bool(const std::u16string&)>& replace_existing);

// The last-modified time of a file as local time, at the two-second precision of zip and
// FAT dates (seconds rounded down to even); nothing when the file does not exist.
std::optional<TDateTime> FileTimeForRestore(const std::filesystem::path& file);

// "Vorlin_Backup_yyyy-mm-dd.zip" for the given local date.
std::u16string BackupArchiveName(TDateTime now);

// The question asked before a restore: when the backup was made, when the data was last
// saved (the automatic archive's time; "never" when there is none yet), and a warning, in
// four paragraphs separated by blank lines (CR LF). Times as FormatDateTime writes them.
std::u16string RestoreQuestion(TDateTime archive_made, std::optional<TDateTime> last_saved);

// The dated backup: <target_folder>/Vorlin_Backup_yyyy-mm-dd.zip from the data folder's
// "Vorlin.xml", "Apps.xml", "Options.xml" and "Stats.xml", in this order (each must exist),
// updating an archive of that name. Returns the archive's full name.
std::filesystem::path WriteBackupArchive(const std::filesystem::path& data_folder,
                                         const std::filesystem::path& target_folder, TDateTime now);

// The automatic archive "Vorlin.aaee" in the data folder: "Vorlin.xml" and "Apps.xml", those
// of them that exist, encrypted under `password` (an empty password stores them unencrypted).
// Nothing is written when neither file exists.
void WriteAutomaticArchive(const std::filesystem::path& data_folder, const std::string& password);

// The automatic archive's file name in the data folder.
inline constexpr char16_t kAutomaticArchiveName[] = u"Vorlin.aaee";

}  // namespace vorlin
