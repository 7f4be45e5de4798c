/*
 * Reads and writes zip archives through minizip, using std::FILE streams opened from a
 * std::filesystem::path. ArchiveFileAccess gives minizip a table of file callbacks with itself as
 * the opaque pointer, and each callback stores errno when it fails so that Fail can quote the
 * operating system's reason. ZipReader walks the entries with GoToFirstEntry and GoToNextEntry and
 * reads each one's central directory data with CurrentEntry. It then reads one entry either
 * decompressed or as its stored bytes. ZipWriter adds entries it compresses itself or copies raw
 * from another archive, and Close writes the central directory; every failure becomes an
 * ArchiveError naming the file.
 */
#include "persist/archive_zip.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>

#include "persist/archive.h"
#include "persist/archive_entry_data.h"
#include "persist/archive_entry_name.h"
#include "text/utf.h"

namespace vorlin {
namespace {

// Entries are written as by an MS-DOS host (so the attribute field holds DOS attributes),
// zip format 2.0.
constexpr uLong kVersionMadeBy = 20;
// Passed to DeflateForEntry, which does the compressing, and to minizip only for the entry's
// header, since AddEntry opens its entries raw.
constexpr int kCompressionLevel = 6;
// Size of the buffer used to read entries and of the largest piece handed to zipWriteInFileInZip;
// it fits the unsigned length both calls take.
constexpr std::size_t kChunkSize = 64 * 1024;

// minizip passes back the opaque pointer stored in functions_, which is the ArchiveFileAccess that
// owns the callbacks.
ArchiveFileAccess& AccessOf(voidpf opaque) {
    return *static_cast<ArchiveFileAccess*>(opaque);
}

// The stream handle minizip passes back is the std::FILE that StreamOpen returned.
std::FILE* StreamOf(voidpf stream) {
    return static_cast<std::FILE*>(stream);
}

// minizip hands its own path argument through; the path lives in the access object instead.
voidpf StreamOpen(voidpf opaque, const void* /*unused_name*/, int mode) {
    // A read-only open uses "rb". A write to an existing file uses "r+b" to keep its bytes, and
    // any other write uses "wb", which creates or truncates the file. For example, ZipWriter's
    // APPEND_STATUS_CREATE asks for a new file without the EXISTING bit, which gives "wb".
    ArchiveFileAccess& access = AccessOf(opaque);
    const bool read_only = (mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) == ZLIB_FILEFUNC_MODE_READ;
    const bool existing = (mode & ZLIB_FILEFUNC_MODE_EXISTING) != 0;
    std::FILE* file = OpenStdFile(access.path(), read_only ? "rb" : (existing ? "r+b" : "wb"));
    // errno is recorded before null is returned, so the constructor's error can give the operating
    // system's reason.
    if (file == nullptr) {
        access.RecordFailure(errno);
    }
    return file;
}

uLong StreamRead(voidpf opaque, voidpf stream, void* buffer, uLong size) {
    const std::size_t count = std::fread(buffer, 1, size, StreamOf(stream));
    // A short count is treated as a failure only when the stream's error flag is set; a short read
    // at end of file is left for minizip to judge from the count.
    if (count < size && std::ferror(StreamOf(stream)) != 0) {
        AccessOf(opaque).RecordFailure(errno);
    }
    return static_cast<uLong>(count);
}

uLong StreamWrite(voidpf opaque, voidpf stream, const void* buffer, uLong size) {
    const std::size_t count = std::fwrite(buffer, 1, size, StreamOf(stream));
    // Any short write is recorded, because fwrite writes fewer bytes than asked only on error.
    if (count < size) {
        AccessOf(opaque).RecordFailure(errno);
    }
    return static_cast<uLong>(count);
}

ZPOS64_T StreamTell(voidpf opaque, voidpf stream) {
#if defined(_WIN32)
    // On Windows the 64-bit call is used because long is 32 bits there and could not hold offsets
    // past 2 GiB.
    const long long position = _ftelli64(StreamOf(stream));
#else
    const long position = std::ftell(StreamOf(stream));
#endif
    // A negative position is a failure, and it is handed back to minizip as the all-ones ZPOS64_T.
    if (position < 0) {
        AccessOf(opaque).RecordFailure(errno);
        return static_cast<ZPOS64_T>(-1);
    }
    return static_cast<ZPOS64_T>(position);
}

long StreamSeek(voidpf opaque, voidpf stream, ZPOS64_T offset, int origin) {
    // Maps minizip's origin constants onto the C library's. Any other origin is refused with -1
    // without touching the stream or the recorded failure.
    int whence = SEEK_SET;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR) {
        whence = SEEK_CUR;
    } else if (origin == ZLIB_FILEFUNC_SEEK_END) {
        whence = SEEK_END;
    } else if (origin != ZLIB_FILEFUNC_SEEK_SET) {
        return -1;
    }
#if defined(_WIN32)
    const int result = _fseeki64(StreamOf(stream), static_cast<long long>(offset), whence);
#else
    const int result = std::fseek(StreamOf(stream), static_cast<long>(offset), whence);
#endif
    // Returns 0 on success and -1 on failure, recording errno for the error message.
    if (result != 0) {
        AccessOf(opaque).RecordFailure(errno);
        return -1;
    }
    return 0;
}

int StreamClose(voidpf opaque, voidpf stream) {
    // fclose also flushes buffered writes, so a full disk can first show up here; the recorded
    // errno lets Close report it.
    const int result = std::fclose(StreamOf(stream));
    if (result != 0) {
        AccessOf(opaque).RecordFailure(errno);
    }
    return result;
}

int StreamError(voidpf /*opaque*/, voidpf stream) {
    // Reports only the stream's error flag; the call that failed has already recorded its errno.
    return std::ferror(StreamOf(stream));
}

std::string EntryContext(const ZipEntryInfo& entry) {
    // Names the entry by its decoded name, converted to UTF-8 for the message.
    return "entry \"" + Utf16ToUtf8(entry.name) + "\"";
}

std::string WithContext(std::string_view context, const std::string& reason) {
    // Example: the context entry "a.txt" with the reason damaged gives entry "a.txt": damaged. An
    // empty context returns the reason unchanged.
    return context.empty() ? reason : std::string(context) + ": " + reason;
}

}  // namespace

std::FILE* OpenStdFile(const std::filesystem::path& path, const char* mode) {
#if defined(_WIN32)
    // The mode is widened byte by byte, which holds only for ASCII mode letters such as "rb",
    // "r+b" and "wb". _wfopen takes the path's native wide string.
    const std::string narrow_mode(mode);
    const std::wstring wide_mode(narrow_mode.begin(), narrow_mode.end());
    return _wfopen(path.c_str(), wide_mode.c_str());
#else
    return std::fopen(path.c_str(), mode);
#endif
}

ArchiveFileAccess::ArchiveFileAccess(std::filesystem::path path) : path_(std::move(path)) {
    // Every callback gets this object as its opaque pointer, so it must stay at one address while
    // minizip holds a handle; copying and moving are unavailable.
    functions_.zopen64_file = StreamOpen;
    functions_.zread_file = StreamRead;
    functions_.zwrite_file = StreamWrite;
    functions_.ztell64_file = StreamTell;
    functions_.zseek64_file = StreamSeek;
    functions_.zclose_file = StreamClose;
    functions_.zerror_file = StreamError;
    functions_.opaque = this;
}

std::string ArchiveFileAccess::LastFailure() const {
    // The generic category turns errno values into the C library's message text. The value 0 means
    // nothing failed and gives an empty string.
    return error_number_ == 0 ? std::string() : std::generic_category().message(error_number_);
}

// ---- reading

ZipReader::ZipReader(const std::filesystem::path& archive) : access_(archive) {
    // The path object's address goes in as minizip's file name; StreamOpen ignores it and opens
    // access_.path() itself.
    handle_ = unzOpen2_64(&access_.path(), access_.functions());
    if (handle_ == nullptr) {
        // When no errno was recorded, the file opened but minizip found no zip structure in it,
        // hence the fallback reason.
        const std::string failure = access_.LastFailure();
        throw ArchiveError(archive, "Cannot read the archive",
                           failure.empty() ? "not a zip archive, or damaged" : failure);
    }
}

ZipReader::~ZipReader() {
    // The constructor throws when the handle is null, so a reader that was constructed always
    // closes a real handle here.
    unzClose(handle_);
}

bool ZipReader::GoToFirstEntry() {
    // minizip reports an archive without entries as damaged when asked for the first one.
    unz_global_info64 global{};
    const int code = unzGetGlobalInfo64(handle_, &global);
    if (code != UNZ_OK) {
        // Fail never returns, so the entry count below is read only after a successful call.
        Fail(code, "");
    }
    if (global.number_entry == 0) {
        return false;
    }
    const int first = unzGoToFirstFile(handle_);
    if (first != UNZ_OK) {
        Fail(first, "");
    }
    return true;
}

bool ZipReader::GoToNextEntry() {
    // UNZ_END_OF_LIST_OF_FILE is the normal end of the walk, and only other codes are errors. Call
    // this only after GoToFirstEntry returned true.
    const int code = unzGoToNextFile(handle_);
    if (code == UNZ_END_OF_LIST_OF_FILE) {
        return false;
    }
    if (code != UNZ_OK) {
        Fail(code, "");
    }
    return true;
}

ZipEntryInfo ZipReader::CurrentEntry() {
    unz_file_info64 info{};
    // This first call passes no buffers and only learns the length of the name. The second call
    // fills a string of exactly that size, so names of any length come through.
    int code = unzGetCurrentFileInfo64(handle_, &info, nullptr, 0, nullptr, 0, nullptr, 0);
    if (code != UNZ_OK) {
        Fail(code, "");
    }
    ZipEntryInfo entry;
    // Example: a stored name of 9 bytes gives a 9-character string, which the second call then
    // fills.
    entry.stored_name.assign(info.size_filename, '\0');
    code = unzGetCurrentFileInfo64(handle_, &info, entry.stored_name.data(),
                                   static_cast<uLong>(entry.stored_name.size()), nullptr, 0,
                                   nullptr, 0);
    if (code != UNZ_OK) {
        Fail(code, "");
    }
    // The raw bytes stay in stored_name so that a copied entry keeps its exact name; the decoded
    // form is what EntryContext shows.
    entry.name = DecodeEntryName(entry.stored_name);
    // The uLong fields are narrowed to 32 bits, which is their width in the zip format.
    entry.flags = static_cast<std::uint32_t>(info.flag);
    entry.method = static_cast<std::uint32_t>(info.compression_method);
    entry.crc = static_cast<std::uint32_t>(info.crc);
    entry.compressed_size = info.compressed_size;
    entry.uncompressed_size = info.uncompressed_size;
    entry.dos_date = static_cast<std::uint32_t>(info.dosDate);
    entry.version_made_by = static_cast<std::uint32_t>(info.version);
    entry.internal_attributes = static_cast<std::uint32_t>(info.internal_fa);
    entry.external_attributes = static_cast<std::uint32_t>(info.external_fa);
    return entry;
}

std::string ZipReader::ReadCurrentEntry(const ZipEntryInfo& entry) {
    // Opens the entry for decompressed reading; ReadCurrentEntryOpened then reads it to the end
    // and closes it.
    const int code = unzOpenCurrentFile(handle_);
    if (code != UNZ_OK) {
        Fail(code, EntryContext(entry));
    }
    std::string content;
    ReadCurrentEntryOpened(
        entry, [&content](const char* data, std::size_t size) { content.append(data, size); });
    // minizip checks the checksum only when the declared size was reached; a stream that
    // ends early would otherwise pass as a shorter file.
    if (content.size() != entry.uncompressed_size) {
        // Example: an entry that declares 1000 bytes but whose stream stops after 600 fails here
        // as damaged.
        Fail(UNZ_BADZIPFILE, EntryContext(entry));
    }
    return content;
}

void ZipReader::ReadCurrentEntryRaw(const ZipEntryInfo& entry, const ChunkSink& sink) {
    int method = 0;
    int level = 0;
    // The final argument 1 asks for raw mode, so reads return the stored bytes unchanged, without
    // inflating them.
    const int code = unzOpenCurrentFile2(handle_, &method, &level, 1);
    if (code != UNZ_OK) {
        Fail(code, EntryContext(entry));
    }
    std::uint64_t total = 0;
    ReadCurrentEntryOpened(entry, [&](const char* data, std::size_t size) {
        total += size;
        sink(data, size);
    });
    // In raw mode the count is compared with the compressed size, which is the amount actually
    // stored; a shortfall means the data was cut off.
    if (total != entry.compressed_size) {
        Fail(UNZ_BADZIPFILE, EntryContext(entry));
    }
}

void ZipReader::ReadCurrentEntryOpened(const ZipEntryInfo& entry, const ChunkSink& sink) {
    // One buffer is reused for every read, so memory stays bounded whatever the entry's size; the
    // sink must copy what it keeps.
    std::string buffer(kChunkSize, '\0');
    for (;;) {
        const int count =
            unzReadCurrentFile(handle_, buffer.data(), static_cast<unsigned>(buffer.size()));
        // A negative count is a minizip or zlib error code that Fail maps to a reason, and zero
        // means the entry is exhausted.
        if (count < 0) {
            Fail(count, EntryContext(entry));
        }
        if (count == 0) {
            break;
        }
        sink(buffer.data(), static_cast<std::size_t>(count));
    }
    // For a decompressed read, closing is where minizip reports UNZ_CRCERROR on a checksum
    // mismatch, so it must come after the loop has reached the end.
    const int code = unzCloseCurrentFile(handle_);
    if (code != UNZ_OK) {
        Fail(code, EntryContext(entry));
    }
}

// Turns a minizip or zlib code into a readable reason and always throws. For UNZ_ERRNO it prefers
// the errno recorded by the callbacks. Example: Z_DATA_ERROR with the context entry "x" gives
// entry "x": damaged (invalid compressed data).
void ZipReader::Fail(int code, std::string_view context) const {
    std::string reason;
    switch (code) {
        case UNZ_ERRNO:
            reason = access_.LastFailure();
            if (reason.empty()) {
                reason = "damaged or cut short";
            }
            break;
        case UNZ_BADZIPFILE:
            // When no entry is named the whole file is in doubt, so the message allows that it may
            // not be a zip archive at all.
            reason = context.empty() ? "not a zip archive, or damaged" : "damaged";
            break;
        case UNZ_CRCERROR:
            reason = "damaged (checksum mismatch)";
            break;
        case Z_DATA_ERROR:
            reason = "damaged (invalid compressed data)";
            break;
        case Z_MEM_ERROR:
            reason = "not enough memory";
            break;
        default:
            reason =
                "damaged or in an unsupported format (minizip error " + std::to_string(code) + ")";
            break;
    }
    throw ArchiveError(access_.path(), "Cannot read the archive", WithContext(context, reason));
}

// ---- writing

ZipWriter::ZipWriter(const std::filesystem::path& file, std::filesystem::path shown_name)
    : access_(file), shown_name_(std::move(shown_name)) {
    // APPEND_STATUS_CREATE makes StreamOpen use "wb", so an existing file is truncated. When the
    // handle is null, any recorded errno supplies the reason.
    handle_ = zipOpen2_64(&access_.path(), APPEND_STATUS_CREATE, nullptr, access_.functions());
    if (handle_ == nullptr) {
        Fail(ZIP_ERRNO, "");
    }
}

ZipWriter::~ZipWriter() {
    // handle_ is null after Close, so the central directory is never written twice.
    if (handle_ != nullptr) {
        zipClose(handle_, nullptr);
    }
}

void ZipWriter::AddEntry(std::string_view utf8_name, bool utf8_flag, std::string_view content,
                         std::uint32_t dos_date, const std::optional<std::string>& password) {
    // The checksum covers the uncompressed content, as the zip headers require. crc32_z takes a
    // size_t length, so content of any size is summed in one call.
    const uLong crc = crc32_z(0, reinterpret_cast<const Bytef*>(content.data()), content.size());
    // Compressing here rather than in minizip lets the encryption work on the finished deflate
    // stream before minizip frames it.
    std::string stored = DeflateForEntry(content, kCompressionLevel);
    // Bit 11 (0x800) marks the name as UTF-8, and bit 0, set below, marks the entry as encrypted.
    uLong flags = utf8_flag ? 0x800 : 0;
    // An empty password counts as no password.
    if (password.has_value() && !password->empty()) {
        stored = EncryptForEntry(stored, *password, static_cast<std::uint32_t>(crc));
        flags |= 1;
    }
    const std::string name(utf8_name);
    zip_fileinfo info{};
    info.dosDate = dos_date;
    // Zip64 is requested when either size reaches 0xFFFFFFFF, the most a 32-bit size field can
    // hold. For example, 5 GiB of content sets it; 3 GiB of content whose stored bytes are also
    // under that limit does not.
    const int zip64 = content.size() >= 0xFFFFFFFFU || stored.size() >= 0xFFFFFFFFU ? 1 : 0;
    // Written as a raw entry: minizip only frames the bytes made above.
    int code =
        zipOpenNewFileInZip4_64(handle_, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                Z_DEFLATED, kCompressionLevel, 1, -MAX_WBITS, DEF_MEM_LEVEL,
                                Z_DEFAULT_STRATEGY, nullptr, 0, kVersionMadeBy, flags, zip64);
    if (code != ZIP_OK) {
        // Failures here and at close name the entry by its UTF-8 name as given.
        Fail(code, "entry \"" + name + "\"");
    }
    // WriteChunk splits the bytes into pieces that fit the unsigned length minizip accepts.
    WriteChunk(stored.data(), stored.size());
    // In raw mode minizip cannot learn the uncompressed size or the checksum, so both are supplied
    // here for the headers.
    code = zipCloseFileInZipRaw64(handle_, content.size(), crc);
    if (code != ZIP_OK) {
        Fail(code, "entry \"" + name + "\"");
    }
}

void ZipWriter::AddRawEntry(const ZipEntryInfo& entry,
                            const std::function<void(const ChunkSink&)>& fill) {
    // Methods other than stored (0) and deflate are refused before anything of the entry is
    // written.
    if (entry.method != 0 && entry.method != Z_DEFLATED) {
        throw ArchiveError(shown_name_, "Cannot update the archive",
                           EntryContext(entry) + " uses a compression method that cannot be kept");
    }
    zip_fileinfo info{};
    info.dosDate = entry.dos_date;
    info.internal_fa = entry.internal_attributes;
    info.external_fa = entry.external_attributes;
    // The source entry's flags are kept, including the UTF-8 and encryption bits, so the copied
    // entry decodes and decrypts as before.
    uLong flags = entry.flags;
    if (!entry.IsEncrypted()) {
        // The sizes go into the local header, so no data descriptor follows. An encrypted
        // entry keeps the bit: its password check byte was taken from the time instead of
        // the checksum because of it.
        flags &= ~uLong{8};
    }
    // Same zip64 rule as AddEntry, applied to the source entry's recorded sizes.
    const int zip64 =
        (entry.compressed_size >= 0xFFFFFFFFU || entry.uncompressed_size >= 0xFFFFFFFFU) ? 1 : 0;
    // Level 0 with raw mode 1 has minizip frame the bytes without compressing them again. The
    // stored name bytes, the method and the version made by are carried over unchanged.
    int code = zipOpenNewFileInZip4_64(handle_, entry.stored_name.c_str(), &info, nullptr, 0,
                                       nullptr, 0, nullptr, static_cast<int>(entry.method), 0, 1,
                                       -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                                       entry.version_made_by, flags, zip64);
    if (code != ZIP_OK) {
        Fail(code, EntryContext(entry));
    }
    // minizip counts the bytes that fill writes and records that count as the compressed size, so
    // fill must deliver exactly the stored bytes.
    fill([this](const char* data, std::size_t size) { WriteChunk(data, size); });
    // The uncompressed size and checksum come from the source entry, because raw bytes cannot be
    // checked here.
    code = zipCloseFileInZipRaw64(handle_, entry.uncompressed_size, entry.crc);
    if (code != ZIP_OK) {
        Fail(code, EntryContext(entry));
    }
}

void ZipWriter::WriteChunk(const char* data, std::size_t size) {
    while (size > 0) {
        // Example: 150000 bytes go out as pieces of 65536, 65536 and 18928. The cast to unsigned
        // stays in range because no piece exceeds kChunkSize.
        const std::size_t piece = std::min(size, kChunkSize);
        const int code = zipWriteInFileInZip(handle_, data, static_cast<unsigned>(piece));
        if (code != ZIP_OK) {
            Fail(code, "");
        }
        data += piece;
        size -= piece;
    }
}

void ZipWriter::Close() {
    // The handle is cleared before closing, so the destructor will not close it a second time even
    // when this call throws.
    zipFile handle = std::exchange(handle_, nullptr);
    const int code = zipClose(handle, nullptr);
    if (code != ZIP_OK) {
        Fail(code, "");
    }
}

void ZipWriter::Fail(int code, std::string_view context) const {
    // A recorded errno takes priority over the minizip code, which only says that some file call
    // failed. The message names shown_name_ rather than the file actually written.
    std::string reason = access_.LastFailure();
    if (reason.empty()) {
        reason = code == Z_MEM_ERROR ? std::string("not enough memory")
                                     : "write error (minizip error " + std::to_string(code) + ")";
    }
    throw ArchiveError(shown_name_, "Cannot write the archive", WithContext(context, reason));
}

}  // namespace vorlin
