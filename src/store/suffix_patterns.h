#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/pattern_list.h"
#include "text/regex.h"

namespace vorlin {

// Which pattern trigger is the first, in list order, to match each suffix of a word: the
// question fast replacements ask at every key for every suffix of the typed word, shortest
// first. Asking each pattern about each suffix costs up to 31 matches per pattern per key.
// Here the patterns that can stand side by side as alternatives of one pattern are asked
// together, and one by one only when the joined pattern says some of them match (or a match
// limit left it undecided). Patterns that never look at what precedes their match are asked
// together about the longest suffix first: what matches no part of it matches no shorter
// suffix either. The answers are those of asking each pattern alone about each suffix.
class SuffixPatternMatcher {
  public:
    SuffixPatternMatcher() = default;
    SuffixPatternMatcher(const SuffixPatternMatcher&) = delete;
    SuffixPatternMatcher& operator=(const SuffixPatternMatcher&) = delete;

    // Works with the first `count` patterns of the list, which must stay as they are until
    // the next Reset.
    void Reset(const PatternList& patterns, std::size_t count);

    // The word whose suffixes are asked about next (its last 32 code units are enough).
    void SetWord(std::u16string_view word);

    // The list index of the first pattern that matches the suffix of `length` code units of
    // the word, as RegexPattern::Matches would tell for that suffix alone; nothing when none
    // does. `length` is at most the word's length.
    std::optional<std::size_t> FirstMatch(std::size_t length);

    // Whether a pattern's text can be one alternative among others without changing what it
    // matches or what the others match: it must not quote to its end (\Q), switch on the
    // extended syntax (comments would run on), name or refer to groups (numbers and names
    // change or clash), or use verbs or start-of-pattern settings "(*...)".
    static bool CanJoinOthers(std::u16string_view pattern);

    // Whether a pattern may look at what comes before its match (start anchors, word
    // boundaries, look-behind), so that a text can match it where a longer text ending the
    // same way does not. Errs on the side of yes.
    static bool MayLookBefore(std::u16string_view pattern);

  private:
    std::string_view Subject(std::size_t length);

    // How a pattern is asked: alone, or through the joined pattern of those that look
    // before their match, or of those that do not.
    enum class Group { Alone, LookingBefore, NotLookingBefore };
    struct Candidate {
        std::size_t list_index;
        const RegexPattern* pattern;
        Group group;
    };
    std::vector<Candidate> candidates_;  // the compiled patterns, in list order
    std::unique_ptr<RegexPattern> joined_looking_before_;
    std::unique_ptr<RegexPattern> joined_not_looking_before_;
    bool some_alone_ = false;

    // The word in UTF-8, and where the suffix of each length starts in it.
    std::u16string word_;
    std::string utf8_;
    std::vector<std::size_t> suffix_start_;
    std::string scratch_;
    // Whether the patterns that do not look before their match were ruled out for every
    // suffix of the word, by asking about the longest; unknown until the first question.
    enum class Verdict { Unknown, RuledOut, Possible };
    Verdict not_looking_before_verdict_ = Verdict::Unknown;
};

}  // namespace vorlin
