#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ports.h"

namespace vorlin {

// The rules of the update check: how often a reminder is due, where the version file is
// fetched from, how versions compare, and what the user is told.

// One entry of the reminder interval list, in the list's order.
struct UpdateInterval {
    std::uint8_t value;      // stored in UpdateCheck
    const char16_t* entry;   // the list's text
    double days;             // due when the last download is older; < 0: never by age
    const char16_t* answer;  // what a declined update is told
};
const std::array<UpdateInterval, 6>& UpdateIntervals();
// The list position of a stored value; nothing for a value without entry (4 to 7).
std::optional<int> UpdateIntervalPosition(std::uint8_t value);

// True when the time since `last_update`, in days with fractions, is strictly greater than
// the interval of `update_check`; always false for "when the program starts", "never" and
// the values without entry.
bool ItsTimeForAnUpdateCheck(std::uint8_t update_check, TDateTime last_update, TDateTime now);

// A version as major.minor.release.build; all -1 when no version was found.
using VersionNumber = std::array<int, 4>;

bool IsValidVersion(const VersionNumber& version);
// "1.3.5.120".
std::u16string VersionText(const VersionNumber& version);
// Whether `remote` is a later version than `local`: the four numbers compared in order.
// A version that was not found is never later.
bool IsNewerVersion(const VersionNumber& remote, const VersionNumber& local);

// Where the version file is fetched from, made of the update server setting.
struct UpdateAddress {
    enum class Status {
        NotSet,   // the setting is empty: nothing may be fetched
        Invalid,  // a scheme other than http or https, or blanks inside
        Ready,
    };
    Status status = Status::NotSet;
    std::u16string address;
};
// A server given without a scheme is reached over HTTPS; one given with http:// or
// https:// keeps it. The version file is "/downloads/updates/version.ini" under it.
UpdateAddress VersionFileAddress(std::u16string_view server);

// Where the release archive is fetched from: the version file's "URL", which must be an
// http or https address. When the version file itself came over HTTPS, the archive does
// too, so that it cannot be swapped on the way. Nothing for any other address.
std::optional<std::u16string> ArchiveAddress(std::u16string_view url,
                                             std::u16string_view version_file_address);

// The "Versions" section of a version file (an INI text).
struct VersionFile {
    std::u16string version;  // "Vorlin.exe", empty when missing
    std::int64_t zip_size = 0;
    std::u16string url;
};
// Section and key names are matched without regard to case; values are trimmed and lose
// one pair of surrounding quotes. UTF-8 or Windows-1252 alike.
VersionFile ReadVersionFile(std::string_view bytes);

// The question before a download, with both versions as the files give them.
std::u16string UpdateQuestion(std::u16string_view local_version,
                              std::u16string_view remote_version);
// What a declined update is told: the interval's answer and the hint about the page.
std::u16string DeclinedUpdateMessage(std::uint8_t update_check);

inline constexpr char16_t kCannotConnectMessage[] =
    u"Cannot connect to the update server at present.\r\n\r\nPlease try again later.";
inline constexpr char16_t kUpToDateMessage[] =
    u"You are already running the most up-to-date version of the program";
inline constexpr char16_t kDownloadedMessage[] = u"Thank you for testing the auto-update feature.";
inline constexpr char16_t kNoUpdateServerMessage[] =
    u"No update server is set.\r\n\r\nEnter the address of an update server on this page "
    u"first; until then nothing is fetched.";
inline constexpr char16_t kInvalidUpdateServerMessage[] =
    u"The update server's address cannot be used.\r\n\r\nGive a host name, or an address "
    u"that starts with https:// or http://.";
inline constexpr char16_t kUnreadableVersionFileMessage[] =
    u"The update server's answer holds no version of the program.\r\n\r\nPlease try again "
    u"later.";
inline constexpr char16_t kDownloadFailedMessage[] =
    u"The new version could not be downloaded.\r\n\r\nPlease try again later.";

inline constexpr char16_t kVersionFileName[] = u"version.ini";
inline constexpr char16_t kReleaseArchiveName[] = u"Vorlin.zip";

}  // namespace vorlin
