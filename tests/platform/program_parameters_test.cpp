#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/linux/program_parameters.h"
#include "text/utf.h"

namespace vorlin {
namespace {

struct SplitCase {
    const char16_t* parameters;
    std::vector<std::u16string> arguments;
};

TEST(SplitProgramParametersTest, SplitsAsWindowsProgramsSplitTheirCommandLine) {
    const SplitCase cases[] = {
        {u"", {}},
        {u"   \t ", {}},
        {u"one", {u"one"}},
        {u"  one \t two  ", {u"one", u"two"}},
        // Quotes group, and go.
        {u"\"two words\" last", {u"two words", u"last"}},
        {u"pre\"fix and\"post", {u"prefix andpost"}},
        {u"\"\"", {u""}},
        {u"a \"\" b", {u"a", u"", u"b"}},
        {u"\"unclosed quote", {u"unclosed quote"}},
        // Inside quotes, two quotes stand for one.
        {u"\"say \"\"hi\"\"\"", {u"say \"hi\""}},
        // A backslash makes a quote a plain character; pairs of backslashes before a quote
        // halve; other backslashes stay.
        {u"\\\"quoted\\\"", {u"\"quoted\""}},
        {u"C:\\Program Files\\ \"end\\\\\"", {u"C:\\Program", u"Files\\", u"end\\"}},
        {u"\\\\\\\"x", {u"\\\"x"}},
        {u"tail\\", {u"tail\\"}},
        // Nothing else is special.
        {u"semi;colon $(touch injected) `id` star* ~ $HOME 'single' a|b>c&",
         {u"semi;colon", u"$(touch", u"injected)", u"`id`", u"star*", u"~", u"$HOME", u"'single'",
          u"a|b>c&"}},
        {u"caf\u00e9 \U0001F600", {u"caf\u00e9", u"\U0001F600"}},
    };
    for (const SplitCase& test : cases) {
        EXPECT_EQ(SplitProgramParameters(test.parameters), test.arguments)
            << Utf16ToUtf8(test.parameters);
    }
}

}  // namespace
}  // namespace vorlin
