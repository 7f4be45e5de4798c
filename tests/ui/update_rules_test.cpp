// The update check's rules: when a reminder is due, how versions compare, where files are
// fetched from, how the version file reads, and what the user is told.
#include <gtest/gtest.h>

#include "text/date_time.h"
#include "ui/rules/update_rules.h"

namespace vorlin {
namespace {

// The list is read by position, but each entry stores a value of its own: position 2 stores 3 and
// position 3 stores 2. UpdateIntervalPosition maps a stored value back to its position (2 to 3, 9
// to 5) and gives no position for 4 to 7 or 10.
TEST(UpdateIntervals, ListOrderAndStoredValues) {
    const auto& intervals = UpdateIntervals();
    EXPECT_EQ(intervals[2].value, 3);  // "every two weeks"
    EXPECT_EQ(intervals[3].value, 2);  // "every month"
    EXPECT_EQ(std::u16string(intervals[2].entry), u"every two weeks");
    EXPECT_EQ(UpdateIntervalPosition(2), 3);
    EXPECT_EQ(UpdateIntervalPosition(9), 5);
    for (const std::uint8_t without_entry : {4, 5, 6, 7, 10}) {
        EXPECT_FALSE(UpdateIntervalPosition(without_entry).has_value()) << int{without_entry};
    }
}

// Each case must be false exactly at the end of its interval and true a second or an hour later.
// Value 0 is one day, 1 is seven days, 3 is fourteen days (May 4 to May 18) and 2 is a month, here
// the 31 days from May 4 to June 4. Values 8, 9 and 5 are never due by age, even eighteen years
// on. A now earlier than last, as when the clock is set back, is not due either.
TEST(UpdateIntervals, AReminderIsDueOnlyStrictlyAfterTheInterval) {
    const TDateTime last = EncodeDateTime(2012, 5, 4, 13, 20, 7);
    // TDateTime counts in days, so one hour is 1/24, and last - 10 lies ten days before last.
    const TDateTime hour = 1.0 / 24;
    const struct {
        std::uint8_t update_check;
        TDateTime now;
        bool due;
    } cases[] = {
        {0, EncodeDateTime(2012, 5, 5, 13, 20, 7), false},  // exactly one day
        {0, EncodeDateTime(2012, 5, 5, 13, 20, 8), true},
        {1, EncodeDateTime(2012, 5, 11, 13, 20, 7), false},  // exactly seven days
        {1, EncodeDateTime(2012, 5, 11, 13, 20, 7) + hour, true},
        {3, EncodeDateTime(2012, 5, 18, 13, 20, 7), false},
        {3, EncodeDateTime(2012, 5, 18, 13, 20, 8), true},
        {2, EncodeDateTime(2012, 6, 4, 13, 20, 7), false},  // 31 days
        {2, EncodeDateTime(2012, 6, 4, 14, 0, 0), true},
        {8, EncodeDateTime(2030, 1, 1), false},  // at start only, never by age
        {9, EncodeDateTime(2030, 1, 1), false},
        {5, EncodeDateTime(2030, 1, 1), false},
        {0, last - 10, false},  // a clock set back
    };
    // The interval and the moment are streamed to label a failing case.
    for (const auto& expected : cases) {
        EXPECT_EQ(ItsTimeForAnUpdateCheck(expected.update_check, last, expected.now), expected.due)
            << int{expected.update_check} << " " << expected.now;
    }
}

TEST(Versions, CompareAllFourNumbersInOrder) {
    const VersionNumber local{1, 3, 5, 118};
    const struct {
        VersionNumber remote;
        bool newer;
    } cases[] = {
        {{1, 3, 5, 120}, true},    {{1, 3, 5, 118}, false}, {{1, 3, 5, 100}, false},
        {{2, 0, 0, 100}, true},    {{1, 4, 0, 0}, true},    {{1, 2, 9, 999}, false},
        {{-1, -1, -1, -1}, false},
    };
    for (const auto& expected : cases) {
        EXPECT_EQ(IsNewerVersion(expected.remote, local), expected.newer) << std::string(
            VersionText(expected.remote).begin(), VersionText(expected.remote).end());
    }
    EXPECT_EQ(VersionText({1, 3, 5, 120}), u"1.3.5.120");
    EXPECT_FALSE(IsValidVersion({-1, -1, -1, -1}));
}

TEST(UpdateAddresses, HttpsUnlessTheAddressSaysOtherwise) {
    const struct {
        const char16_t* server;
        UpdateAddress::Status status;
        const char16_t* address;
    } cases[] = {
        {u"", UpdateAddress::Status::NotSet, u""},
        {u"   ", UpdateAddress::Status::NotSet, u""},
        {u"updates.example.org", UpdateAddress::Status::Ready,
         u"https://updates.example.org/downloads/updates/version.ini"},
        {u" updates.example.org/ ", UpdateAddress::Status::Ready,
         u"https://updates.example.org/downloads/updates/version.ini"},
        {u"http://127.0.0.1:8080", UpdateAddress::Status::Ready,
         u"http://127.0.0.1:8080/downloads/updates/version.ini"},
        {u"HTTPS://example.org/vorlin", UpdateAddress::Status::Ready,
         u"HTTPS://example.org/vorlin/downloads/updates/version.ini"},
        {u"ftp://example.org", UpdateAddress::Status::Invalid, u""},
        {u"file:///etc", UpdateAddress::Status::Invalid, u""},
        {u"https://", UpdateAddress::Status::Invalid, u""},
        {u"exa mple.org", UpdateAddress::Status::Invalid, u""},
    };
    for (const auto& expected : cases) {
        const UpdateAddress address = VersionFileAddress(expected.server);
        EXPECT_EQ(address.status, expected.status);
        EXPECT_EQ(address.address, expected.address);
    }
}

// An http archive link is raised to https when the version file itself came over https. It is kept
// as it is when the version file came over plain http, and an https link stays https either way.
// Empty, file, relative and javascript links, and links with a blank in the host, give no address.
TEST(UpdateAddresses, TheArchiveComesOverHttpsWhenTheVersionFileDid) {
    const std::u16string secure = u"https://example.org/downloads/updates/version.ini";
    const std::u16string plain = u"http://127.0.0.1:8080/downloads/updates/version.ini";
    EXPECT_EQ(ArchiveAddress(u"http://example.org/Vorlin.zip", secure),
              u"https://example.org/Vorlin.zip");
    EXPECT_EQ(ArchiveAddress(u"http://127.0.0.1:8080/Vorlin.zip", plain),
              u"http://127.0.0.1:8080/Vorlin.zip");
    EXPECT_EQ(ArchiveAddress(u"https://cdn.example.org/Vorlin.zip", plain),
              u"https://cdn.example.org/Vorlin.zip");
    for (const char16_t* refused : {u"", u"file:///tmp/Vorlin.zip", u"Vorlin.zip",
                                    u"javascript:alert(1)", u"http://a b/Vorlin.zip"}) {
        EXPECT_FALSE(ArchiveAddress(refused, secure).has_value());
    }
}

// Only the [versions] section counts. Its name and its keys match without regard to letter case,
// so the Vorlin.exe line under [Other] is ignored. Values are trimmed of blanks and surrounding
// quotes, and of two URL lines the first one wins.
TEST(VersionFiles, ReadTheVersionsSection) {
    const VersionFile file = ReadVersionFile(
        "; the newest release\r\n[Other]\r\nVorlin.exe=9.9.9.9\r\n[versions]\r\n"
        "  vorlin.EXE = 1.3.5.120 \r\nZipSize=123456\r\nURL=\"http://example.org/Vorlin.zip\"\r\n"
        "URL=http://elsewhere/\r\n");
    EXPECT_EQ(file.version, u"1.3.5.120");
    EXPECT_EQ(file.zip_size, 123456);
    EXPECT_EQ(file.url, u"http://example.org/Vorlin.zip");

    // A page that is not a version file, such as an error page, yields an empty version and a size
    // of 0. A size that is not a number also reads as 0.
    const VersionFile page = ReadVersionFile("<html><body>Not found</body></html>");
    EXPECT_TRUE(page.version.empty());
    EXPECT_EQ(page.zip_size, 0);
    EXPECT_EQ(ReadVersionFile("[Versions]\nZipSize=lots\n").zip_size, 0);
    // A byte that is not valid UTF-8, here 0xE9, is read as the single-byte character U+00E9.
    EXPECT_EQ(ReadVersionFile("[Versions]\nURL=http://example.org/\xE9t\xE9.zip").url,
              u"http://example.org/\u00e9t\u00e9.zip");
}

// The question shows both versions on lines of their own. The declined message depends on the
// stored interval: 9 says the program will not ask again, and 0 says it will ask tomorrow.
TEST(UpdateMessages, QuestionAndDeclinedAnswers) {
    EXPECT_EQ(UpdateQuestion(u"1.3.5.118", u"1.3.5.120"),
              u"There is a newer version of Vorlin available:\r\n\r\nYour version: 1.3.5.118\r\n"
              u"Update version: 1.3.5.120\r\n\r\nWould you like to download and install it now?");
    EXPECT_EQ(DeclinedUpdateMessage(9),
              u"The program will not ask you again. \r\nYou must use the Update Check feature in "
              u"the Options window\r\n\r\nYou can change this setting in the Options screen, under "
              u"'Updates'");
    EXPECT_EQ(DeclinedUpdateMessage(0),
              u"The program will ask you again tomorrow\r\n\r\nYou can change this setting in the "
              u"Options screen, under 'Updates'");
}

}  // namespace
}  // namespace vorlin
