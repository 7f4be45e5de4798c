/*
 * Tests XmlScanner, which walks a byte string and, on each call to Next, fills a reused XmlElement
 * with one start tag's name, raw attribute values and line. Render and Lines call Next until it
 * returns false and flatten what it gives, so each table compares a whole scan with one string or
 * a list of lines. The cases check that comments, processing instructions, CDATA, DOCTYPE subsets
 * and end tags are passed over, that broken or cut-off tags are dropped without losing later ones,
 * and how lines are counted, also from a given starting line.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "persist/xml_scanner.h"

namespace vorlin {
namespace {

using namespace std::string_view_literals;

// Every element the scanner reports, as "<name attribute=[value] ...>" separated by blanks.
// One element object serves the whole scan, as in the readers, so attributes left over from
// an earlier element would show.
std::string Render(std::string_view document) {
    // One XmlElement is reused across every Next call, so each call must overwrite its name and
    // attributes.
    XmlScanner scanner(document);
    XmlElement element;
    std::string rendered;
    while (scanner.Next(element)) {
        // Blanks go only between elements, so a scan that finds nothing renders as the empty
        // string.
        if (!rendered.empty()) {
            rendered += ' ';
        }
        rendered += '<';
        rendered += element.name;
        // Every attribute is printed in document order, so duplicates and leftovers from an
        // earlier element would show.
        for (const XmlAttribute& attribute : element.attributes) {
            rendered += ' ';
            rendered += attribute.name;
            rendered += "=[";
            rendered += attribute.value;
            rendered += ']';
        }
        rendered += '>';
    }
    return rendered;
}

// Collects only the line number of each reported tag.
std::vector<std::size_t> Lines(std::string_view document) {
    XmlScanner scanner(document);
    XmlElement element;
    std::vector<std::size_t> lines;
    while (scanner.Next(element)) {
        lines.push_back(element.line);
    }
    return lines;
}

struct Case {
    std::string_view document;
    std::string_view expected;
};

void ExpectRendered(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // The document is streamed on failure so the failing case can be told apart.
        EXPECT_EQ(Render(c.document), c.expected) << c.document;
    }
}

// End tags are not reported, and a tag after the root's end or amid plain text is reported all the
// same.
TEST(XmlScanner, ReportsEveryStartTagWhereverItStands) {
    ExpectRendered({
        {"<vorlin>\r\n<replacements>\r\n<item key=\"1\" name=\"brb\" />\r\n</replacements>\r\n"
         "<runs>\r\n</runs>\r\n<completions>\r\n<item key=\"2\" name=\"because\" />\r\n"
         "</completions>\r\n</vorlin>\r\n",
         "<vorlin> <replacements> <item key=[1] name=[brb]> <runs> <completions> "
         "<item key=[2] name=[because]>"},
        {"<vorlin>\r\n<item name=\"in root\" />\r\n</vorlin>\r\n<item name=\"after root\"/>",
         "<vorlin> <item name=[in root]> <item name=[after root]>"},
        {"text before <item name=\"x\"/> and after", "<item name=[x]>"},
        {"<a><b><c/></b></a>", "<a> <b> <c>"},
        {"<a:b-c.d x:y=\"1\"/>", "<a:b-c.d x:y=[1]>"},
        {"<Item/><ITEM/>", "<Item> <ITEM>"},
        {"", ""},
        {"just text", ""},
    });
}

// Values stay as written: no entities are decoded, the other quote sign stays inside, and "<", ">"
// or "/>" inside quotes end nothing.
TEST(XmlScanner, KeepsAttributeValuesRaw) {
    ExpectRendered({
        {R"(<a b="double" c='single'/>)", "<a b=[double] c=[single]>"},
        {R"(<a b="it's" c='say "hi"'/>)", R"(<a b=[it's] c=[say "hi"]>)"},
        {R"(<a b="x > y" c="p/>q"/>)", "<a b=[x > y] c=[p/>q]>"},
        {R"(<a b="x < y <c/>"/>)", "<a b=[x < y <c/>]>"},
        {R"(<a b="&#x26;#x3C;&amp;" c="&#x22;"/>)", "<a b=[&#x26;#x3C;&amp;] c=[&#x22;]>"},
        {"<a b=\"line\r\nbreak\"/>", "<a b=[line\r\nbreak]>"},
        {R"(<a b="" c=''/>)", "<a b=[] c=[]>"},
        {"<a b = \"1\"\tc\r\n=\r\n'2'/>", "<a b=[1] c=[2]>"},
        {"<a b=\"caf\xE9 \x80\"/>", "<a b=[caf\xE9 \x80]>"},
        {"<a b=\"nul\0byte\"/>"sv, "<a b=[nul\0byte]>"sv},
    });
}

// A comment ends only at "-->", CDATA only at "]]>", and a DOCTYPE subset at "]>" outside its
// quotes, comments and instructions.
TEST(XmlScanner, PassesOverEverythingButStartTags) {
    ExpectRendered({
        {"<a/><!-- <item name=\"no\"/> -- > --><b/>", "<a> <b>"},
        {"<!----><a/><!-- - --><b/>", "<a> <b>"},
        {"<?xml version=\"1.0\"?><?pi <item/> '?><a/>", "<a>"},
        {"<a><![CDATA[ <item name=\"no\"/> ]] > ]]><b/></a>", "<a> <b>"},
        {"<!DOCTYPE vorlin><a/>", "<a>"},
        {"<!DOCTYPE vorlin SYSTEM \"x>y.dtd\"><a/>", "<a>"},
        {"<!DOCTYPE vorlin [\r\n<!ELEMENT item EMPTY>\r\n<!ENTITY e \"<item/>]>\">\r\n"
         "<!-- ]> don't --><?pi ]> ?>\r\n]>\r\n<a/>",
         "<a>"},
        {"<!doctype vorlin [ <!ENTITY e '<item/>'> ]><a/>", "<a>"},
        {"<!ELEMENT x><a/>", "<a>"},
        {"</a></item name=\"no\"><b/>", "<b>"},
    });
}

// A tag ends early at the next "<": the cut tag is dropped and the next one is read. An unquoted
// value ends at a blank or ">", or at "/" when ">" follows, so "x/y" stays whole. A name without
// "=" gets an empty value, and an "=" with no name before it is dropped together with its value.
TEST(XmlScanner, ToleratesBrokenInput) {
    ExpectRendered({
        // Cut off at the end: nothing rather than half an element.
        {"<a/><item key=\"1\" name=\"x", "<a>"},
        {"<a/><item key=\"1\" name=\"x\"", "<a>"},
        {"<a/><item key=\"1\" name=", "<a>"},
        {"<a/><item key=\"1\" name", "<a>"},
        {"<a/><item key=1", "<a>"},
        {"<a/><ite", "<a>"},
        {"<a/><item/", "<a>"},
        {"<a/><", "<a>"},
        // Cut off by the next tag.
        {"<item name=\"a\"\r\n<item name=\"b\" />", "<item name=[b]>"},
        {"<item name=a<b/>", "<b>"},
        {"<item<b/>", "<b>"},
        {"</section\r\n<item name=\"b\"/>", "<item name=[b]>"},
        {"<!DOCTYPE vorlin\r\n<vorlin>", "<vorlin>"},
        // A quote that never closes cuts its tag off there.
        {"<a b=\"x <c d='1'/>", "<c d=[1]>"},
        {"<a b='x <c d=\"1\"/>", "<c d=[1]>"},
        // Attributes without quotes, values or blanks.
        {"<a b=1 c=x/y d=z/>", "<a b=[1] c=[x/y] d=[z]>"},
        {"<a b=1><c d=2 >", "<a b=[1]> <c d=[2]>"},
        {"<a b c=\"1\" d>", "<a b=[] c=[1] d=[]>"},
        {"<a b=><c d= /><e f=/>", "<a b=[]> <c d=[]> <e f=[]>"},
        {"<a b=\"1\"c='2'd=3/>", "<a b=[1] c=[2] d=[3]>"},
        {"<a =\"x>y\" b=\"2\">", "<a b=[2]>"},
        {"<a / b=\"1\" / >", "<a b=[1]>"},
        {"<a b=\"1\"=\"2\">", "<a b=[1]>"},
        // A "<" that starts no name is text.
        {"a < b <<c/> <> <=x> <\t/> <", "<c>"},
        // Constructs never closed take the rest.
        {"<a/><!-- <b/>", "<a>"},
        {"<a/><![CDATA[ <b/>", "<a>"},
        {"<a/><? <b/>", "<a>"},
        {"<a/><!DOCTYPE x [ <b/>", "<a>"},
        {"<a/><!DOCTYPE x \"<b/>", "<a>"},
    });
}

// The mark is skipped only at byte 0; a cut mark yields nothing, and inside a name or a value it
// stays as bytes.
TEST(XmlScanner, SkipsAByteOrderMarkOnlyAtTheStart) {
    ExpectRendered({
        {"\xEF\xBB\xBF<vorlin><item name=\"x\"/>", "<vorlin> <item name=[x]>"},
        {"\xEF\xBB\xBF", ""},
        {"\xEF\xBB", ""},
        {"\xEF\xBB\xBF\xEF\xBB\xBF<a/>", "<a>"},
        {"<\xEF\xBB\xBFitem/>", "<\xEF\xBB\xBFitem>"},
        {"<a b=\"\xEF\xBB\xBFx\"/>", "<a b=[\xEF\xBB\xBFx]>"},
    });
    EXPECT_EQ(Lines("\xEF\xBB\xBF<a/>\n<b/>"), (std::vector<std::size_t>{1, 2}));
}

TEST(XmlScanner, NumbersTheLineOfEachTag) {
    const struct {
        std::string_view document;
        std::vector<std::size_t> lines;
    } cases[] = {
        {"<a>\r\n<b/>\r\n\r\n<c/>\r\n</a>\r\n", {1, 2, 4}},
        {"<a>\n<b/>\n\n<c/>\n</a>\n", {1, 2, 4}},
        {"<a>\r<b/>\r\r<c/>\r</a>\r", {1, 2, 4}},
        {"<a>\r\n<b/>\n<c/>\r<d/>\n\r<e/>\r\r\n<f/>", {1, 2, 3, 4, 6, 8}},
        {"\r\n\r\n<a/><b/>", {3, 3}},
        // Line ends inside tags, values, comments and skipped tags count too.
        {"<a\r\nb=\"x\r\ny\"\r\n/><!--\r\n--><?\r?></x\n><b/>", {1, 7}},
        {"<!DOCTYPE x [\n<!ENTITY e 'a\nb'>\n]>\n<a/>", {5}},
        {"<cut b=\"\n<a/>\n", {2}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Lines(c.document), c.lines) << c.document;
    }
}

// As a reader that holds a file piece by piece uses it: each piece starts on the line where
// the previous one stopped, the line just past the last element.
TEST(XmlScanner, CountsOnFromTheLineItStartsOn) {
    const struct {
        std::string_view document;
        std::size_t first_line;
        std::vector<std::size_t> lines;
        std::size_t line_after;
    } cases[] = {
        {"<a/>\r\n<b\r\n/>", 10, {10, 11}, 12},
        {"\n\r<a\rb='\n'/><!-- \n", 3, {5}, 7},
        {"\xEF\xBB\xBF<a/>", 4, {4}, 4},
        {"\xEF\xBB\xBF\r\n", 4, {}, 4},
        {"", 1, {}, 1},
    };
    for (const auto& c : cases) {
        // The second argument gives the number of the document's first line.
        XmlScanner scanner(c.document, c.first_line);
        XmlElement element;
        std::vector<std::size_t> lines;
        std::size_t end_of_last = 0;
        while (scanner.Next(element)) {
            lines.push_back(element.line);
            // After a successful Next, Position is the byte offset just past that element, where
            // LineAt is asked for the next line.
            end_of_last = scanner.Position();
        }
        EXPECT_EQ(lines, c.lines) << c.document;
        // With no element, end_of_last stays 0 and LineAt(0) gives the starting line, here 1 and
        // 4.
        EXPECT_EQ(scanner.LineAt(end_of_last), c.line_after) << c.document;
    }
}

// The first of two equal names wins, names match by case, and a prefix or an empty name matches
// nothing.
TEST(XmlScanner, LooksUpAttributesExactly) {
    XmlScanner scanner(R"(<item name="first" Name="upper" name="second" names="" empty=""/>)");
    XmlElement element;
    ASSERT_TRUE(scanner.Next(element));
    EXPECT_EQ(element.Attribute("name"), "first");
    EXPECT_EQ(element.Attribute("Name"), "upper");
    EXPECT_EQ(element.Attribute("empty"), "");
    EXPECT_EQ(element.Attribute("NAME"), std::nullopt);
    EXPECT_EQ(element.Attribute("nam"), std::nullopt);
    EXPECT_EQ(element.Attribute(""), std::nullopt);
    EXPECT_EQ(element.Attribute("missing"), std::nullopt);
}

TEST(XmlScanner, StaysAtTheEndAndLeavesTheElementEmpty) {
    XmlScanner scanner("<a b=\"1\"/>");
    XmlElement element;
    ASSERT_TRUE(scanner.Next(element));
    // Past the end, Next returns false and clears the element, and further calls stay false.
    EXPECT_FALSE(scanner.Next(element));
    EXPECT_TRUE(element.name.empty());
    EXPECT_TRUE(element.attributes.empty());
    EXPECT_FALSE(scanner.Next(element));
}

}  // namespace
}  // namespace vorlin
