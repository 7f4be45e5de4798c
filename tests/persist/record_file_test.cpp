#include <gtest/gtest.h>

#include "persist/record_file.h"
#include "support/temporary_folder.h"

namespace vorlin {
namespace {

// The reader holds a file a piece at a time; records, comments and line breaks that
// straddle the pieces must read as in one piece.
TEST(ReadRecords, ReadsLargeFilesPieceByPieceAsAWhole) {
    testing::TemporaryFolder folder;
    std::string document = "\xEF\xBB\xBF<vorlin>\r\n";
    std::vector<std::pair<std::string, std::size_t>> expected;
    std::size_t line = 2;
    for (int index = 0; index < 60000; ++index) {
        const std::string name = "record" + std::to_string(index);
        if (index % 7000 == 3) {
            // A record spread over lines, and a long comment with tags in it.
            document += "<item\r\nname=\"" + name + "\"\n/>\r";
            expected.emplace_back(name, line);
            line += 3;
            document += "<!-- " + std::string(700000, 'x') + "<item name=\"hidden\"/> -->\r\n";
            line += 1;
            continue;
        }
        document += "<item name=\"" + name + "\" padding=\"" +
                    std::string(static_cast<std::size_t>(index % 97), 'p') + "\" />\r\n";
        expected.emplace_back(name, line);
        ++line;
    }
    document += "<item name=\"cut";  // a record cut off at the end of the file
    const auto file = folder / "big.xml";
    testing::WriteBytes(file, document);
    ASSERT_GT(document.size(), 8u << 20);

    std::vector<std::pair<std::string, std::size_t>> found;
    FileEncoding encoding = FileEncoding::Windows1252;
    EXPECT_TRUE(
        ReadRecords(file, "item", [&](const XmlElement& element, FileEncoding file_encoding) {
            found.emplace_back(std::string(element.Attribute("name").value_or("")), element.line);
            encoding = file_encoding;
        }));
    EXPECT_EQ(encoding, FileEncoding::Utf8);
    ASSERT_EQ(found.size(), expected.size());
    EXPECT_EQ(found, expected);
    EXPECT_FALSE(
        ReadRecords(folder / "missing.xml", "item", [](const XmlElement&, FileEncoding) {}));
}

}  // namespace
}  // namespace vorlin
