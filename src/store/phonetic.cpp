#include "store/phonetic.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "store/keys.h"

namespace vorlin {

namespace {

enum class RuleType {
    BeginningOfWord,
    After,
    Before,
    NotBeforeVowel,
    Between,
    NotEndAfter,
    BeforeNoVowel,
    AfterVowelNotBeforeVowel,
    AtEndBefore,
    None,
};

struct Rule {
    std::string_view from;
    std::string_view to;
    RuleType type;
    std::string_view args;
};

// The order matters: for each letter group the first rule that applies anywhere in the
// word is the only one of its group used.
constexpr std::array<Rule, 63> kRules = {{
    {"AE", "E", RuleType::BeginningOfWord, ""},
    {"GN", "N", RuleType::BeginningOfWord, ""},
    {"KN", "N", RuleType::BeginningOfWord, ""},
    {"PN", "N", RuleType::BeginningOfWord, ""},
    {"WR", "R", RuleType::BeginningOfWord, ""},
    {"PS", "S", RuleType::BeginningOfWord, ""},
    {"WH", "W", RuleType::BeginningOfWord, ""},
    {"B", "B", RuleType::NotEndAfter, "M"},
    {"B", "B", RuleType::None, ""},
    {"C", "X", RuleType::Before, "H"},
    {"C", "S", RuleType::Before, "I"},
    {"C", "S", RuleType::Before, "E"},
    {"C", "S", RuleType::Before, "Y"},
    {"C", "", RuleType::Between, "SE"},
    {"C", "", RuleType::Between, "SI"},
    {"C", "K", RuleType::None, ""},
    {"D", "J", RuleType::Before, "GE"},
    {"D", "J", RuleType::Before, "GY"},
    {"D", "J", RuleType::Before, "GI"},
    {"D", "T", RuleType::None, ""},
    {"F", "F", RuleType::None, ""},
    {"G", "G", RuleType::Before, "G"},
    {"G", "", RuleType::After, "G"},
    {"G", "", RuleType::BeforeNoVowel, "H"},
    {"G", "", RuleType::AtEndBefore, "N"},
    {"G", "", RuleType::AtEndBefore, "NED"},
    {"G", "", RuleType::Between, "DE"},
    {"G", "J", RuleType::Before, "I"},
    {"G", "J", RuleType::Before, "E"},
    {"G", "J", RuleType::Before, "Y"},
    {"G", "K", RuleType::None, ""},
    {"H", "", RuleType::AfterVowelNotBeforeVowel, ""},
    {"H", "", RuleType::After, "C"},
    {"H", "", RuleType::After, "S"},
    {"H", "", RuleType::After, "P"},
    {"H", "", RuleType::After, "T"},
    {"H", "", RuleType::After, "G"},
    {"H", "", RuleType::None, ""},
    {"J", "J", RuleType::None, ""},
    {"K", "", RuleType::After, "C"},
    {"K", "K", RuleType::None, ""},
    {"L", "L", RuleType::None, ""},
    {"M", "M", RuleType::None, ""},
    {"N", "N", RuleType::None, ""},
    {"P", "F", RuleType::Before, "H"},
    {"P", "P", RuleType::None, ""},
    {"Q", "K", RuleType::None, ""},
    {"R", "R", RuleType::None, ""},
    {"S", "X", RuleType::Before, "H"},
    {"S", "S", RuleType::None, ""},
    {"T", "X", RuleType::Before, "IA"},
    {"T", "X", RuleType::Before, "IO"},
    {"T", "", RuleType::Before, "CH"},
    {"T", "0", RuleType::Before, "H"},
    {"T", "T", RuleType::None, ""},
    {"V", "F", RuleType::None, ""},
    {"W", "W", RuleType::NotBeforeVowel, ""},
    {"W", "", RuleType::None, ""},
    {"X", "S", RuleType::BeginningOfWord, ""},
    {"X", "KS", RuleType::None, ""},
    {"Y", "Y", RuleType::NotBeforeVowel, ""},
    {"Y", "", RuleType::None, ""},
    {"Z", "S", RuleType::None, ""},
}};

// The rules grouped by the letters they code, in table order: a group is a run of rules
// with the same `from`.
struct RuleGroup {
    std::uint8_t first;
    std::uint8_t end;
};

constexpr std::size_t CountGroups() {
    std::size_t count = 0;
    for (std::size_t index = 0; index < kRules.size(); ++index) {
        if (index == 0 || kRules[index].from != kRules[index - 1].from) {
            ++count;
        }
    }
    return count;
}

constexpr auto kGroups = [] {
    std::array<RuleGroup, CountGroups()> groups{};
    std::size_t group = 0;
    for (std::size_t index = 0; index < kRules.size(); ++index) {
        if (index > 0 && kRules[index].from != kRules[index - 1].from) {
            ++group;
        }
        if (index == 0 || kRules[index].from != kRules[index - 1].from) {
            groups[group].first = static_cast<std::uint8_t>(index);
        }
        groups[group].end = static_cast<std::uint8_t>(index + 1);
    }
    return groups;
}();

constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

constexpr bool IsVowel(char letter) {
    return letter == 'A' || letter == 'E' || letter == 'I' || letter == 'O' || letter == 'U';
}

// The prepared word: the letters A to Z only, upper case, with repeats collapsed except
// for G. Positions count from 1.
class PreparedWord {
  public:
    explicit PreparedWord(std::u16string_view text) {
        letters_ = inline_letters_.data();
        if (text.size() > inline_letters_.size()) {
            heap_letters_.resize(text.size());
            letters_ = heap_letters_.data();
        }
        char previous = 0;
        std::array<std::uint32_t, 26> counts{};
        for (const char16_t unit : text) {
            char letter = 0;
            if (unit >= u'a' && unit <= u'z') {
                letter = static_cast<char>(unit - u'a' + 'A');
            } else if (unit >= u'A' && unit <= u'Z') {
                letter = static_cast<char>(unit);
            } else {
                continue;
            }
            if (size_ == 0 || letter == 'G' || letter != previous) {
                if (size_ < 64) {
                    positions_[letter - 'A'] |= std::uint64_t{1} << size_;
                }
                letters_[size_++] = letter;
                present_ |= 1u << (letter - 'A');
                ++counts[letter - 'A'];
            }
            previous = letter;
        }
        if (size_ > 64) {
            // Too long for the bit masks: the positions of each letter, listed letter by
            // letter, so that a rule visits only its own letter's positions.
            std::uint32_t start = 0;
            for (std::size_t letter = 0; letter < 26; ++letter) {
                letter_start_[letter] = start;
                start += counts[letter];
            }
            letter_start_[26] = start;
            letter_positions_.resize(size_);
            std::array<std::uint32_t, 27> next = letter_start_;
            for (std::size_t position = 1; position <= size_; ++position) {
                letter_positions_[next[letters_[position - 1] - 'A']++] =
                    static_cast<std::uint32_t>(position);
            }
        }
    }

    PreparedWord(const PreparedWord&) = delete;
    PreparedWord& operator=(const PreparedWord&) = delete;

    std::size_t Size() const { return size_; }
    char At(std::size_t position) const { return letters_[position - 1]; }
    bool HasLetter(char letter) const { return (present_ >> (letter - 'A')) & 1u; }

    // Calls visit(position) for every position of `letter`, first to last.
    template <typename Visit>
    void ForEachPositionOf(char letter, Visit&& visit) const {
        if (size_ <= 64) {
            for (std::uint64_t mask = positions_[letter - 'A']; mask != 0; mask &= mask - 1) {
                visit(static_cast<std::size_t>(std::countr_zero(mask)) + 1);
            }
            return;
        }
        const std::size_t index = static_cast<std::size_t>(letter - 'A');
        for (std::uint32_t entry = letter_start_[index]; entry < letter_start_[index + 1];
             ++entry) {
            visit(static_cast<std::size_t>(letter_positions_[entry]));
        }
    }
    // Bit p-1 is set where `letter` stands at position p; only for words of up to 64 letters.
    std::uint64_t Positions(char letter) const { return positions_[letter - 'A']; }

    // Whether `text` stands in the word from `position` on.
    bool Holds(std::string_view text, std::size_t position) const {
        if (position < 1 || position - 1 + text.size() > size_) {
            return false;
        }
        for (std::size_t index = 0; index < text.size(); ++index) {
            if (letters_[position - 1 + index] != text[index]) {
                return false;
            }
        }
        return true;
    }

  private:
    std::array<char, 64> inline_letters_;
    std::vector<char> heap_letters_;
    char* letters_;
    std::size_t size_ = 0;
    std::uint32_t present_ = 0;
    std::array<std::uint64_t, 26> positions_{};  // bit p-1 set: the letter stands at p
    // Words of more than 64 letters: the positions of A, then of B, and so on.
    std::array<std::uint32_t, 27> letter_start_{};
    std::vector<std::uint32_t> letter_positions_;
};

[[gnu::always_inline]] inline bool Applies(const Rule& rule, const PreparedWord& word,
                                           std::size_t position) {
    const std::size_t size = word.Size();
    const std::size_t arg_length = rule.args.size();
    if (!word.Holds(rule.from, position)) {
        return false;
    }
    switch (rule.type) {
        case RuleType::BeginningOfWord:
            return position == 1;
        case RuleType::After:
            return position > arg_length && word.Holds(rule.args, position - arg_length);
        case RuleType::Before:
            return position + arg_length <= size && word.Holds(rule.args, position + 1);
        case RuleType::NotBeforeVowel:
            return position >= 2 && position < size && IsVowel(word.At(position + 1));
        case RuleType::Between:
            return arg_length == 2 && position > 1 && position < size &&
                   word.At(position - 1) == rule.args[0] && word.At(position + 1) == rule.args[1];
        case RuleType::NotEndAfter:
            return position < size && position > arg_length &&
                   word.Holds(rule.args, position - arg_length);
        case RuleType::BeforeNoVowel:
            return position + arg_length + 1 <= size && word.Holds(rule.args, position + 1) &&
                   !IsVowel(word.At(position + arg_length + 1));
        case RuleType::AfterVowelNotBeforeVowel:
            return position > 1 && position < size && IsVowel(word.At(position - 1)) &&
                   !IsVowel(word.At(position + 1));
        case RuleType::AtEndBefore:
            return position + arg_length == size && word.Holds(rule.args, position + 1);
        case RuleType::None:
            return true;
    }
    return false;
}

// The positions of a word of up to 64 letters that every rule looks at; all empty for a
// longer word, which is scanned position by position instead.
struct WordMasks {
    explicit WordMasks(const PreparedWord& word) {
        const std::size_t size = word.Size();
        if (size > 64) {
            return;
        }
        const std::uint64_t all = size == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << size) - 1;
        vowels = word.Positions('A') | word.Positions('E') | word.Positions('I') |
                 word.Positions('O') | word.Positions('U');
        others = all & ~vowels;
        last = size == 0 ? 0 : std::uint64_t{1} << (size - 1);
    }
    std::uint64_t vowels = 0;
    std::uint64_t others = 0;  // letters that are not vowels
    std::uint64_t last = 0;
};

// Where a rule applies, for all positions at once: bit p-1 of the result stands for
// position p. Only for words of up to 64 letters.
std::uint64_t PositionsWhereApplies(const Rule& rule, const PreparedWord& word,
                                    const WordMasks& masks) {
    const std::uint64_t vowels = masks.vowels;
    const std::uint64_t others = masks.others;
    const std::uint64_t last = masks.last;
    const std::size_t arg_length = rule.args.size();
    // Positions followed by `args`, and positions preceded by them.
    const auto followed_by = [&word](std::string_view args) {
        std::uint64_t mask = ~std::uint64_t{0};
        for (std::size_t index = 0; index < args.size(); ++index) {
            mask &= word.Positions(args[index]) >> (index + 1);
        }
        return mask;
    };
    const auto preceded_by = [&word](std::string_view args) {
        std::uint64_t mask = ~std::uint64_t{0};
        for (std::size_t index = 0; index < args.size(); ++index) {
            mask &= word.Positions(args[index]) << (args.size() - index);
        }
        return mask;
    };
    const std::uint64_t from = word.Positions(rule.from[0]);
    switch (rule.type) {
        case RuleType::BeginningOfWord: {
            std::uint64_t mask = 1;
            for (std::size_t index = 0; index < rule.from.size(); ++index) {
                mask &= word.Positions(rule.from[index]) >> index;
            }
            return mask & 1;
        }
        case RuleType::After:
            return from & preceded_by(rule.args);
        case RuleType::Before:
            return from & followed_by(rule.args);
        case RuleType::NotBeforeVowel:
            return from & (vowels >> 1) & ~std::uint64_t{1};
        case RuleType::Between:
            return arg_length == 2 ? from & (word.Positions(rule.args[0]) << 1) &
                                         (word.Positions(rule.args[1]) >> 1)
                                   : 0;
        case RuleType::NotEndAfter:
            return from & preceded_by(rule.args) & ~last;
        case RuleType::BeforeNoVowel:
            return from & followed_by(rule.args) & (others >> (arg_length + 1));
        case RuleType::AfterVowelNotBeforeVowel:
            return from & (vowels << 1) & (others >> 1);
        case RuleType::AtEndBefore:
            return arg_length < word.Size() ? from & followed_by(rule.args) & (last >> arg_length)
                                            : 0;
        case RuleType::None:
            return from;
    }
    return 0;
}

// One piece of the code: the rule that produced it and where. Trivial, so that the work
// space costs nothing to set up.
struct Entry {
    std::uint32_t position;
    std::uint32_t rule;
};

// Calls `emit` with each piece of the code in order. A position gets at most two entries
// (a beginning-of-word rule and its letter's own rule), so the work space is bounded.
// Short words are coded with bit masks over all positions at once, longer ones rule by rule
// over the positions of the rule's letter, and the pieces are put in order in linear time:
// the code of any text costs time in proportion to its length. `scan_every_position` tests
// each rule at each position and sorts by selection instead, as the rules read.
template <typename Emit>
void ForEachCodePiece(const PreparedWord& word, bool scan_every_position, Emit&& emit) {
    std::array<Entry, 160> inline_entries;  // left uninitialised: written before read
    std::vector<Entry> heap_entries;
    Entry* entries = inline_entries.data();
    if (2 * word.Size() + 8 > inline_entries.size()) {
        heap_entries.resize(2 * word.Size() + 8);
        entries = heap_entries.data();
    }
    std::size_t count = 0;
    const WordMasks masks(word);

    for (const RuleGroup& group : kGroups) {
        const char letter = kRules[group.first].from[0];
        if (!word.HasLetter(letter)) {
            continue;
        }
        // Only the first rule of a group that applies anywhere in the word is used.
        for (std::uint32_t rule_index = group.first; rule_index < group.end; ++rule_index) {
            const Rule& rule = kRules[rule_index];
            const std::size_t before = count;
            if (!scan_every_position && word.Size() <= 64) {
                for (std::uint64_t mask = PositionsWhereApplies(rule, word, masks); mask != 0;
                     mask &= mask - 1) {
                    entries[count++] = {static_cast<std::uint32_t>(std::countr_zero(mask)) + 1,
                                        rule_index};
                }
            } else if (rule.type == RuleType::BeginningOfWord) {
                if (Applies(rule, word, 1)) {
                    entries[count++] = {1, rule_index};
                }
            } else if (scan_every_position) {
                for (std::size_t position = 1; position <= word.Size(); ++position) {
                    if (Applies(rule, word, position)) {
                        entries[count++] = {static_cast<std::uint32_t>(position), rule_index};
                    }
                }
            } else {
                word.ForEachPositionOf(letter, [&](std::size_t position) {
                    if (Applies(rule, word, position)) {
                        entries[count++] = {static_cast<std::uint32_t>(position), rule_index};
                    }
                });
            }
            if (count != before) {
                break;
            }
        }
    }
    if (scan_every_position) {
        // Selection sort by position, as the rules read; its exchanges fix the order of
        // entries that share a position.
        for (std::size_t first = 0; first < count; ++first) {
            std::size_t smallest = first;
            for (std::size_t candidate = first + 1; candidate < count; ++candidate) {
                if (entries[candidate].position < entries[smallest].position) {
                    smallest = candidate;
                }
            }
            if (smallest != first) {
                std::swap(entries[first], entries[smallest]);
            }
        }
    } else {
        // The same order in linear time. Only position 1 can have two entries (a rule for
        // the beginning of the word, which comes first in the list, and its letter's own
        // rule), and the selection sort keeps that pair in list order; so does a stable
        // sort by position, which is what this counting sort is.
        std::vector<std::uint32_t> heap_starts;
        std::array<std::uint32_t, 66> inline_starts{};
        std::uint32_t* starts = inline_starts.data();
        if (word.Size() + 2 > inline_starts.size()) {
            heap_starts.assign(word.Size() + 2, 0);
            starts = heap_starts.data();
        }
        for (std::size_t index = 0; index < count; ++index) {
            ++starts[entries[index].position + 1];
        }
        for (std::size_t position = 1; position <= word.Size() + 1; ++position) {
            starts[position] += starts[position - 1];
        }
        std::vector<Entry> heap_sorted;
        std::array<Entry, 160> inline_sorted;  // left uninitialised: written before read
        Entry* sorted = inline_sorted.data();
        if (count > inline_sorted.size()) {
            heap_sorted.resize(count);
            sorted = heap_sorted.data();
        }
        for (std::size_t index = 0; index < count; ++index) {
            sorted[starts[entries[index].position]++] = entries[index];
        }
        std::copy(sorted, sorted + count, entries);
    }
    const bool has_first_position = count > 0 && entries[0].position == 1;
    if (!has_first_position && word.Size() > 0) {
        emit(std::string_view(&kLetters[word.At(1) - 'A'], 1));
    }
    for (std::size_t index = 0; index < count; ++index) {
        emit(kRules[entries[index].rule].to);
    }
}

std::u16string CodeOf(std::u16string_view text, bool scan_every_position) {
    std::u16string code;
    ForEachCodePiece(PreparedWord(text), scan_every_position,
                     [&code](std::string_view piece) { code.append(piece.begin(), piece.end()); });
    return code;
}

}  // namespace

std::u16string PhoneticCode(std::u16string_view text) {
    return CodeOf(text, false);
}

std::u16string PhoneticCodeScanningEveryPosition(std::u16string_view text) {
    return CodeOf(text, true);
}

namespace {

std::int64_t KeyOfPreparedWord(const PreparedWord& word) {
    std::array<char16_t, 64> inline_code;
    std::u16string heap_code;
    std::size_t length = 0;
    ForEachCodePiece(word, false, [&](std::string_view piece) {
        for (const char letter : piece) {
            if (length < inline_code.size()) {
                inline_code[length] = static_cast<char16_t>(letter);
            } else {
                if (heap_code.empty()) {
                    heap_code.assign(inline_code.begin(), inline_code.end());
                }
                heap_code.push_back(static_cast<char16_t>(letter));
            }
            ++length;
        }
    });
    const std::u16string_view code = heap_code.empty()
                                         ? std::u16string_view(inline_code.data(), length)
                                         : std::u16string_view(heap_code);
    return static_cast<std::int64_t>(KeyHash(code));
}

}  // namespace

std::int64_t PhoneticKey(std::u16string_view text) {
    return KeyOfPreparedWord(PreparedWord(text));
}

}  // namespace vorlin
