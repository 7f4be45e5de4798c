#include "store/phonetic.h"

#include <array>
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

constexpr bool IsVowel(char letter) {
    return letter == 'A' || letter == 'E' || letter == 'I' || letter == 'O' || letter == 'U';
}

bool Applies(const Rule& rule, const std::string& word, std::size_t position) {
    const std::size_t size = word.size();
    const std::size_t arg_length = rule.args.size();
    auto letter = [&word](std::size_t at) { return word[at - 1]; };
    auto holds = [&word, size](std::string_view text, std::size_t at) {
        return at >= 1 && at + text.size() - 1 <= size &&
               word.compare(at - 1, text.size(), text) == 0;
    };
    if (!holds(rule.from, position)) {
        return false;
    }
    switch (rule.type) {
        case RuleType::BeginningOfWord:
            return position == 1;
        case RuleType::After:
            return position > arg_length && holds(rule.args, position - arg_length);
        case RuleType::Before:
            return position + arg_length <= size && holds(rule.args, position + 1);
        case RuleType::NotBeforeVowel:
            return position >= 2 && position < size && IsVowel(letter(position + 1));
        case RuleType::Between:
            return arg_length == 2 && position > 1 && position < size &&
                   letter(position - 1) == rule.args[0] && letter(position + 1) == rule.args[1];
        case RuleType::NotEndAfter:
            return position < size && position > arg_length &&
                   holds(rule.args, position - arg_length);
        case RuleType::BeforeNoVowel:
            return position + arg_length + 1 <= size && holds(rule.args, position + 1) &&
                   !IsVowel(letter(position + arg_length + 1));
        case RuleType::AfterVowelNotBeforeVowel:
            return position > 1 && position < size && IsVowel(letter(position - 1)) &&
                   !IsVowel(letter(position + 1));
        case RuleType::AtEndBefore:
            return position + arg_length == size && holds(rule.args, position + 1);
        case RuleType::None:
            return true;
    }
    return false;
}

std::string PrepareWord(std::u16string_view text) {
    std::string letters;
    letters.reserve(text.size());
    for (const char16_t unit : text) {
        if (unit >= u'a' && unit <= u'z') {
            letters.push_back(static_cast<char>(unit - u'a' + 'A'));
        } else if (unit >= u'A' && unit <= u'Z') {
            letters.push_back(static_cast<char>(unit));
        }
    }
    std::string word;
    word.reserve(letters.size());
    for (std::size_t index = 0; index < letters.size(); ++index) {
        if (index == 0 || letters[index] == 'G' || letters[index] != letters[index - 1]) {
            word.push_back(letters[index]);
        }
    }
    return word;
}

}  // namespace

std::u16string PhoneticCode(std::u16string_view text) {
    const std::string word = PrepareWord(text);
    struct Entry {
        std::string_view code;
        std::size_t position;
    };
    std::vector<Entry> entries;
    entries.reserve(word.size() + 4);
    std::size_t rule_index = 0;
    while (rule_index < kRules.size()) {
        const Rule& rule = kRules[rule_index];
        bool applied = false;
        for (std::size_t position = 1; position <= word.size(); ++position) {
            if (word[position - 1] == rule.from[0] && Applies(rule, word, position)) {
                entries.push_back({rule.to, position});
                applied = true;
            }
        }
        ++rule_index;
        if (applied) {
            while (rule_index < kRules.size() && kRules[rule_index].from == rule.from) {
                ++rule_index;
            }
        }
    }
    // Selection sort by position; the exchanges fix the order of entries that share one.
    for (std::size_t first = 0; first < entries.size(); ++first) {
        std::size_t smallest = first;
        for (std::size_t candidate = first + 1; candidate < entries.size(); ++candidate) {
            if (entries[candidate].position < entries[smallest].position) {
                smallest = candidate;
            }
        }
        if (smallest != first) {
            std::swap(entries[first], entries[smallest]);
        }
    }
    std::u16string code;
    bool has_first_position = false;
    for (const Entry& entry : entries) {
        code.append(entry.code.begin(), entry.code.end());
        has_first_position = has_first_position || entry.position == 1;
    }
    if (!has_first_position && !word.empty()) {
        code.insert(code.begin(), static_cast<char16_t>(word[0]));
    }
    return code;
}

std::int64_t PhoneticKey(std::u16string_view text) {
    return static_cast<std::int64_t>(KeyHash(PhoneticCode(text)));
}

}  // namespace vorlin
