/*
 * Turns the gathered set-up facts into the diagnostic log's lines: it builds the locale text
 * first, then puts each fact after its label in one fixed order.
 */
#include "ui/rules/log_info.h"

#include "text/date_time.h"
#include "ui/rules/text_format.h"

namespace vorlin {

std::vector<std::u16string> GatherLogInfo(const LogFacts& facts) {
    // An unreadable language gives "[Unknown]" whatever the country, and the country is added in
    // parentheses only when both names are known.
    std::u16string locale = facts.language.empty() ? std::u16string(u"[Unknown]") : facts.language;
    if (!facts.language.empty() && !facts.country.empty()) {
        locale += u" (" + facts.country + u")";
    }
    return {
        u"Build: " + facts.build,
        u"Date: " + FormatDate(facts.date),
        u"Locale: " + locale,
        u"Keyboard Layout: " + facts.keyboard_layout,
        u"Hooked Keyboard Layout: " + facts.hooked_layout,
        FormatText(u"Typing Delay: %d to %d ms",
                   {NumberText(facts.min_delay), NumberText(facts.max_delay)}),
        u"Fuzzy Matching: " + NumberText(facts.fuzzy_matching),
    };
}

}  // namespace vorlin
