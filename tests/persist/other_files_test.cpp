/*
 * Checks the application rules file and the filter rows file through the fixture's TXMLIO; each is
 * read from hand-written records and written back to exact bytes.
 */
#include "persist/data_file_fixture.h"
#include "support/text_literals.h"

namespace vorlin {
namespace {

class OtherFilesTest : public testing::DataFileTest {};

// Paths are compared without regard to case, so both spellings of word.exe are one rule: the later
// action 0 replaces 9, and the earlier spelling is kept. The empty path is the one dropped record,
// and a rule with no action gets 0. Rules are saved sorted without regard to case, so C:\a comes
// before c:\apps, which comes before C:\Zed.
TEST_F(OtherFilesTest, ApplicationRulesRoundTripInListOrder) {
    const auto file = FileWith(
        "Apps.xml",
        "<apps>\r\n<app path=\"C:\\Zed.exe\" action=\"1\" />\r\n<app path=\"\" action=\"2\" />\r\n"
        "<app path=\"c:\\apps\\word.exe\" action=\"9\" />\r\n<app path=\"C:\\APPS\\WORD.EXE\" "
        "action=\"0\" />\r\n"
        "<app path='C:\\a \"b\".exe' />\r\n</apps>\r\n");
    const LoadReport report = io.LoadAppsFromFile(file, registry);
    EXPECT_EQ(report.dropped.size(), 1u);
    EXPECT_EQ(registry.CheckApp(u"C:\\Apps\\Word.exe"),
              aaAllow);  // the later line replaced the action
    EXPECT_EQ(registry.CheckApp(u"C:\\a \"b\".exe"), aaAllow);
    const auto saved = folder / "Saved.xml";
    io.SaveAppsToFile(saved, registry);
    EXPECT_EQ(testing::ReadBytes(saved),
              "<vorlin>\r\n<apps>\r\n<app path=\"C:\\a &#x22;b&#x22;.exe\" action=\"0\" />\r\n"
              "<app path=\"c:\\apps\\word.exe\" action=\"0\" />\r\n<app path=\"C:\\Zed.exe\" "
              "action=\"1\" />\r\n"
              "</apps>\r\n</vorlin>\r\n");
    // An empty registry still writes the apps section.
    TListHandler empty(options, clock);
    io.SaveAppsToFile(saved, empty);
    EXPECT_EQ(testing::ReadBytes(saved), "<vorlin>\r\n<apps>\r\n</apps>\r\n</vorlin>\r\n");
}

// Rows go out and come back unchanged, with the date written as a number with two decimals; the
// same holds when ',' is passed to both the save and the load.
TEST_F(OtherFilesTest, FilterRowsRoundTripWithAllTheirValues) {
    const std::vector<FilterRowSettings> rows = {
        {0, 0, 2, -1, 1, 0, u"re"},
        {1, 4, 1, -1, 1, EncodeDateTime(2012, 5, 4), u""},
        {2, 6, 2, -1, 10, 0, testing::U("say \"hi\" & \xE4\xB8\xAD")},
    };
    const auto file = folder / "filters.xml";
    io.SaveFiltersToFile(file, rows);
    EXPECT_NE(testing::ReadBytes(file).find("<filter tag=\"1\" ii1=\"4\" ii2=\"1\" ii3=\"-1\" "
                                            "se1=\"1\" dt1=\"41033.00\" e1=\"\" />"),
              std::string::npos);
    EXPECT_EQ(io.LoadFiltersFromFile(file), rows);
    io.SaveFiltersToFile(file, rows, u',');
    EXPECT_EQ(io.LoadFiltersFromFile(file, u','), rows);
    // A record with bad values is still read: ii1 12 comes back as 9, the date text "soon" gives
    // 0, se1 0 gives 1, and absent attributes take 0, -1 or the empty string.
    const auto odd = FileWith("odd.xml", "<filter ii1=\"12\" se1=\"0\" dt1=\"soon\" />\r\n");
    const auto read = io.LoadFiltersFromFile(odd);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0], (FilterRowSettings{0, 9, -1, -1, 1, 0, u""}));
}

}  // namespace
}  // namespace vorlin
