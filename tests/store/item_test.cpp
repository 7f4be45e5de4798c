/*
 * Checks the item record: the values a new item starts with, how Assign and Copy carry the payload
 * from one item to another while each keeps its own list link, the attribute line that ToXML
 * writes, and the round trip between a trigger set and its comma-separated text.
 */
#include <gtest/gtest.h>

#include "store/item.h"
#include "support/text_literals.h"
#include "text/date_time.h"

namespace vorlin {
namespace {

TEST(Item, NewItemDefaults) {
    // Only the time stamp comes from the one-argument constructor; the other fields checked below
    // hold their defaults.
    const TDateTime now = EncodeDateTime(2012, 5, 4, 10);
    const TItem item(now);
    EXPECT_EQ(item.pCursorPos, -1);
    EXPECT_EQ(item.pCount, 0);
    EXPECT_EQ(item.pKind, ikReplacement);
    EXPECT_EQ(item.pStatus, isActive);
    EXPECT_TRUE(item.pTrigger.Empty());
    EXPECT_EQ(item.pIconIndex, 0);
    EXPECT_EQ(item.pTimeStamp, now);
}

TEST(Item, AssignCopiesThePayloadButNeverTheLinks) {
    TItem source(EncodeDateTime(2012, 5, 4, 10), u"name", u"text");
    source.pKey = 42;
    source.pCount = 7;
    source.pCaseSensitive = true;
    source.pTrigger = {9, 13, 32, 200};
    source.pKind = ikFastReplace;
    TItem neighbour(0);
    source.left = &neighbour;

    TItem target(0);
    TItem target_left(0);
    target.left = &target_left;
    // Assign keeps the target's own left link even though source.left points elsewhere; every
    // field checked next comes from the source.
    target.Assign(source);
    EXPECT_EQ(target.pKey, 42);
    EXPECT_EQ(target.pCount, 7);
    EXPECT_TRUE(target.pCaseSensitive);
    EXPECT_EQ(target.pTrigger, source.pTrigger);
    EXPECT_EQ(target.pTimeStamp, source.pTimeStamp);
    EXPECT_EQ(target.pName, u"name");
    EXPECT_EQ(target.pKind, ikFastReplace);
    EXPECT_EQ(target.left, &target_left);

    TItem copy(0);
    // Copy writes into its argument, the reverse direction of Assign, and leaves the copy's link
    // null although source.left is set.
    source.Copy(copy);
    EXPECT_EQ(copy.pReplacement, u"text");
    EXPECT_EQ(copy.left, nullptr);
}

TEST(Item, ToXMLWritesTheRecordLine) {
    TItem item(EncodeDateTime(2012, 5, 4, 13, 20, 6), u"Be <right> back", u"be right back\r\n");
    // The largest 32-bit key is written as an unsigned number, and the carriage return and line
    // feed in the replacement become character references.
    item.pKey = 4294967295;
    item.pMnemonic = u"brb";
    item.pFolder = u"My Folder";
    item.pTrigger = {9, 13, 32};
    item.pEraseInput = true;
    item.pIconIndex = 6;
    item.pCount = 3;
    item.pRun = u"C:\\x.exe";
    EXPECT_EQ(
        item.ToXML(),
        u"<item key=\"4294967295\" cursorpos=\"-1\" name=\"Be &#x26;#x3C;right&#x26;#x3E; "
        u"back\" mnemonic=\"brb\" folder=\"My Folder\" fuzzykey=\"0\" kind=\"0\" "
        u"trigger=\"9,13,32\" casesensitive=\"False\" eraseinput=\"True\" iconindex=\"6\" "
        u"regex=\"False\" replacement=\"be right back&#xD;&#xA;\" completion=\"\" "
        u"run=\"C:\\x.exe\" runparameters=\"\" status=\"0\" timestamp=\"2012-05-04 13:20:06\" "
        u"usage=\"3\" />");
    // At midnight the time part is left out of the timestamp attribute.
    item.pTimeStamp = EncodeDateTime(2012, 5, 4);
    EXPECT_NE(item.ToXML().find(u"timestamp=\"2012-05-04\" "), std::u16string::npos);
}

TEST(TriggerSet, TextFormRoundTrips) {
    EXPECT_EQ(CharSetToText({9, 13, 32}), u"9,13,32");
    EXPECT_EQ(CharSetToText({}), u"");
    // Numbers come out in ascending order, whatever order the set was built in.
    EXPECT_EQ(CharSetToText({255, 0}), u"0,255");
    // Fields that are not numbers, values outside 0 to 255 and empty fields still give a set; the
    // expected sets fix what the parse yields for each.
    const std::pair<const char*, TTriggerSet> cases[] = {
        {"46", {46}},           {"", {}}, {"32,abc,300,-4", {0, 32, 255}}, {"9,13,32", {9, 13, 32}},
        {"9,,13", {9, 32, 13}},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(TextToCharSet(testing::U(text)), expected) << text;
    }
}

}  // namespace
}  // namespace vorlin
