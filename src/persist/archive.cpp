/*
 * Builds, lists and restores zip archives of the data files, going through a file beside each
 * target so that a failure leaves the old one in place. WriteArchive checks the entry names, reads
 * every source and its date into memory, then opens a ZipWriter on "<archive>.tmp". It copies the
 * kept entries of an existing archive through a ZipReader, adds the new ones and moves the result
 * over the archive; PendingFile removes the temporary file if anything throws. ExtractArchive
 * reads and checks all entries before WriteFileReplacing writes any file.
 */
#include "persist/archive.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>
#include <system_error>
#include <utility>

#include "persist/archive_entry_name.h"
#include "persist/archive_zip.h"
#include "persist/data_folder.h"
#include "text/utf.h"

namespace vorlin {
namespace {

// When the archive is new, its entries are added in this order; every one of these must exist, or
// WriteArchive throws.
constexpr std::array<std::u16string_view, 4> kBackupFileNames = {kItemFileName, kAppFileName,
                                                                 kOptionsFileName, kStatsFileName};
// Only these two go into the automatic archive, and WriteAutomaticArchive skips whichever of them
// does not exist.
constexpr std::array<std::u16string_view, 2> kAutomaticArchiveFileNames = {kItemFileName,
                                                                           kAppFileName};

// For example, action "Cannot write the file", file "d/Apps.xml" and reason "Permission denied"
// give: Cannot write the file "d/Apps.xml": Permission denied. An empty reason drops the colon and
// what follows it.
std::string DescribeFailure(const std::filesystem::path& file, const std::string& action,
                            const std::string& reason) {
    // The UTF-8 form of the path is copied byte for byte, since a char8_t string does not convert
    // to std::string implicitly.
    const std::u8string name = file.u8string();
    std::string text = action + " \"" + std::string(name.begin(), name.end()) + "\"";
    if (!reason.empty()) {
        text += ": " + reason;
    }
    return text;
}

std::string ErrorText(int error_number) {
    return std::generic_category().message(error_number);
}

// Lets unique_ptr close a C stream on every exit path; it ignores the result of fclose, so
// WriteFileReplacing releases the stream and closes it itself to check that result.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using OpenedFile = std::unique_ptr<std::FILE, FileCloser>;

// Reads in 64 KiB chunks until a read returns fewer bytes than asked for; an empty file gives an
// empty string.
std::string ReadWholeFile(const std::filesystem::path& file) {
    const OpenedFile stream(OpenStdFile(file, "rb"));
    if (!stream) {
        throw ArchiveError(file, "Cannot read the file", ErrorText(errno));
    }
    std::string content;
    std::array<char, 64 * 1024> buffer;
    for (;;) {
        const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), stream.get());
        content.append(buffer.data(), count);
        if (count < buffer.size()) {
            break;
        }
    }
    // fread returns fewer bytes both at end of file and on failure, so ferror is what tells the
    // two apart.
    if (std::ferror(stream.get()) != 0) {
        throw ArchiveError(file, "Cannot read the file", ErrorText(errno));
    }
    return content;
}

// A file being written beside its final place. Until it is moved there, destroying this
// removes it again, so an error never leaves half-written files behind.
class PendingFile {
  public:
    explicit PendingFile(std::filesystem::path path) : path_(std::move(path)) {}
    // The file is removed only while created_ is set, that is between MarkCreated and a successful
    // MoveTo.
    ~PendingFile() {
        if (created_) {
            // Already on the way out of an error, which is the one worth reporting; a
            // leftover ".tmp" file is overwritten by the next attempt.
            std::error_code ignored;
            std::filesystem::remove(path_, ignored);
        }
    }
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Called once the file exists: only a file this code made is ever removed.
    void MarkCreated() { created_ = true; }

    // A failed rename leaves created_ set, so the destructor removes the temporary file as the
    // ArchiveError unwinds; a successful rename clears it, so the destructor leaves the moved file
    // alone.
    void MoveTo(const std::filesystem::path& target) {
        std::error_code error;
        std::filesystem::rename(path_, target, error);
        if (error) {
            throw ArchiveError(target, "Cannot replace the file", error.message());
        }
        created_ = false;
    }

  private:
    std::filesystem::path path_;
    bool created_ = false;
};

// Appends to the whole file name rather than replacing the extension: "Vorlin.aaee" becomes
// "Vorlin.aaee.tmp".
std::filesystem::path BesideAsTemporary(const std::filesystem::path& target) {
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    return temporary;
}

void WriteFileReplacing(const std::filesystem::path& target, const std::string& content) {
    PendingFile pending(BesideAsTemporary(target));
    OpenedFile stream(OpenStdFile(pending.path(), "wb"));
    if (!stream) {
        throw ArchiveError(target, "Cannot write the file", ErrorText(errno));
    }
    // Set only after fopen succeeds, so a failed open never deletes a file this call did not
    // create.
    pending.MarkCreated();
    if (std::fwrite(content.data(), 1, content.size(), stream.get()) != content.size()) {
        throw ArchiveError(target, "Cannot write the file", ErrorText(errno));
    }
    // The stream is released from the unique_ptr before it is closed, so it is closed exactly once
    // and a close failure, which can report buffered writes that did not reach the file, stops the
    // rename.
    if (std::fclose(stream.release()) != 0) {
        throw ArchiveError(target, "Cannot write the file", ErrorText(errno));
    }
    pending.MoveTo(target);
}

// A failed check, such as a permission error, becomes an ArchiveError instead of counting as a
// missing file.
bool FileExists(const std::filesystem::path& file) {
    std::error_code error;
    const bool exists = std::filesystem::exists(file, error);
    if (error) {
        throw ArchiveError(file, "Cannot look for the file", error.message());
    }
    return exists;
}

// Seconds are rounded down to an even number to match the two-second zip date: 14:03:37 becomes
// 14:03:36.
TDateTime LocalTimeAtTwoSeconds(std::filesystem::file_time_type written,
                                const std::filesystem::path& file) {
    // Flooring to whole seconds before to_time_t means a fraction of a second never rounds up into
    // the next second.
    const auto system_time =
        std::chrono::floor<std::chrono::seconds>(std::chrono::file_clock::to_sys(written));
    const std::time_t seconds = std::chrono::system_clock::to_time_t(system_time);
    std::tm local{};
#if defined(_WIN32)
    // The two platforms report failure differently: localtime_s returns nonzero, and localtime_r
    // returns a null pointer.
    const bool converted = localtime_s(&local, &seconds) == 0;
#else
    const bool converted = localtime_r(&seconds, &local) != nullptr;
#endif
    if (!converted) {
        throw ArchiveError(file, "Cannot read the date of the file", "out of range");
    }
    // tm_sec can be 60 on a leap second; clamping it to 59 first turns 60 into 58, not into an
    // out-of-range 60.
    const int even_second = std::min(local.tm_sec, 59) / 2 * 2;
    return EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                          local.tm_min, even_second);
}

// The MS-DOS date and time of zip entries, which cover 1980 to 2107.
std::uint32_t DosDateTime(TDateTime local) {
    // The year offset from 1980 goes into bits 25 to 31, the month into 21 to 24, the day into 16
    // to 20, the hour into 11 to 15, the minute into 5 to 10 and half the seconds into 0 to 4. For
    // example, the year 2000 gives 20 in the top field, and 44 seconds gives 22.
    const DateTimeParts parts = DecodeDateTime(local);
    if (parts.year < 1980) {
        return (1U << 21) | (1U << 16);  // 1980-01-01 00:00:00
    }
    // Later years clamp to the last moment the fields can hold: year field 127 and second field
    // 29, which is 58 seconds.
    if (parts.year > 2107) {
        return (127U << 25) | (12U << 21) | (31U << 16) | (23U << 11) | (59U << 5) | 29U;
    }
    return (static_cast<std::uint32_t>(parts.year - 1980) << 25) |
           (static_cast<std::uint32_t>(parts.month) << 21) |
           (static_cast<std::uint32_t>(parts.day) << 16) |
           (static_cast<std::uint32_t>(parts.hour) << 11) |
           (static_cast<std::uint32_t>(parts.minute) << 5) |
           static_cast<std::uint32_t>(parts.second / 2);
}

// The 65535-byte limit applies to the UTF-8 form because that is what gets stored. Each name is
// compared, case ignored, with every earlier one.
void CheckEntryNames(const std::vector<ArchiveFile>& files) {
    for (std::size_t index = 0; index < files.size(); ++index) {
        const std::u16string& name = files[index].entry_name;
        if (name.empty() || EncodeEntryName(name).size() > 0xFFFF) {
            throw std::invalid_argument("archive entry names must have 1 to 65535 bytes");
        }
        for (std::size_t other = 0; other < index; ++other) {
            if (SameEntryName(files[other].entry_name, name)) {
                throw std::invalid_argument("archive entry named twice: " + Utf16ToUtf8(name));
            }
        }
    }
}

// Takes over, as stored, every entry of `archive` that none of `files` replaces.
void CopyKeptEntries(const std::filesystem::path& archive, const std::vector<ArchiveFile>& files,
                     ZipWriter& writer) {
    // Entries are handed to the writer with a callback that reads their raw stored bytes. Replaced
    // names are skipped, so the caller's new versions follow all the kept entries.
    ZipReader reader(archive);
    for (bool more = reader.GoToFirstEntry(); more; more = reader.GoToNextEntry()) {
        const ZipEntryInfo entry = reader.CurrentEntry();
        const bool replaced = std::any_of(files.begin(), files.end(), [&](const ArchiveFile& file) {
            return SameEntryName(file.entry_name, entry.name);
        });
        if (!replaced) {
            writer.AddRawEntry(
                entry, [&](const ChunkSink& sink) { reader.ReadCurrentEntryRaw(entry, sink); });
        }
    }
}

}  // namespace

ArchiveError::ArchiveError(const std::filesystem::path& file, const std::string& action,
                           const std::string& reason)
    : std::runtime_error(DescribeFailure(file, action, reason)), file_(file) {}

void WriteArchive(const std::filesystem::path& archive, const std::vector<ArchiveFile>& files,
                  const std::optional<std::string>& password) {
    // The names are checked first, so a bad list throws std::invalid_argument before any file is
    // read.
    CheckEntryNames(files);

    // Every source is read before the archive is touched.
    struct NewEntry {
        std::string stored_name;
        bool utf8_flag;
        std::string content;
        std::uint32_t dos_date;
    };
    // Every source is loaded and dated first, so a missing or unreadable source throws before the
    // temporary archive exists.
    std::vector<NewEntry> entries;
    for (const ArchiveFile& file : files) {
        // FileTimeForRestore returns nothing for a missing file instead of throwing, so that case
        // is turned into a read error here with the matching system message.
        const std::optional<TDateTime> modified = FileTimeForRestore(file.source);
        if (!modified) {
            throw ArchiveError(file.source, "Cannot read the file",
                               ErrorText(static_cast<int>(std::errc::no_such_file_or_directory)));
        }
        entries.push_back({EncodeEntryName(file.entry_name), NeedsUtf8Flag(file.entry_name),
                           ReadWholeFile(file.source), DosDateTime(*modified)});
    }

    // Checked before the writer creates the temporary file, so whether old entries are copied
    // depends on the archive as it was.
    const bool update = FileExists(archive);
    PendingFile pending(BesideAsTemporary(archive));
    ZipWriter writer(pending.path(), archive);
    // From here on, any throw removes the temporary file and leaves the existing archive
    // untouched.
    pending.MarkCreated();
    if (update) {
        CopyKeptEntries(archive, files, writer);
    }
    for (const NewEntry& entry : entries) {
        writer.AddEntry(entry.stored_name, entry.utf8_flag, entry.content, entry.dos_date,
                        password);
    }
    // Closed before the move, so the temporary file is complete when it replaces the archive.
    writer.Close();
    pending.MoveTo(archive);
}

std::vector<std::u16string> ListArchive(const std::filesystem::path& archive) {
    ZipReader reader(archive);
    std::vector<std::u16string> names;
    for (bool more = reader.GoToFirstEntry(); more; more = reader.GoToNextEntry()) {
        names.push_back(reader.CurrentEntry().name);
    }
    return names;
}

std::vector<std::u16string> ExtractArchive(
    const std::filesystem::path& archive, const std::filesystem::path& folder,
    const std::function<bool(const std::u16string&)>& replace_existing) {
    std::error_code error;
    // is_directory returns false both for a folder that is missing and for a check that failed;
    // the error text is used only in the second case.
    if (!std::filesystem::is_directory(folder, error)) {
        throw ArchiveError(folder, "Cannot restore into the folder",
                           error ? error.message() : "it does not exist");
    }

    struct RestoredFile {
        std::u16string name;
        std::string content;
    };
    std::vector<RestoredFile> restored;
    {
        // The reader lives only inside this block, so it is destroyed before any file is written.
        ZipReader reader(archive);
        for (bool more = reader.GoToFirstEntry(); more; more = reader.GoToNextEntry()) {
            const ZipEntryInfo entry = reader.CurrentEntry();
            // One encrypted entry anywhere stops the whole restore, even after earlier entries
            // have been read, so nothing is written.
            if (entry.IsEncrypted()) {
                throw ArchiveError(archive, "Cannot restore from the archive",
                                   "it is protected by a password");
            }
            // Entries without a usable plain name are skipped, not treated as errors.
            const std::optional<std::u16string> name = PlainEntryName(entry.name);
            if (!name) {
                continue;
            }
            // Of two entries with the same plain name, only the first is kept: "a/Vorlin.xml"
            // followed by "b/VORLIN.XML" restores only the first.
            const bool taken = std::any_of(
                restored.begin(), restored.end(),
                [&](const RestoredFile& file) { return SameEntryName(file.name, *name); });
            if (!taken) {
                restored.push_back({*name, reader.ReadCurrentEntry(entry)});
            }
        }
    }

    std::vector<std::u16string> written;
    // Each file goes through its own temporary file, so a failure part way through leaves the
    // files before it already restored.
    for (const RestoredFile& file : restored) {
        const std::filesystem::path target = folder / std::filesystem::path(file.name);
        // replace_existing is asked only when the target exists; when it answers false, the file
        // is kept and its name is left out of the result.
        if (FileExists(target) && !replace_existing(file.name)) {
            continue;
        }
        WriteFileReplacing(target, file.content);
        written.push_back(file.name);
    }
    return written;
}

// A missing file is the only error that gives nothing; any other failure, such as a denied access,
// throws.
std::optional<TDateTime> FileTimeForRestore(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::file_time_type written = std::filesystem::last_write_time(file, error);
    if (error == std::errc::no_such_file_or_directory) {
        return std::nullopt;
    }
    if (error) {
        throw ArchiveError(file, "Cannot read the date of the file", error.message());
    }
    return LocalTimeAtTwoSeconds(written, file);
}

std::u16string BackupArchiveName(TDateTime now) {
    return u"Vorlin_Backup_" + FormatDate(now) + u".zip";
}

std::u16string RestoreQuestion(TDateTime archive_made, std::optional<TDateTime> last_saved) {
    const std::u16string paragraph_break = u"\r\n\r\n";
    return u"This backup file was made on " + FormatDateTime(archive_made) + u"." +
           paragraph_break + u"Your data was last saved on " +
           (last_saved ? FormatDateTime(*last_saved) : std::u16string(u"never")) + u"." +
           paragraph_break +
           u"If you continue, you will overwrite your current data, and you may lose recent "
           u"changes." +
           paragraph_break + u"Is this ok?";
}

std::filesystem::path WriteBackupArchive(const std::filesystem::path& data_folder,
                                         const std::filesystem::path& target_folder,
                                         TDateTime now) {
    std::vector<ArchiveFile> files;
    // Every file is listed whether or not it exists, so a missing one makes WriteArchive throw and
    // no backup is written.
    for (const std::u16string_view name : kBackupFileNames) {
        files.push_back({data_folder / std::filesystem::path(name), std::u16string(name)});
    }
    const std::filesystem::path archive =
        target_folder / std::filesystem::path(BackupArchiveName(now));
    // No password is passed, so the backup's new entries are not encrypted.
    WriteArchive(archive, files);
    return archive;
}

void WriteAutomaticArchive(const std::filesystem::path& data_folder, const std::string& password) {
    std::vector<ArchiveFile> files;
    for (const std::u16string_view name : kAutomaticArchiveFileNames) {
        const std::filesystem::path source = data_folder / std::filesystem::path(name);
        if (FileExists(source)) {
            files.push_back({source, std::u16string(name)});
        }
    }
    // With neither file present, the function returns without touching an existing automatic
    // archive.
    if (files.empty()) {
        return;
    }
    // An empty password becomes nullopt, so the entries are stored unencrypted instead of being
    // encrypted under an empty key.
    WriteArchive(data_folder / std::filesystem::path(kAutomaticArchiveName), files,
                 password.empty() ? std::nullopt : std::optional<std::string>(password));
}

}  // namespace vorlin
