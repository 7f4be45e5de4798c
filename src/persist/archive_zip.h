#pragma once

// Owning wrappers around minizip's reading and writing handles. Internal to the archive code:
// everything here throws ArchiveError naming the archive file.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// After the standard headers: ioapi.h defines large-file macros for the C library.
#include <minizip/unzip.h>
#include <minizip/zip.h>

namespace vorlin {

// std::fopen for any path: on Windows through the wide-character name, as narrow names cannot
// reach every file there. Null with errno set when it fails.
std::FILE* OpenStdFile(const std::filesystem::path& path, const char* mode);

// minizip opens its files by char* name, which cannot reach every file name on Windows. This
// gives it file functions over std::FILE opened from a std::filesystem::path instead, and keeps
// the reason of the last failed file operation for the error message.
class ArchiveFileAccess {
  public:
    explicit ArchiveFileAccess(std::filesystem::path path);
    ArchiveFileAccess(const ArchiveFileAccess&) = delete;
    ArchiveFileAccess& operator=(const ArchiveFileAccess&) = delete;

    const std::filesystem::path& path() const { return path_; }
    zlib_filefunc64_def* functions() { return &functions_; }
    // The operating system's text for the last failed open, read, write, seek or close;
    // empty when none failed.
    std::string LastFailure() const;
    void RecordFailure(int error_number) { error_number_ = error_number; }

  private:
    std::filesystem::path path_;
    int error_number_ = 0;
    zlib_filefunc64_def functions_{};
};

// What the central directory says about one entry.
struct ZipEntryInfo {
    std::string stored_name;  // the bytes as stored, kept when the entry is copied over
    std::u16string name;      // decoded, see DecodeEntryName
    std::uint32_t flags = 0;
    std::uint32_t method = 0;
    std::uint32_t crc = 0;
    std::uint64_t compressed_size = 0;
    std::uint64_t uncompressed_size = 0;
    std::uint32_t dos_date = 0;
    std::uint32_t version_made_by = 0;
    std::uint32_t internal_attributes = 0;
    std::uint32_t external_attributes = 0;

    bool IsEncrypted() const { return (flags & 1U) != 0; }
};

// Receives stored or decompressed bytes piece by piece.
using ChunkSink = std::function<void(const char* data, std::size_t size)>;

class ZipReader {
  public:
    explicit ZipReader(const std::filesystem::path& archive);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // Steps through the entries in their stored order; false when there are no more.
    bool GoToFirstEntry();
    bool GoToNextEntry();
    ZipEntryInfo CurrentEntry();

    // The current entry's content, decompressed and checked against its checksum.
    std::string ReadCurrentEntry(const ZipEntryInfo& entry);
    // The current entry's stored bytes, as they are (compressed, and encrypted if it is).
    void ReadCurrentEntryRaw(const ZipEntryInfo& entry, const ChunkSink& sink);

  private:
    void ReadCurrentEntryOpened(const ZipEntryInfo& entry, const ChunkSink& sink);
    [[noreturn]] void Fail(int code, std::string_view what) const;

    ArchiveFileAccess access_;
    unzFile handle_ = nullptr;
};

class ZipWriter {
  public:
    // Creates (or truncates) the file.
    explicit ZipWriter(const std::filesystem::path& file, std::filesystem::path shown_name);
    // Closes without reporting: only reached when an error is already on its way and the
    // half-written file is about to be removed.
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // A new entry, deflated at level 6, encrypted with the traditional zip encryption when a
    // non-empty password is given.
    void AddEntry(std::string_view utf8_name, bool utf8_flag, std::string_view content,
                  std::uint32_t dos_date, const std::optional<std::string>& password);
    // An entry taken over unchanged from another archive; `fill` writes its stored bytes.
    void AddRawEntry(const ZipEntryInfo& entry, const std::function<void(const ChunkSink&)>& fill);
    // Writes the central directory; throws when the file could not be completed.
    void Close();

  private:
    void WriteChunk(const char* data, std::size_t size);
    [[noreturn]] void Fail(int code, std::string_view what) const;

    ArchiveFileAccess access_;
    std::filesystem::path shown_name_;
    zipFile handle_ = nullptr;
};

}  // namespace vorlin
