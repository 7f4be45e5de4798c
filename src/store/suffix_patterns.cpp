/*
 * Finds, for each suffix of a word, the first compiled pattern in list order that matches it,
 * while running as few regex tests as it can. Reset sorts the patterns into those tested alone and
 * two joined alternations, split by whether a pattern may look before its match. SetWord converts
 * the word to UTF-8 once and records where each suffix starts. FirstMatch uses the joined patterns
 * to skip whole groups before testing members one by one. SetWord must come before FirstMatch,
 * since Subject reads the offsets it stores.
 */
#include "store/suffix_patterns.h"

#include <algorithm>

#include "text/ascii.h"
#include "text/utf.h"

namespace vorlin {

namespace {

// Marks a suffix length whose start falls on the second half of a surrogate pair, which has no
// offset in the word's UTF-8.
constexpr std::size_t kNoStart = static_cast<std::size_t>(-1);

}  // namespace

bool SuffixPatternMatcher::CanJoinOthers(std::u16string_view pattern) {
    const std::size_t size = pattern.size();
    // Gives zero past the end, so looking ahead from the last unit compares with no real
    // character.
    const auto at = [&pattern, size](std::size_t index) -> char16_t {
        return index < size ? pattern[index] : u'\0';
    };
    // An escape skips the unit it escapes, so "\(" is never taken for a group.
    for (std::size_t index = 0; index < size; ++index) {
        const char16_t unit = pattern[index];
        if (unit == u'\\') {
            const char16_t escaped = at(index + 1);
            if (escaped == u'Q' || escaped == u'g' || escaped == u'k' ||
                (escaped >= u'1' && escaped <= u'9')) {
                return false;
            }
            // "\c" takes the character after it too.
            index += escaped == u'c' ? 2 : 1;
            continue;
        }
        if (unit != u'(') {
            continue;
        }
        if (at(index + 1) == u'*') {
            return false;
        }
        if (at(index + 1) != u'?') {
            continue;
        }
        // After "(?", this refuses P, &, R, (, ', +, a digit, a minus before a digit, and "<"
        // unless it opens a look-behind; so "(?<name>" is refused while "(?<=a)" passes.
        const char16_t kind = at(index + 2);
        if (kind == u'P' || kind == u'&' || kind == u'R' || kind == u'(' || kind == u'\'' ||
            kind == u'+' || IsAsciiDigit(kind) || (kind == u'-' && IsAsciiDigit(at(index + 3))) ||
            (kind == u'<' && at(index + 3) != u'=' && at(index + 3) != u'!')) {
            return false;
        }
        // Walks the option letters after "(?", so "(?i)" passes but "(?ix)" or "(?-x)" is refused.
        for (std::size_t letter = index + 2;
             IsAsciiLetter(at(letter)) || at(letter) == u'-' || at(letter) == u'^'; ++letter) {
            if (at(letter) == u'x') {
                return false;
            }
        }
    }
    return true;
}

bool SuffixPatternMatcher::MayLookBefore(std::u16string_view pattern) {
    const std::size_t size = pattern.size();
    bool class_just_opened = false;
    for (std::size_t index = 0; index < size; ++index) {
        const char16_t unit = pattern[index];
        // Remembers whether the previous unit opened a class, so "[^a]b" gives false while "^ab"
        // gives true.
        const bool after_open_class = class_just_opened;
        class_just_opened = false;
        if (unit == u'\\') {
            const char16_t escaped = index + 1 < size ? pattern[index + 1] : u'\0';
            if (escaped == u'A' || escaped == u'G' || escaped == u'b' || escaped == u'B') {
                return true;
            }
            // Any other escape is skipped whole, so "\^" is not read as an anchor.
            ++index;
            continue;
        }
        if (unit == u'[') {
            class_just_opened = true;
        } else if (unit == u'^' && !after_open_class) {
            return true;  // a start anchor (a "^" negating a class is none)
        } else if (pattern.substr(index).starts_with(u"(?<=") ||
                   pattern.substr(index).starts_with(u"(?<!")) {
            return true;  // a look-behind
        }
    }
    return false;
}

namespace {

// The patterns as alternatives of one; nothing when there are none, or PCRE2 cannot take
// them together (too large, say), and each must be asked alone.
std::unique_ptr<RegexPattern> JoinedPattern(const std::vector<std::u16string_view>& texts) {
    if (texts.empty()) {
        return nullptr;
    }
    // Each text is wrapped in a non-capturing group so its own alternatives stay its own: "a|b"
    // and "c" join as "(?:a|b)|(?:c)".
    std::u16string joined;
    for (const std::u16string_view text : texts) {
        joined += joined.empty() ? u"(?:" : u"|(?:";
        joined += text;
        joined += u')';
    }
    try {
        return std::make_unique<RegexPattern>(joined);
    } catch (const RegexError&) {
        return nullptr;
    }
}

}  // namespace

void SuffixPatternMatcher::Reset(const PatternList& patterns, std::size_t count) {
    candidates_.clear();
    std::vector<std::u16string_view> looking_before;
    std::vector<std::u16string_view> not_looking_before;
    const std::vector<PatternList::Entry>& entries = patterns.Entries();
    // Takes only the first count entries, and never more than the list holds.
    for (std::size_t index = 0; index < std::min(count, entries.size()); ++index) {
        const PatternList::Entry& entry = entries[index];
        if (entry.compiled == nullptr) {
            continue;  // never matches
        }
        Group group = Group::Alone;
        if (CanJoinOthers(entry.text)) {
            group = MayLookBefore(entry.text) ? Group::LookingBefore : Group::NotLookingBefore;
            (group == Group::LookingBefore ? looking_before : not_looking_before)
                .push_back(entry.text);
        }
        // Keeps a pointer into the list's compiled pattern rather than a copy.
        candidates_.push_back({index, entry.compiled.get(), group});
    }
    joined_looking_before_ = JoinedPattern(looking_before);
    joined_not_looking_before_ = JoinedPattern(not_looking_before);
    // A group whose joined pattern failed to compile falls back to being tested alone, so its
    // members are still tested.
    for (Candidate& candidate : candidates_) {
        if ((candidate.group == Group::LookingBefore && joined_looking_before_ == nullptr) ||
            (candidate.group == Group::NotLookingBefore && joined_not_looking_before_ == nullptr)) {
            candidate.group = Group::Alone;
        }
    }
    // FirstMatch can return early only when no candidate is alone, because a pattern tested alone
    // has no joined pattern to rule it out.
    some_alone_ =
        std::any_of(candidates_.begin(), candidates_.end(),
                    [](const Candidate& candidate) { return candidate.group == Group::Alone; });
    // The verdict was about the old pattern set, so it must be recomputed.
    not_looking_before_verdict_ = Verdict::Unknown;
}

void SuffixPatternMatcher::SetWord(std::u16string_view word) {
    word_.assign(word);
    utf8_.clear();
    // A suffix that begins with the second half of a surrogate pair has no place in the
    // word's UTF-8; it is converted on its own when asked about.
    suffix_start_.assign(word.size() + 1, kNoStart);
    std::size_t index = 0;
    while (index < word.size()) {
        suffix_start_[word.size() - index] = utf8_.size();
        const std::size_t units = CharacterLength(word, index);
        AppendUtf8(utf8_, word.substr(index, units));
        index += units;
    }
    suffix_start_[0] = utf8_.size();
    // A new word invalidates the verdict about its longest suffix.
    not_looking_before_verdict_ = Verdict::Unknown;
}

std::string_view SuffixPatternMatcher::Subject(std::size_t length) {
    const std::size_t start = suffix_start_[length];
    if (start != kNoStart) {
        return std::string_view(utf8_).substr(start);
    }
    // The returned view points into scratch_ and holds only until the next call that reaches here.
    scratch_.clear();
    AppendUtf8(scratch_, std::u16string_view(word_).substr(word_.size() - length));
    return scratch_;
}

std::optional<std::size_t> SuffixPatternMatcher::FirstMatch(std::size_t length) {
    if (candidates_.empty() || length > word_.size()) {
        return std::nullopt;
    }
    // Only a clean "no match" of a joined pattern rules its patterns out.
    const auto may_match = [](const std::unique_ptr<RegexPattern>& joined,
                              std::string_view subject) {
        return joined != nullptr && joined->Test(subject) != RegexPattern::Outcome::NoMatch;
    };
    // Computed once per word on the whole word: a pattern that never looks before its match, and
    // matches no part of the whole word, matches no suffix.
    if (not_looking_before_verdict_ == Verdict::Unknown) {
        not_looking_before_verdict_ = may_match(joined_not_looking_before_, Subject(word_.size()))
                                          ? Verdict::Possible
                                          : Verdict::RuledOut;
    }
    const std::string_view subject = Subject(length);
    const bool not_looking_before_may_match = not_looking_before_verdict_ == Verdict::Possible &&
                                              may_match(joined_not_looking_before_, subject);
    // Patterns that look before their match must be tested on each suffix, since "^ab" matches the
    // suffix "ab" of "cab" but not "cab" itself.
    const bool looking_before_may_match = may_match(joined_looking_before_, subject);
    if (!not_looking_before_may_match && !looking_before_may_match && !some_alone_) {
        return std::nullopt;
    }
    // Walks in list order, so the first match is the lowest list index.
    for (const Candidate& candidate : candidates_) {
        const bool asked =
            candidate.group == Group::Alone ||
            (candidate.group == Group::LookingBefore && looking_before_may_match) ||
            (candidate.group == Group::NotLookingBefore && not_looking_before_may_match);
        // Only a definite match counts here, while an undecided joined test only lets the members
        // be tested.
        if (asked && candidate.pattern->Test(subject) == RegexPattern::Outcome::Match) {
            return candidate.list_index;
        }
    }
    return std::nullopt;
}

}  // namespace vorlin
