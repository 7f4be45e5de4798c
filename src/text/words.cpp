/*
 * Tests and tidies typed UTF-16 text by scanning code units: blanks and runs of non-word
 * characters are collapsed or dropped, names are checked as passwords or words, and typed length
 * is counted. IsEndPosition gives Simplify the "$" rule, so a blank before a final line break
 * counts as trailing. ForEachWordRun walks word runs while keeping a running UTF-8 byte offset,
 * and FindWordRuns collects every run it visits. Each WordRun's view points into the given text,
 * so that text must outlive the runs.
 */
#include "text/words.h"

#include <array>

#include "text/ascii.h"
#include "text/utf.h"

namespace vorlin {

namespace {

// Codes 9 to 13 are tab, line feed, vertical tab, form feed and carriage return.
bool IsWhiteSpace(char16_t unit) {
    return (unit >= 9 && unit <= 13) || unit == u' ';
}

bool IsLineBreak(char16_t unit) {
    return unit == u'\r' || unit == u'\n';
}

// Where "$" matches: the end, or just before a line break that ends the text (CR, LF or
// CR LF; between the CR and LF of a final CR LF too, though no blank can stand there).
bool IsEndPosition(std::u16string_view text, std::size_t position) {
    const std::size_t size = text.size();
    if (position == size) {
        return true;
    }
    if (position + 1 == size && IsLineBreak(text[position])) {
        return true;
    }
    return position + 2 == size && text[position] == u'\r' && text[position + 1] == u'\n';
}

}  // namespace

std::u16string Simplify(std::u16string_view text) {
    std::u16string result;
    result.reserve(text.size());
    std::size_t index = 0;
    while (index < text.size()) {
        if (text[index] != u' ') {
            result.push_back(text[index++]);
            continue;
        }
        // Only U+0020 forms a run; tabs and other white space are copied unchanged.
        const std::size_t run_start = index;
        while (index < text.size() && text[index] == u' ') {
            ++index;
        }
        // A run is kept only if it is one blank, not at the start, and not at the end. "a  b"
        // becomes "ab", " a" becomes "a", and in "a \n" the position after the blank is an end
        // position, so the result is "a\n".
        const bool keep = run_start != 0 && index - run_start == 1 && !IsEndPosition(text, index);
        if (keep) {
            result.push_back(u' ');
        }
    }
    return result;
}

std::u16string CleanUp(std::u16string_view text) {
    std::u16string collapsed;
    collapsed.reserve(text.size());
    std::size_t index = 0;
    while (index < text.size()) {
        if (IsWordCharacter(text[index])) {
            collapsed.push_back(text[index++]);
            continue;
        }
        const std::size_t run_start = index;
        std::size_t characters = 0;
        // Counts characters rather than units, so one surrogate pair alone is a run of one and is
        // copied as it is.
        while (index < text.size() && !IsWordCharacter(text[index])) {
            index += CharacterLength(text, index);
            ++characters;
        }
        // "a, b" becomes "a b", while the single comma in "a,b" stays.
        if (characters >= 2) {
            collapsed.push_back(u' ');
        } else {
            collapsed.append(text.substr(run_start, index - run_start));
        }
    }
    std::u16string result;
    result.reserve(collapsed.size());
    // A lone line break was copied by the first pass as a one-character run and is dropped here,
    // so "a\nb" becomes "ab".
    for (const char16_t unit : collapsed) {
        if (!IsLineBreak(unit)) {
            result.push_back(unit);
        }
    }
    return result;
}

bool IsPassword(std::u16string_view text) {
    bool has_capital = false;
    bool has_small = false;
    bool has_digit = false;
    for (const char16_t unit : text) {
        if (IsWhiteSpace(unit)) {
            return false;
        }
        has_capital = has_capital || IsAsciiUpper(unit);
        has_small = has_small || IsAsciiLowerLetter(unit);
        has_digit = has_digit || IsAsciiDigit(unit);
    }
    // Letters and digits are tested per code unit, but the length is in code points, so a
    // surrogate pair adds only one towards the six.
    return has_capital && has_small && has_digit && CountCodePoints(text) >= 6;
}

// Empty text gives false, and a digit makes the text count as not a word.
bool isNotWord(std::u16string_view text) {
    for (const char16_t unit : text) {
        if (!IsAsciiLetter(unit) && unit != u'_') {
            return true;
        }
    }
    return false;
}

bool ValidateWord(std::u16string_view text) {
    // The triple check runs before the blank test, so it applies to phrases too: "xaaay" fails.
    for (std::size_t index = 0; index + 2 < text.size(); ++index) {
        if (IsWordCharacter(text[index]) && text[index + 1] == text[index] &&
            text[index + 2] == text[index]) {
            return false;
        }
    }
    if (HasBlank(text)) {
        return true;
    }
    // Word characters are ASCII, so each indexes within the 128 counters. "ababababa" fails on its
    // fifth 'a'.
    std::array<int, 128> occurrences{};
    for (const char16_t unit : text) {
        if (IsWordCharacter(unit) && ++occurrences[unit] >= 5) {
            return false;
        }
    }
    return true;
}

int LengthOf(std::u16string_view text) {
    int length = 0;
    for (const char16_t unit : text) {
        // A surrogate pair adds two, one for each unit.
        if (unit != u'\r') {
            ++length;
        }
    }
    return length;
}

std::vector<WordRun> FindWordRuns(std::u16string_view text, int minimum_length) {
    std::vector<WordRun> runs;
    ForEachWordRun(text, minimum_length, [&runs](const WordRun& run) {
        runs.push_back(run);
        return true;
    });
    return runs;
}

bool ForEachWordRun(std::u16string_view text, int minimum_length,
                    const std::function<bool(const WordRun&)>& visit) {
    // A minimum of zero or less is raised to 1, so every run is visited.
    const std::size_t minimum = minimum_length < 1 ? 1 : static_cast<std::size_t>(minimum_length);
    std::size_t utf8_offset = 0;
    std::size_t index = 0;
    while (index < text.size()) {
        if (!IsWordCharacter(text[index])) {
            const std::size_t length = CharacterLength(text, index);
            // These are the UTF-8 byte counts. A lone surrogate adds 3, matching the U+FFFD that
            // Utf16ToUtf8 writes in its place.
            utf8_offset +=
                length == 2 ? 4 : (text[index] < 0x80 ? 1 : (text[index] < 0x800 ? 2 : 3));
            index += length;
            continue;
        }
        const std::size_t start = index;
        while (index < text.size() && IsWordCharacter(text[index])) {
            ++index;
        }
        if (index - start >= minimum && !visit({text.substr(start, index - start), utf8_offset})) {
            return false;
        }
        // Word characters are ASCII, so each takes one UTF-8 byte.
        utf8_offset += index - start;
    }
    return true;
}

}  // namespace vorlin
