#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vorlin {

// A pattern PCRE2 cannot compile. Carries PCRE2's offset (in code points of the pattern)
// and its message.
class RegexError : public std::runtime_error {
  public:
    RegexError(std::size_t offset, const std::string& message);
    std::size_t offset() const { return offset_; }

  private:
    std::size_t offset_;
};

// One compiled PCRE2 pattern with the options every pattern of this program uses: UTF-8,
// "." matching line breaks, CR, LF and CR LF all counting as a line break, case-sensitive,
// and an empty match never counting. Matching is bounded by match, depth and heap limits
// so that no user pattern can stall a keystroke: a match that hits a limit counts as no
// match. Not for concurrent use from several threads (the match data is reused).
class RegexPattern {
  public:
    struct Match {
        // Byte offsets in the UTF-8 subject; groups that did not take part are nullopt.
        std::size_t start = 0;
        std::size_t end = 0;
        std::vector<std::optional<std::pair<std::size_t, std::size_t>>> groups;
    };

    explicit RegexPattern(std::u16string_view pattern);
    ~RegexPattern();
    RegexPattern(RegexPattern&&) noexcept;
    RegexPattern& operator=(RegexPattern&&) noexcept;
    RegexPattern(const RegexPattern&) = delete;
    RegexPattern& operator=(const RegexPattern&) = delete;

    // Whether the pattern matches anywhere in the subject.
    bool Matches(std::u16string_view subject) const;

    enum class Outcome { Match, NoMatch, Failed };
    // Whether the pattern matches anywhere in a subject that is valid UTF-8 already. Failed
    // tells that a limit (or another error) stopped the matcher before it could decide.
    Outcome Test(std::string_view utf8_subject) const;

    // The first match at or after a byte offset of a UTF-8 subject.
    std::optional<Match> Find(std::string_view subject, std::size_t start_offset) const;

  private:
    struct Compiled;
    std::unique_ptr<Compiled> compiled_;
};

}  // namespace vorlin
