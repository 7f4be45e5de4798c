/*
 * Expands tokens, matches and caches regular expressions, harvests repeated words and reads
 * version numbers. ReplaceTokens asks BuiltInTokenValue for date, time and clipboard values, taken
 * from the injected clock, clipboard and locale. Every other token goes to the ReplacementLookup.
 * Match and ParseVersionInfo share CompiledPattern's cache. GetWordsOfInterest wraps the free
 * HarvestWordsOfInterest with a throttled progress callback.
 */
#include "text/token.h"

#include "text/date_time.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "text/ascii.h"
#include "text/compare.h"
#include "text/utf.h"
#include "text/words.h"

namespace vorlin {

namespace {

// ReplaceTokens counts every token it handles against this limit, built-in ones included, not only
// lookups.
constexpr int kMaximumTokens = 100;
// Once the cache holds this many patterns, the next new pattern clears all of them before it is
// stored.
constexpr std::size_t kPatternCacheLimit = 512;

constexpr const char16_t* kMonthAbbreviations[12] = {
    u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun", u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
constexpr const char16_t* kMonthNames[12] = {u"January",   u"February", u"March",    u"April",
                                             u"May",       u"June",     u"July",     u"August",
                                             u"September", u"October",  u"November", u"December"};
constexpr const char16_t* kDayAbbreviations[7] = {u"Sun", u"Mon", u"Tue", u"Wed",
                                                  u"Thu", u"Fri", u"Sat"};
constexpr const char16_t* kDayNames[7] = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                          u"Thursday", u"Friday", u"Saturday"};

// Only ASCII letters fold, so "É" and "é" differ.
bool EqualIgnoringAsciiCase(std::u16string_view left, std::u16string_view right) {
    if (left.size() != right.size()) {
        return false;
    }
    for (std::size_t index = 0; index < left.size(); ++index) {
        if (AsciiLower(left[index]) != AsciiLower(right[index])) {
            return false;
        }
    }
    return true;
}

// Replaces every occurrence of `name` (ASCII letter case ignored) from left to right;
// inserted values are not searched again.
std::u16string ReplaceAllIgnoringCase(std::u16string_view text, std::u16string_view name,
                                      std::u16string_view value) {
    std::u16string result;
    result.reserve(text.size());
    std::size_t index = 0;
    while (index < text.size()) {
        // The match is tried at every position, and a hit moves the index past it. With name
        // "%date%", the text "%Date% and %DATE%" has both occurrences replaced.
        if (index + name.size() <= text.size() &&
            EqualIgnoringAsciiCase(text.substr(index, name.size()), name)) {
            result.append(value);
            index += name.size();
        } else {
            result.push_back(text[index++]);
        }
    }
    return result;
}

int ReadVersionPart(std::string_view digits) {
    long value = 0;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9') {
            return 0;
        }
        value = value * 10 + (digit - '0');
    }
    return static_cast<int>(std::clamp<long>(value, 0, 99999));
}

}  // namespace

TToken::TToken(const Clock& clock, ClipboardReader& clipboard, const LocaleSettings& locale)
    : clock_(clock), clipboard_(clipboard), locale_(locale) {}

TToken::~TToken() = default;

std::optional<std::u16string> TToken::BuiltInTokenValue(std::u16string_view token) const {
    // The clipboard is read only for this token; every other token returns before touching it.
    if (token == u"%clip%") {
        return clipboard_.ReadClipboardText();
    }
    static const std::u16string_view kDateTokens[] = {
        u"%date%",   u"%time%",      u"%hour%", u"%hour12%", u"%minute%",
        u"%second%", u"%ampm%",      u"%yyyy%", u"%yy%",     u"%mm%",
        u"%month%",  u"%monthname%", u"%dd%",   u"%day%",    u"%dayname%"};
    // Tokens not in the list come back as nothing so that ReplaceTokens hands them to the lookup.
    // The check comes first, so the clock is not read for them.
    if (std::find(std::begin(kDateTokens), std::end(kDateTokens), token) == std::end(kDateTokens)) {
        return std::nullopt;
    }
    // The clock is read once per token, so the parts one token uses come from the same moment;
    // separate tokens of one text each read it again.
    const TDateTime now = clock_.Now();
    const DateTimeParts parts = DecodeDateTime(now);
    if (token == u"%date%") {
        return FormatDate(now);
    }
    if (token == u"%time%") {
        return FormatTime(now, locale_.time_separator);
    }
    if (token == u"%hour%") {
        return TwoDigits(parts.hour);
    }
    if (token == u"%hour12%") {
        // Only hours 13 to 23 are shifted: hour 15 gives 3, and 12 stays 12.
        return TwoDigits(parts.hour > 12 ? parts.hour - 12 : parts.hour);
    }
    if (token == u"%minute%") {
        return TwoDigits(parts.minute);
    }
    if (token == u"%second%") {
        return TwoDigits(parts.second);
    }
    if (token == u"%ampm%") {
        return parts.hour >= 12 ? locale_.pm_designator : locale_.am_designator;
    }
    if (token == u"%yyyy%") {
        return AsciiToUtf16(std::to_string(parts.year));
    }
    if (token == u"%yy%") {
        // Passes the year less 2000, so 2024 passes 24 to TwoDigits.
        return TwoDigits(parts.year - 2000);
    }
    if (token == u"%mm%") {
        return TwoDigits(parts.month);
    }
    if (token == u"%month%") {
        // Months run from 1 to 12 and index the tables from 0.
        return std::u16string(kMonthAbbreviations[parts.month - 1]);
    }
    if (token == u"%monthname%") {
        return std::u16string(kMonthNames[parts.month - 1]);
    }
    if (token == u"%dd%") {
        return TwoDigits(parts.day);
    }
    if (token == u"%day%") {
        return std::u16string(kDayAbbreviations[parts.day_of_week - 1]);
    }
    // Only "%dayname%" is left here, since every other listed token returned above. Going by the
    // tables' order, day_of_week runs from 1 for Sunday to 7 for Saturday.
    return std::u16string(kDayNames[parts.day_of_week - 1]);
}

std::u16string TToken::ReplaceTokens(std::u16string_view text, const ReplacementLookup& lookup) {
    // `working` collects the result while `subject` is the text being scanned. They differ after a
    // built-in replacement until a looked-up token copies working into subject.
    std::u16string working(text);
    std::u16string subject(text);
    std::size_t search_from = 0;
    for (int handled = 0; handled < kMaximumTokens; ++handled) {
        const std::size_t open = subject.find(u'%', search_from);
        if (open == std::u16string::npos) {
            break;
        }
        // Any text between two percent signs is taken as a token. In "5% and 10%" the token is "%
        // and 10%", which is looked up as the trigger " and 10".
        const std::size_t close = subject.find(u'%', open + 1);
        if (close == std::u16string::npos) {
            break;
        }
        const std::u16string token = subject.substr(open, close + 1 - open);
        search_from = close + 1;
        // BuiltInTokenValue compares exactly, so a lone "%DATE%" goes to the lookup. Once "%date%"
        // is met, though, every case form of it in working is replaced.
        if (const auto value = BuiltInTokenValue(token)) {
            // Built-in tokens are replaced everywhere at once; the search goes on in the
            // unchanged subject.
            working = ReplaceAllIgnoringCase(working, token, *value);
            continue;
        }
        // The trigger is the token without its two percent signs; nullopt from the lookup deletes
        // the token.
        const auto replacement =
            lookup.ReplacementForTrigger(std::u16string_view(token).substr(1, token.size() - 2));
        // Only the first exact occurrence is replaced; a later copy is found again on the rescan
        // and counts as another token.
        const std::size_t position = working.find(token);
        if (position != std::u16string::npos) {
            working.replace(position, token.size(), replacement.value_or(std::u16string()));
        }
        // Start again on the new text, so that tokens inside the inserted text expand too.
        subject = working;
        // Take "Hi %sig%", where the item with trigger "sig" holds "Bye %date%". The first pass
        // gives "Hi Bye %date%", and the rescan from 0 then expands "%date%". A text that holds
        // its own trigger keeps growing until the 100th token.
        search_from = 0;
    }
    return working;
}

const RegexPattern& TToken::CompiledPattern(std::u16string_view pattern) {
    const std::u16string key(pattern);
    // A hit returns the stored pattern without recompiling; the key is the exact pattern text.
    if (const auto found = pattern_cache_.find(key); found != pattern_cache_.end()) {
        return *found->second;
    }
    // Compiling comes before any eviction, so a pattern that throws leaves the cache as it was.
    auto compiled = std::make_unique<RegexPattern>(pattern);  // throws on a bad pattern
    if (pattern_cache_.size() >= kPatternCacheLimit) {
        // Clearing destroys every cached pattern. A reference returned earlier stays valid only
        // until a later call compiles a new pattern into a full cache.
        pattern_cache_.clear();
    }
    return *pattern_cache_.emplace(key, std::move(compiled)).first->second;
}

bool TToken::Match(std::u16string_view text, std::u16string_view pattern) {
    return CompiledPattern(pattern).Matches(text);
}

std::optional<std::vector<HarvestedWord>> HarvestWordsOfInterest(std::u16string_view text,
                                                                 int word_length,
                                                                 const HarvestStepCheck& step) {
    std::vector<HarvestedWord> words;
    // Keys are the ASCII-lowercased words, each mapped to its index in `words`. So "Word" and
    // "word" are one entry, kept in the case first met.
    std::unordered_map<std::u16string, std::size_t> index_by_folded_word;
    HarvestStep state;
    const bool finished = ForEachWordRun(text, word_length, [&](const WordRun& run) {
        ++state.matches;
        auto [entry, inserted] =
            index_by_folded_word.emplace(AsciiLowerCase(run.word), words.size());
        if (inserted) {
            words.push_back({std::u16string(run.word), 1});
        } else {
            ++words[entry->second].count;
        }
        // Without a step, every run continues, so the harvest always finishes and the result
        // always holds a value.
        if (!step) {
            return true;
        }
        // The run's word views into `text`, so the pointer difference is its position in code
        // units.
        state.position = static_cast<std::size_t>(run.word.data() - text.data());
        state.utf8_offset = run.utf8_offset;
        state.candidates = words.size();
        state.repeated = !inserted;
        return step(state);
    });
    if (!finished) {
        return std::nullopt;
    }
    // Sorting waits until counting ends, because the map's indexes point into the vector's
    // unsorted order.
    std::sort(words.begin(), words.end(),
              [](const HarvestedWord& left, const HarvestedWord& right) {
                  return CompareTextIgnoringCase(left.word, right.word) < 0;
              });
    return words;
}

std::vector<HarvestedWord> TToken::GetWordsOfInterest(std::u16string_view text, int word_length,
                                                      const ProgressReport& progress) {
    // The step captures `this`, `text` and `last_report` by reference, which holds because the
    // harvest runs to its end inside this call.
    std::int64_t last_report = clock_.MonotonicMilliseconds();
    HarvestStepCheck step;
    if (progress) {
        // A report is due when a repeated word is met more than a second after the last.
        step = [&](const HarvestStep& state) {
            // Only repeated words consult the clock, so a text made only of new words never
            // reports.
            if (!state.repeated) {
                return true;
            }
            const std::int64_t now = clock_.MonotonicMilliseconds();
            if (now - last_report > 1000) {
                last_report = now;
                // The share is the run's UTF-8 offset divided by the text's length in code units,
                // rounded to a whole percent.
                const double share = text.empty() ? 0.0
                                                  : static_cast<double>(state.utf8_offset) /
                                                        static_cast<double>(text.size()) * 100.0;
                char caption[160];
                // snprintf cuts the caption at 159 characters if the numbers make it longer.
                std::snprintf(caption, sizeof caption,
                              "Searching: found %zu candidates in %d words (%d%% complete)",
                              state.candidates, state.matches,
                              static_cast<int>(std::nearbyint(share)));
                progress(AsciiToUtf16(caption));
            }
            return true;
        };
    }
    // The step always answers true, so the harvest cannot stop early and the optional always holds
    // a value.
    return *HarvestWordsOfInterest(text, word_length, step);
}

std::array<int, 4> TToken::ParseVersionInfo(std::u16string_view text) {
    std::array<int, 4> parts{-1, -1, -1, -1};
    // Lazy counts with word boundaries take whole digit runs of 1 to 5 digits. "10.0.19041.1"
    // gives 10, 0, 19041 and 1, while a six-digit part fails the boundary there. The pattern goes
    // through the cache like any user pattern.
    const RegexPattern& pattern =
        CompiledPattern(u"\\b([0-9]{1,5}?)\\.([0-9]{1,5}?)\\.([0-9]{1,5}?)\\.([0-9]{1,5}?)\\b");
    const std::string subject = Utf16ToUtf8(text);
    const auto match = pattern.Find(subject, 0);
    // All four groups are mandatory, so a match yields four entries; the size check guards the
    // indexing below.
    if (!match || match->groups.size() != 4) {
        return parts;
    }
    for (std::size_t group = 0; group < 4; ++group) {
        const auto& span = match->groups[group];
        parts[group] = span ? ReadVersionPart(std::string_view(subject).substr(
                                  span->first, span->second - span->first))
                            : 0;
    }
    return parts;
}

}  // namespace vorlin
