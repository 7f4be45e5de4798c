/*
 * Holds the update check's rules as plain functions: the reminder interval table and whether a
 * reminder is due, the version file's address made from the server setting, a tolerant reader for
 * that file's INI text, version comparison, the archive's address taken from the file, and the
 * texts shown to the user. The address VersionFileAddress builds is also what ArchiveAddress
 * checks to choose the archive's scheme. The interval table is built once and shared by every
 * lookup.
 */
#include "ui/rules/update_rules.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "text/ascii.h"
#include "text/code_page.h"
#include "ui/rules/text_format.h"

namespace vorlin {

namespace {

constexpr std::u16string_view kVersionFilePath = u"/downloads/updates/version.ini";

bool IsBlank(char16_t unit) {
    return unit == u' ' || unit == u'\t' || unit == u'\r' || unit == u'\n';
}

std::u16string_view Trim(std::u16string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool StartsWithIgnoringCase(std::u16string_view text, std::u16string_view start) {
    // `start` must already be lower case, since only the text's prefix is lowered before the
    // comparison.
    return text.size() >= start.size() && AsciiLowerCase(text.substr(0, start.size())) == start;
}

bool EqualIgnoringCase(std::u16string_view left, std::u16string_view right) {
    return AsciiLowerCase(left) == AsciiLowerCase(right);
}

// Only a whole string of decimal digits, optionally led by '-', is read; empty text, any other
// character or an overflow gives 0, so "12kB" reads as 0, not 12.
std::int64_t ReadWholeNumber(std::u16string_view text) {
    const std::string ascii(text.begin(), text.end());
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    return error == std::errc() && end == ascii.data() + ascii.size() ? value : 0;
}

}  // namespace

const std::array<UpdateInterval, 6>& UpdateIntervals() {
    // The stored values are not in list order (3 comes before 2) and 4 to 7 have no entry, so a
    // stored value is always looked up by UpdateIntervalPosition and never used as an index.
    static const std::array<UpdateInterval, 6> intervals{{
        {0, u"every day", 1, u"The program will ask you again tomorrow"},
        {1, u"every week", 7, u"The program will ask you again in one week"},
        {3, u"every two weeks", 14, u"The program will ask you again in two weeks"},
        {2, u"every month", 31, u"The program will ask you again in one month"},
        {8, u"when the program starts", -1, u"The program will ask you again next time it starts"},
        {9, u"never", -1,
         u"The program will not ask you again. \r\nYou must use the Update Check feature in the "
         u"Options window"},
    }};
    return intervals;
}

std::optional<int> UpdateIntervalPosition(std::uint8_t value) {
    const auto& intervals = UpdateIntervals();
    for (std::size_t position = 0; position < intervals.size(); ++position) {
        if (intervals[position].value == value) {
            return static_cast<int>(position);
        }
    }
    return std::nullopt;
}

bool ItsTimeForAnUpdateCheck(std::uint8_t update_check, TDateTime last_update, TDateTime now) {
    const auto position = UpdateIntervalPosition(update_check);
    if (!position) {
        return false;
    }
    const double days = UpdateIntervals()[static_cast<std::size_t>(*position)].days;
    // The program-start and never entries carry -1 days, so they are never due by age.
    if (days < 0) {
        return false;
    }
    // In whole milliseconds: two time stamps of the same time of day a week apart must be
    // exactly a week apart, whatever the rounding of their fractions.
    constexpr double kMillisecondsPerDay = 86400000.0;
    // Example: last_update 1.25 and now 8.25 are exactly 604800000 ms apart, which is not greater
    // than a week's 604800000, so a weekly check is not yet due at that instant.
    return std::llround((now - last_update) * kMillisecondsPerDay) >
           std::llround(days * kMillisecondsPerDay);
}

bool IsValidVersion(const VersionNumber& version) {
    // A -1 in any part marks a version that was not found, and makes the whole version invalid.
    return std::all_of(version.begin(), version.end(), [](int part) { return part >= 0; });
}

std::u16string VersionText(const VersionNumber& version) {
    return FormatText(u"%d.%d.%d.%d", {NumberText(version[0]), NumberText(version[1]),
                                       NumberText(version[2]), NumberText(version[3])});
}

bool IsNewerVersion(const VersionNumber& remote, const VersionNumber& local) {
    return IsValidVersion(remote) && remote > local;
}

UpdateAddress VersionFileAddress(std::u16string_view server) {
    server = Trim(server);
    if (server.empty()) {
        return {};
    }
    // Checked after trimming, so only blanks inside the address make it invalid.
    const bool blank_inside = std::any_of(server.begin(), server.end(), IsBlank);
    std::u16string address;
    if (server.find(u"://") == std::u16string_view::npos) {
        address = u"https://" + std::u16string(server);
    } else if (StartsWithIgnoringCase(server, u"https://") ||
               StartsWithIgnoringCase(server, u"http://")) {
        address = std::u16string(server);
    } else {
        return {UpdateAddress::Status::Invalid, {}};
    }
    while (address.ends_with(u'/')) {
        address.pop_back();
    }
    // Nothing but the scheme left: no host to ask.
    if (blank_inside || address.ends_with(u":") || address.ends_with(u"/")) {
        return {UpdateAddress::Status::Invalid, {}};
    }
    return {UpdateAddress::Status::Ready, address + std::u16string(kVersionFilePath)};
}

std::optional<std::u16string> ArchiveAddress(std::u16string_view url,
                                             std::u16string_view version_file_address) {
    url = Trim(url);
    // Blanks anywhere, after trimming, make the archive address unusable, as with the server
    // address.
    if (url.empty() || std::any_of(url.begin(), url.end(), IsBlank)) {
        return std::nullopt;
    }
    if (StartsWithIgnoringCase(url, u"https://")) {
        return std::u16string(url);
    }
    if (!StartsWithIgnoringCase(url, u"http://")) {
        return std::nullopt;
    }
    if (StartsWithIgnoringCase(version_file_address, u"https://")) {
        return u"https://" + std::u16string(url.substr(7));
    }
    return std::u16string(url);
}

VersionFile ReadVersionFile(std::string_view bytes) {
    const std::u16string text = DecodeTextFile(bytes);
    VersionFile file;
    bool in_versions = false;
    std::size_t start = 0;
    // The `<=` lets a last line without a line break be read; a CR LF pair yields an empty line
    // between CR and LF, skipped as blank.
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(u"\r\n", start);
        if (end == std::u16string::npos) {
            end = text.size();
        }
        const std::u16string_view line = Trim(std::u16string_view(text).substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == u';') {
            continue;
        }
        // A header turns reading on only for a section named Versions; a header without ']' or any
        // other name turns it off, so keys in later sections are ignored.
        if (line.front() == u'[') {
            const std::size_t close = line.find(u']');
            in_versions = close != std::u16string_view::npos &&
                          EqualIgnoringCase(Trim(line.substr(1, close - 1)), u"Versions");
            continue;
        }
        const std::size_t equals = line.find(u'=');
        if (!in_versions || equals == std::u16string_view::npos) {
            continue;
        }
        const std::u16string_view key = Trim(line.substr(0, equals));
        std::u16string_view value = Trim(line.substr(equals + 1));
        // Only one pair of matching quotes is removed: "1.3" in double quotes becomes 1.3, while a
        // double quote closed by a single quote stays as written.
        if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
            value.back() == value.front()) {
            value = value.substr(1, value.size() - 2);
        }
        // The first entry of a key counts, as the system's profile reader answers.
        if (EqualIgnoringCase(key, u"Vorlin.exe") && file.version.empty()) {
            file.version = std::u16string(value);
        } else if (EqualIgnoringCase(key, u"ZipSize") && file.zip_size == 0) {
            file.zip_size = ReadWholeNumber(value);
        } else if (EqualIgnoringCase(key, u"URL") && file.url.empty()) {
            file.url = std::u16string(value);
        }
    }
    return file;
}

std::u16string UpdateQuestion(std::u16string_view local_version,
                              std::u16string_view remote_version) {
    return FormatText(
        u"There is a newer version of Vorlin available:\r\n\r\nYour version: "
        u"%s\r\nUpdate version: %s\r\n\r\nWould you like to download and install "
        u"it now?",
        {std::u16string(local_version), std::u16string(remote_version)});
}

std::u16string DeclinedUpdateMessage(std::uint8_t update_check) {
    std::u16string message;
    // A value without an entry gives no answer, so the message is then just the blank lines and
    // the hint.
    if (const auto position = UpdateIntervalPosition(update_check)) {
        message = UpdateIntervals()[static_cast<std::size_t>(*position)].answer;
    }
    return message + u"\r\n\r\nYou can change this setting in the Options screen, under 'Updates'";
}

}  // namespace vorlin
