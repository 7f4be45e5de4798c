#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlin {

// The word tests and tidying of typed text. "Word characters" are ASCII letters, digits and
// the underscore; white space is tab, line feed, vertical tab, form feed, carriage return
// and blank; counts are in characters (a surrogate pair is one character).

// Removes blanks at the start, blanks at the end (also just before a final line break),
// and every run of two or more blanks; single inner blanks stay.
std::u16string Simplify(std::u16string_view text);

// Replaces every run of two or more non-word characters by one blank, then removes every
// remaining carriage return and line feed. Learnt phrases are stored in this form.
std::u16string CleanUp(std::u16string_view text);

// At least six characters, no white space, at least one ASCII capital, one small letter
// and one digit.
bool IsPassword(std::u16string_view text);

// True when the text holds anything but ASCII letters and underscores.
bool isNotWord(std::u16string_view text);

// False for a name with three equal word characters in a row, or, when it holds no blank,
// with one word character five times or more; names failing it are not saved.
bool ValidateWord(std::u16string_view text);

// Keystrokes the text takes when typed: carriage returns do not count, so CR LF is one.
int LengthOf(std::u16string_view text);

// The maximal runs of at least `minimum_length` word characters, left to right, with the
// offset of each run's start in the UTF-8 form of the text (for progress reports).
struct WordRun {
    std::u16string_view word;
    std::size_t utf8_offset;
};
std::vector<WordRun> FindWordRuns(std::u16string_view text, int minimum_length);
// The same runs, one by one, without holding them all; `visit` answers false to stop early.
// Returns false when it was stopped.
bool ForEachWordRun(std::u16string_view text, int minimum_length,
                    const std::function<bool(const WordRun&)>& visit);

// Whether the text contains the blank character.
inline bool HasBlank(std::u16string_view text) {
    return text.find(u' ') != std::u16string_view::npos;
}

}  // namespace vorlin
