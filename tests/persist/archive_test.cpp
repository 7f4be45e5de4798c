/*
 * Exercises the archive code end to end: dated backups of the four data files, updates that keep
 * other entries, the password-protected automatic archive, and restoring with overwrite questions.
 * Each result is checked a second way, by reading entries straight through minizip, by building
 * odd archives with minizip, and by decrypting stored bytes with an independent routine. Every
 * test works in its own temporary folder, so the tests also check that nothing is left behind or
 * written outside it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "persist/archive.h"
#include "support/temporary_folder.h"
#include "support/text_literals.h"
#include "text/utf.h"

// Last: minizip's ioapi.h defines large-file macros for the C library.
#include <minizip/unzip.h>
#include <minizip/zip.h>

namespace vorlin {
namespace {

namespace fs = std::filesystem;
using testing::U;

using testing::FolderContent;
using testing::ReadBytes;
using testing::WriteBytes;

// Backups list and restore their entries in this order.
const std::u16string kDataFileNames[] = {u"Vorlin.xml", u"Apps.xml", u"Options.xml", u"Stats.xml"};

// The data files with content that text-mode handling or a lost byte would change.
void WriteDataFiles(const fs::path& folder, std::string_view version) {
    for (const std::u16string& name : kDataFileNames) {
        // The explicit length keeps the embedded zero byte, which the literal alone would end at.
        // The mix of CRLF and LF line ends exposes any line-end translation.
        std::string content = "<?xml version=\"1.0\"?>\r\n<" + Utf16ToUtf8(name) + " v=\"" +
                              std::string(version) + "\">\n" + std::string("\xC3\xA4\0\x1A\xFF", 5);
        // The 200 repeated lines give the deflate stream enough data to be more than a few bytes.
        for (int line = 0; line < 200; ++line) {
            content += "<item trigger=\"t" + std::to_string(line) + "\"/>\r\n";
        }
        WriteBytes(folder / fs::path(name), content);
    }
}

// An archive made with minizip directly, for names and layouts our writer never produces.
// Test paths are ASCII, so minizip's own narrow-name file access reaches them everywhere.
void WriteArchiveWithMinizip(const fs::path& archive,
                             const std::vector<std::pair<std::string, std::string>>& entries) {
    zipFile zip = zipOpen64(archive.string().c_str(), APPEND_STATUS_CREATE);
    // An ASSERT here only returns from this helper; the calling test carries on.
    ASSERT_NE(zip, nullptr);
    for (const auto& [name, content] : entries) {
        // No extra fields or comment, deflate at level 6.
        ASSERT_EQ(zipOpenNewFileInZip64(zip, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr,
                                        Z_DEFLATED, 6, 0),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size())),
                  ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

// found stays false when the archive does not open or the name is absent; data_position is the
// offset of the entry's stored data in the file.
struct MinizipEntry {
    bool found = false;
    unz_file_info64 info{};
    bool read_cleanly = false;  // opened, read and closed without an error
    std::string content;
    ZPOS64_T data_position = 0;
};

enum class ReadMode { kDecompressed, kStoredBytes };

// One entry as minizip itself reads it: decompressed, or its stored bytes as they are.
// (minizip cannot decrypt: its unzip.c is always built without decryption.)
MinizipEntry ReadEntryWithMinizip(const fs::path& archive, const char* name,
                                  ReadMode mode = ReadMode::kDecompressed) {
    MinizipEntry entry;
    unzFile unzip = unzOpen64(archive.string().c_str());
    // Either failure returns the entry with found false and no content.
    if (unzip == nullptr || unzLocateFile(unzip, name, 1) != UNZ_OK) {
        unzClose(unzip);
        return entry;
    }
    entry.found = true;
    // The info is read before opening, so the flags and checksum are known even when the entry
    // cannot be read.
    unzGetCurrentFileInfo64(unzip, &entry.info, nullptr, 0, nullptr, 0, nullptr, 0);
    // The raw flag of 1 with no password yields the stored bytes as they are, still compressed
    // and, for encrypted entries, still encrypted.
    const int opened = mode == ReadMode::kStoredBytes
                           ? unzOpenCurrentFile2(unzip, nullptr, nullptr, 1)
                           : unzOpenCurrentFile(unzip);
    bool clean = opened == UNZ_OK;
    entry.data_position = unzGetCurrentFileZStreamPos64(unzip);
    char buffer[4096];
    int count = 0;
    // Reads until unzReadCurrentFile returns 0 at the end or a negative error code.
    while (clean && (count = unzReadCurrentFile(unzip, buffer, sizeof buffer)) > 0) {
        entry.content.append(buffer, static_cast<std::size_t>(count));
    }
    // Clean only when reading ended at 0 and closing the entry also reports no error.
    clean = clean && count == 0 && unzCloseCurrentFile(unzip) == UNZ_OK;
    entry.read_cleanly = clean;
    unzClose(unzip);
    return entry;
}

// The traditional zip decryption and the inflating of the result, written from the format's
// description apart from the archive code so that the two check each other. Nothing unless
// the content comes out whole with the right checksum.
std::optional<std::string> DecryptEntry(const std::string& stored, const std::string& password,
                                        const unz_file_info64& info) {
    // A 256-entry lookup table, each index shifted eight times with a conditional xor.
    std::uint32_t crc_table[256];
    for (std::uint32_t index = 0; index < 256; ++index) {
        std::uint32_t value = index;
        for (int bit = 0; bit < 8; ++bit) {
            value = (value & 1U) ? 0xEDB88320U ^ (value >> 1) : value >> 1;
        }
        crc_table[index] = value;
    }
    // Three keys start from fixed values and then take in every password byte.
    std::uint32_t keys[3] = {305419896U, 591751049U, 878082192U};
    const auto update_keys = [&](std::uint8_t byte) {
        keys[0] = crc_table[(keys[0] ^ byte) & 0xFF] ^ (keys[0] >> 8);
        keys[1] = (keys[1] + (keys[0] & 0xFF)) * 134775813U + 1;
        keys[2] = crc_table[(keys[2] ^ (keys[1] >> 24)) & 0xFF] ^ (keys[2] >> 8);
    };
    for (const char unit : password) {
        update_keys(static_cast<std::uint8_t>(unit));
    }
    std::string plain;
    // Each stored byte is xored with a byte derived from keys[2]; the keys are then updated with
    // the decrypted byte, so the bytes must be handled strictly in order.
    for (const char unit : stored) {
        const std::uint32_t temp = (keys[2] | 2U) & 0xFFFFU;
        const auto byte = static_cast<std::uint8_t>(static_cast<std::uint8_t>(unit) ^
                                                    (((temp * (temp ^ 1U)) >> 8) & 0xFFU));
        update_keys(byte);
        plain.push_back(static_cast<char>(byte));
    }
    // The first 12 decrypted bytes are a header whose last byte must match the top byte of the
    // entry's checksum. This check is only one byte, so a wrong password can pass it; the full
    // checksum below still rejects the result.
    if (plain.size() < 12 || static_cast<std::uint8_t>(plain[11]) != (info.crc >> 24)) {
        return std::nullopt;
    }
    // The output is sized from the entry's uncompressed size; negative window bits inflate raw
    // deflate data with no zlib header.
    std::string content(info.uncompressed_size, '\0');
    z_stream stream{};
    inflateInit2(&stream, -MAX_WBITS);
    stream.next_in = reinterpret_cast<Bytef*>(plain.data() + 12);
    stream.avail_in = static_cast<uInt>(plain.size() - 12);
    stream.next_out = reinterpret_cast<Bytef*>(content.data());
    stream.avail_out = static_cast<uInt>(content.size());
    const int result = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    const uLong crc =
        crc32(0, reinterpret_cast<const Bytef*>(content.data()), static_cast<uInt>(content.size()));
    // Accepts only a finished stream that fills the output exactly and matches the checksum.
    if (result != Z_STREAM_END || stream.avail_out != 0 || crc != info.crc) {
        return std::nullopt;
    }
    return content;
}

// Runs `action`, which must throw ArchiveError whose message holds every one of `fragments`
// (the file name, and the reason where it matters).
void ExpectArchiveError(const std::function<void()>& action,
                        std::initializer_list<std::string_view> fragments) {
    // Any other exception type escapes and fails the test on its own.
    try {
        action();
        ADD_FAILURE() << "no ArchiveError";
    } catch (const ArchiveError& error) {
        for (const std::string_view fragment : fragments) {
            EXPECT_NE(std::string_view(error.what()).find(fragment), std::string_view::npos)
                << error.what();
        }
    }
}

// An overwrite callback that allows every file.
bool AnswerYes(const std::u16string&) {
    return true;
}

class ArchiveTest : public ::testing::Test {
  protected:
    fs::path NewFolder(const std::u16string& name) const {
        const fs::path folder = root_ / fs::path(name);
        fs::create_directories(folder);
        return folder;
    }

    // Declared before root_, so the folder exists before root_ refers to its path.
    const testing::TemporaryFolder root_folder_;
    const fs::path& root_ = root_folder_.Path();
    const TDateTime may_4th_2012_ = EncodeDateTime(2012, 5, 4, 13, 20, 6);
};

TEST_F(ArchiveTest, BackupHoldsTheFourDataFilesUnderPlainNamesAndRestoresThemExactly) {
    const fs::path data = NewFolder(U("Dätä"));
    const fs::path safe = NewFolder(U("Sicherung ü"));
    WriteDataFiles(data, "1");

    // Returns the path it wrote; the name comes from the date only.
    const fs::path archive = WriteBackupArchive(data, safe, may_4th_2012_);

    EXPECT_EQ(archive, safe / fs::path(u"Vorlin_Backup_2012-05-04.zip"));
    const std::vector<std::u16string> in_order(std::begin(kDataFileNames),
                                               std::end(kDataFileNames));
    EXPECT_EQ(ListArchive(archive), in_order);
    // The copy has an ASCII path, which minizip's narrow-name access can reach.
    fs::copy_file(archive, root_ / "plain.zip");
    const MinizipEntry stats = ReadEntryWithMinizip(root_ / "plain.zip", "Stats.xml");
    EXPECT_EQ(stats.info.compression_method, static_cast<uLong>(Z_DEFLATED));
    EXPECT_EQ(stats.info.flag & 1U, 0U) << "not encrypted";
    EXPECT_TRUE(stats.read_cleanly);

    const fs::path restored = NewFolder(U("Zurück"));
    // Returns the names it wrote, in archive order.
    EXPECT_EQ(ExtractArchive(archive, restored, AnswerYes), in_order);
    for (const std::u16string& name : kDataFileNames) {
        EXPECT_EQ(ReadBytes(restored / fs::path(name)), ReadBytes(data / fs::path(name)))
            << Utf16ToUtf8(name);
    }

    // A second backup the same day updates the archive in place of a second one.
    WriteDataFiles(data, "2");
    // Adding a quarter day moves the time six hours later, still on the same date, so the same
    // archive name is reused.
    EXPECT_EQ(WriteBackupArchive(data, safe, may_4th_2012_ + 0.25), archive);
    EXPECT_EQ(ListArchive(archive), in_order);
    const fs::path second = NewFolder(u"second");
    ExtractArchive(archive, second, AnswerYes);
    EXPECT_EQ(ReadBytes(second / "Apps.xml"), ReadBytes(data / "Apps.xml"));
    // A single file shows that no second archive and no temporary file were left.
    EXPECT_EQ(FolderContent(safe), std::vector<std::u16string>{u"Vorlin_Backup_2012-05-04.zip"});
}

TEST_F(ArchiveTest, UpdateReplacesEntriesOfTheSameNameAndKeepsTheOthers) {
    const fs::path archive = root_ / "update.zip";
    // The lowercase "vorlin.xml" entry is replaced by the new Vorlin.xml, so names must match
    // case-insensitively.
    WriteArchiveWithMinizip(archive, {{"Notes.txt", "keep me"},
                                      {"vorlin.xml", "old items"},
                                      {"Extra/Data.bin", std::string("\0\1binary", 8)}});
    WriteBytes(root_ / "new-items", "new items");
    WriteBytes(root_ / "new-apps", "new apps");

    WriteArchive(archive,
                 {{root_ / "new-items", u"Vorlin.xml"}, {root_ / "new-apps", u"Apps.xml"}});

    // Kept entries stay first in their old order, and the new ones follow in the order given.
    EXPECT_EQ(ListArchive(archive), (std::vector<std::u16string>{u"Notes.txt", u"Extra/Data.bin",
                                                                 u"Vorlin.xml", u"Apps.xml"}));
    const fs::path out = NewFolder(u"out");
    ExtractArchive(archive, out, AnswerYes);
    EXPECT_EQ(ReadBytes(out / "Notes.txt"), "keep me");
    // The entry in the Extra folder is restored under its last name component only.
    EXPECT_EQ(ReadBytes(out / "Data.bin"), std::string("\0\1binary", 8));
    EXPECT_EQ(ReadBytes(out / "Vorlin.xml"), "new items");
    EXPECT_EQ(ReadBytes(out / "Apps.xml"), "new apps");
    // No temporary file is left beside the updated archive.
    EXPECT_EQ(FolderContent(root_),
              (std::vector<std::u16string>{u"new-apps", u"new-items", u"out", u"update.zip"}));
}

TEST_F(ArchiveTest, AutomaticArchiveIsReadableOnlyWithItsPassword) {
    const fs::path data = NewFolder(U("Dätä"));
    WriteDataFiles(data, "1");
    // Only the first two data files go in, under a fixed name inside the data folder.
    WriteAutomaticArchive(data, "tolbery");

    const fs::path archive = data / "Vorlin.aaee";
    EXPECT_EQ(ListArchive(archive), (std::vector<std::u16string>{u"Vorlin.xml", u"Apps.xml"}));
    const fs::path plain_copy = root_ / "copy.aaee";
    fs::copy_file(archive, plain_copy);
    for (const char* name : {"Vorlin.xml", "Apps.xml"}) {
        SCOPED_TRACE(name);
        const std::string original = ReadBytes(data / name);
        const MinizipEntry without = ReadEntryWithMinizip(plain_copy, name);
        ASSERT_TRUE(without.found);
        EXPECT_EQ(without.info.flag & 1U, 1U);
        // Without the password minizip must fail or give back something other than the original.
        EXPECT_FALSE(without.read_cleanly && without.content == original);

        const MinizipEntry stored = ReadEntryWithMinizip(plain_copy, name, ReadMode::kStoredBytes);
        EXPECT_EQ(DecryptEntry(stored.content, "tolbery", stored.info), original);
        // A misspelled password must be rejected.
        EXPECT_EQ(DecryptEntry(stored.content, "tolberry", stored.info), std::nullopt);
    }

    const fs::path out = NewFolder(u"out");
    // Extraction takes no password, so an encrypted archive raises an error naming the archive and
    // the reason, and nothing is written.
    ExpectArchiveError([&] { ExtractArchive(archive, out, AnswerYes); },
                       {"Vorlin.aaee", "password"});
    EXPECT_TRUE(FolderContent(out).empty());

    // Entries kept by an update stay encrypted and readable under the same password.
    WriteBytes(data / "Notes.txt", "notes");
    // Updating with the password re-encrypts the new entry and leaves the kept ones readable with
    // it.
    WriteArchive(plain_copy, {{data / "Notes.txt", u"Notes.txt"}}, "tolbery");
    const MinizipEntry kept = ReadEntryWithMinizip(plain_copy, "Apps.xml", ReadMode::kStoredBytes);
    EXPECT_EQ(DecryptEntry(kept.content, "tolbery", kept.info), ReadBytes(data / "Apps.xml"));
    const MinizipEntry added =
        ReadEntryWithMinizip(plain_copy, "Notes.txt", ReadMode::kStoredBytes);
    EXPECT_EQ(DecryptEntry(added.content, "tolbery", added.info), "notes");
}

TEST_F(ArchiveTest, AutomaticArchiveTakesTheFilesThatExist) {
    const fs::path data = NewFolder(u"data");
    // No data files exist yet, so no archive may be created.
    WriteAutomaticArchive(data, "tolbery");
    EXPECT_FALSE(fs::exists(data / "Vorlin.aaee")) << "nothing to archive yet";

    WriteBytes(data / "Vorlin.xml", "items");
    WriteBytes(data / "Stats.xml", "stats");
    WriteAutomaticArchive(data, "tolbery");
    // Stats.xml exists but is not among the files the automatic archive takes.
    EXPECT_EQ(ListArchive(data / "Vorlin.aaee"), std::vector<std::u16string>{u"Vorlin.xml"});
}

TEST_F(ArchiveTest, RestoreAsksBeforeReplacingAndKeepsAFileOnNo) {
    const fs::path backup_data = NewFolder(u"backup");
    WriteDataFiles(backup_data, "backup");
    const fs::path archive = WriteBackupArchive(backup_data, root_, may_4th_2012_);
    const fs::path data = NewFolder(u"data");
    WriteDataFiles(data, "current");
    // A file that is not there is written without asking.
    fs::remove(data / "Stats.xml");
    const std::string current_apps = ReadBytes(data / "Apps.xml");

    std::vector<std::u16string> asked;
    const std::vector<std::u16string> written =
        ExtractArchive(archive, data, [&asked](const std::u16string& name) {
            asked.push_back(name);
            return name != u"Apps.xml";
        });

    // Asked in archive order, and only for files that already exist.
    EXPECT_EQ(asked, (std::vector<std::u16string>{u"Vorlin.xml", u"Apps.xml", u"Options.xml"}));
    // Declining Apps.xml leaves it out of the result and keeps its current content.
    EXPECT_EQ(written, (std::vector<std::u16string>{u"Vorlin.xml", u"Options.xml", u"Stats.xml"}));
    EXPECT_EQ(ReadBytes(data / "Apps.xml"), current_apps);
    for (const char* name : {"Vorlin.xml", "Options.xml", "Stats.xml"}) {
        EXPECT_EQ(ReadBytes(data / name), ReadBytes(backup_data / name)) << name;
    }
    EXPECT_EQ(FolderContent(data), (std::vector<std::u16string>{u"Apps.xml", u"Options.xml",
                                                                u"Stats.xml", u"Vorlin.xml"}));
}

TEST_F(ArchiveTest, ExtractsOnlyInsideTheFolderUnderPlainNames) {
    struct Case {
        const char* entry;
        const char16_t* restored_as;  // null: skipped
    };
    // Every name is cut to its last component after slashes, backslashes and a drive prefix, so
    // "../evil.txt" becomes "evil.txt". Entries ending in a folder, dot-only names, reserved
    // device names and names with characters invalid in file names are skipped.
    const Case cases[] = {
        {"../evil.txt", u"evil.txt"},
        {"/abs.txt", u"abs.txt"},
        {"sub/dir/Apps.xml", u"Apps.xml"},
        {"..\\back.txt", u"back.txt"},
        {"C:drive.txt", u"drive.txt"},
        {"other/apps.XML", nullptr},  // the same file as Apps.xml on Windows: first one wins
        {"folder/", nullptr},
        {"..", nullptr},
        {"sub/. .", nullptr},
        {"aux.txt", nullptr},
        {"what?.txt", nullptr},
    };
    std::vector<std::pair<std::string, std::string>> entries;
    std::vector<std::u16string> expected;
    for (const Case& item : cases) {
        // Each content names its entry, so the files show which entry they came from.
        entries.emplace_back(item.entry, std::string("from ") + item.entry);
        if (item.restored_as != nullptr) {
            expected.emplace_back(item.restored_as);
        }
    }
    const fs::path archive = root_ / "slip.zip";
    WriteArchiveWithMinizip(archive, entries);
    const fs::path folder = NewFolder(u"data");

    // The result keeps archive order, while the folder listing is sorted, hence the sort before
    // comparing.
    EXPECT_EQ(ExtractArchive(archive, folder, AnswerYes), expected);

    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderContent(folder), expected);
    EXPECT_EQ(FolderContent(root_), (std::vector<std::u16string>{u"data", u"slip.zip"}));
    // The absolute entry must not land at the root of the file system.
    EXPECT_FALSE(fs::exists(root_.root_path() / "abs.txt"));
    // The later "other/apps.XML" entry did not overwrite the first one.
    EXPECT_EQ(ReadBytes(folder / "Apps.xml"), "from sub/dir/Apps.xml");
    EXPECT_EQ(ReadBytes(folder / "evil.txt"), "from ../evil.txt");
}

TEST_F(ArchiveTest, EntryNamesOutsideAsciiSurviveBothWays) {
    WriteBytes(root_ / "source", "content");
    const fs::path archive = root_ / "names.zip";
    WriteArchive(archive, {{root_ / "source", U("Übersicht €.xml")}});
    EXPECT_EQ(ListArchive(archive), std::vector<std::u16string>{U("Übersicht €.xml")});
    // minizip compares raw name bytes, so this lookup succeeds only if the stored name is exactly
    // this byte string.
    const MinizipEntry entry = ReadEntryWithMinizip(archive,
                                                    "\xC3\x9C"
                                                    "bersicht \xE2\x82\xAC.xml");
    EXPECT_EQ(entry.info.flag & 0x800U, 0x800U) << "marked as UTF-8 for other tools";

    const fs::path out = NewFolder(u"out");
    EXPECT_EQ(ExtractArchive(archive, out, AnswerYes),
              std::vector<std::u16string>{U("Übersicht €.xml")});
    EXPECT_EQ(ReadBytes(out / fs::path(U("Übersicht €.xml"))), "content");

    // Older tools store names in code page 437 without the flag: 0x81 is "ü" there.
    const fs::path old_archive = root_ / "old.zip";
    WriteArchiveWithMinizip(old_archive, {{"\x81"
                                           "bersicht.txt",
                                           "old"}});
    // Without the flag, the reader decodes the name as code page 437.
    EXPECT_EQ(ListArchive(old_archive), std::vector<std::u16string>{U("übersicht.txt")});
}

TEST_F(ArchiveTest, DamagedArchiveRaisesAndWritesNothing) {
    const fs::path data = NewFolder(u"data");
    WriteDataFiles(data, "1");
    const fs::path good = WriteBackupArchive(data, root_, may_4th_2012_);
    const std::string bytes = ReadBytes(good);
    // Offset of the second entry's stored data; the first entry stays intact.
    const ZPOS64_T apps_data = ReadEntryWithMinizip(good, "Apps.xml").data_position;
    ASSERT_GT(apps_data, 0U);

    std::string changed_apps = bytes;
    // Flipping a byte inside Apps.xml's data leaves Vorlin.xml readable, so an empty output folder
    // shows every entry is checked before any file is written.
    changed_apps[apps_data + 20] = static_cast<char>(changed_apps[apps_data + 20] ^ 0x55);
    const std::pair<const char*, std::string> cases[] = {
        {"empty file", ""},
        {"not a zip archive", "PK\x03\x04 but nothing of an archive follows"},
        {"cut in half", bytes.substr(0, bytes.size() / 2)},
        {"end record cut short", bytes.substr(0, bytes.size() - 10)},
        {"second entry changed", changed_apps},
    };
    for (const auto& [damage, content] : cases) {
        SCOPED_TRACE(damage);
        const fs::path archive = root_ / "broken.zip";
        WriteBytes(archive, content);
        const fs::path out = NewFolder(u"out");
        // The message must name the archive that failed.
        ExpectArchiveError([&] { ExtractArchive(archive, out, AnswerYes); }, {"broken.zip"});
        EXPECT_TRUE(FolderContent(out).empty());
        // Removing the folder gives the next case a fresh, empty one.
        fs::remove_all(out);
    }
}

TEST_F(ArchiveTest, FailedWriteLeavesTheOldArchiveIntact) {
    const fs::path data = NewFolder(u"data");
    WriteDataFiles(data, "1");
    const fs::path safe = NewFolder(u"safe");
    const fs::path archive = WriteBackupArchive(data, safe, may_4th_2012_);
    // The writer's temporary file beside the archive; a directory of this name stops the write.
    const fs::path blocked_temporary = safe / "Vorlin_Backup_2012-05-04.zip.tmp";
    WriteDataFiles(data, "2");

    struct Case {
        const char* failure;
        std::function<void()> prepare;
        std::function<void()> undo;
        std::string named_file;
    };
    const Case cases[] = {
        {"a data file is missing", [&] { fs::rename(data / "Stats.xml", root_ / "away"); },
         [&] { fs::rename(root_ / "away", data / "Stats.xml"); }, "Stats.xml"},
        {"the archive cannot be written beside the old one",
         [&] { fs::create_directory(blocked_temporary); },
         [&] { EXPECT_TRUE(fs::remove(blocked_temporary)) << "not ours to remove"; },
         "Vorlin_Backup_2012-05-04.zip"},
        {"the old archive is damaged", [&] { WriteBytes(archive, "damaged"); }, [] {},
         "Vorlin_Backup_2012-05-04.zip"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.failure);
        item.prepare();
        // Read after prepare, so in the damaged case those damaged bytes are what must survive.
        const std::string before = ReadBytes(archive);
        ExpectArchiveError([&] { WriteBackupArchive(data, safe, may_4th_2012_); },
                           {item.named_file});
        EXPECT_EQ(ReadBytes(archive), before);
        item.undo();
        EXPECT_EQ(FolderContent(safe),
                  std::vector<std::u16string>{u"Vorlin_Backup_2012-05-04.zip"});
    }

    // A missing target folder raises an error naming it and is not created.
    ExpectArchiveError([&] { WriteBackupArchive(data, root_ / "missing", may_4th_2012_); },
                       {"missing"});
    EXPECT_FALSE(fs::exists(root_ / "missing"));
}

TEST(ArchiveTexts, NameTheBackupByDateAndAskBeforeARestore) {
    // Only the date counts; the time of day does not change the name.
    EXPECT_EQ(BackupArchiveName(EncodeDateTime(2012, 5, 4, 23, 59)),
              u"Vorlin_Backup_2012-05-04.zip");
    EXPECT_EQ(BackupArchiveName(EncodeDateTime(2024, 12, 31)), u"Vorlin_Backup_2024-12-31.zip");

    const std::u16string warning =
        u"If you continue, you will overwrite your current data, and you may lose recent "
        u"changes.\r\n\r\nIs this ok?";
    // A value with no time of day is shown as a date only, and no value as "never".
    const std::pair<std::optional<TDateTime>, std::u16string> cases[] = {
        {EncodeDateTime(2012, 5, 4, 13, 20, 6), u"2012-05-04 13:20:06"},
        {EncodeDateTime(2012, 5, 3), u"2012-05-03"},
        {std::nullopt, u"never"},
    };
    for (const auto& [last_saved, shown] : cases) {
        // The backup time always shows seconds, even when they are zero.
        EXPECT_EQ(RestoreQuestion(EncodeDateTime(2012, 5, 1, 8, 0, 0), last_saved),
                  u"This backup file was made on 2012-05-01 08:00:00.\r\n\r\n"
                  u"Your data was last saved on " +
                      shown + u".\r\n\r\n" + warning);
    }
}

TEST_F(ArchiveTest, FileTimeIsLocalAtTwoSecondPrecision) {
    using namespace std::chrono;
    // A missing file has no time at all.
    EXPECT_EQ(FileTimeForRestore(root_ / "missing.xml"), std::nullopt);

    const fs::path file = root_ / "dated.xml";
    WriteBytes(file, "x");
    const sys_seconds minute = sys_days{year{2012} / May / 4} + hours{13} + minutes{20};
    // Times round down to an even second: 7.9 s gives 6, 59.999 s gives 58 and 1.0 s gives 0.
    const std::pair<milliseconds, int> cases[] = {
        {milliseconds{7'900}, 6}, {milliseconds{6'000}, 6}, {milliseconds{59'999}, 58},
        {milliseconds{500}, 0},   {milliseconds{1'000}, 0},
    };
    for (const auto& [offset, expected_second] : cases) {
        SCOPED_TRACE(offset.count());
        fs::last_write_time(file, file_clock::from_sys(minute + offset));
        const std::time_t expected_time =
            system_clock::to_time_t(minute + seconds{expected_second});
        // The expected value is converted to local time, because FileTimeForRestore reports local
        // time.
        const std::tm local = *std::localtime(&expected_time);
        const TDateTime expected =
            EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                           local.tm_min, local.tm_sec);
        EXPECT_EQ(FileTimeForRestore(file), expected);
    }
}

}  // namespace
}  // namespace vorlin
