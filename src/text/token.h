#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ports.h"
#include "text/locale_settings.h"
#include "text/regex.h"

namespace vorlin {

// Resolves "%name%" tokens that are not built in: the replacement text of the item whose
// trigger is `trigger` (letter-case rules of the trigger look-up apply, status does not).
class ReplacementLookup {
  public:
    virtual ~ReplacementLookup() = default;
    virtual std::optional<std::u16string> ReplacementForTrigger(
        std::u16string_view trigger) const = 0;
};

struct HarvestedWord {
    std::u16string word;  // in the letter case first met
    int count = 0;
};

// Where a word harvest stands, after each run of word characters it counted.
struct HarvestStep {
    std::size_t position = 0;     // where the run starts, in UTF-16 code units of the text
    std::size_t utf8_offset = 0;  // the same in the text's UTF-8 form
    int matches = 0;              // runs counted so far, this one included
    std::size_t candidates = 0;   // distinct words so far
    bool repeated = false;        // the run is a word met before
};
using HarvestStepCheck = std::function<bool(const HarvestStep&)>;

// The harvest behind TToken::GetWordsOfInterest, without the text-utility object so that
// it can run on a worker thread: `step`, when given, hears every run counted and stops the
// harvest by answering false, which makes the result nothing.
std::optional<std::vector<HarvestedWord>> HarvestWordsOfInterest(std::u16string_view text,
                                                                 int word_length,
                                                                 const HarvestStepCheck& step);

// The text-utility object: token expansion, pattern matching with a cache of compiled
// patterns, word harvesting and version numbers. Main thread only.
class TToken {
  public:
    using ProgressReport = std::function<void(const std::u16string&)>;

    TToken(const Clock& clock, ClipboardReader& clipboard, const LocaleSettings& locale);
    ~TToken();

    // Expands the %tokens% of a replacement text: the date and time tokens, "%clip%", and
    // any other "%trigger%" by that replacement's text (tokens inside it expand too). An
    // unknown token is deleted. Stops after 100 tokens, so a self-referring text ends.
    std::u16string ReplaceTokens(std::u16string_view text, const ReplacementLookup& lookup);

    // Whether `pattern` matches anywhere in `text`. Throws RegexError when the pattern does
    // not compile.
    bool Match(std::u16string_view text, std::u16string_view pattern);

    // The distinct runs of at least `word_length` word characters, sorted without regard to
    // case, each with its number of occurrences. `progress` (optional) receives a status
    // text at most once a second while long texts are scanned.
    std::vector<HarvestedWord> GetWordsOfInterest(std::u16string_view text, int word_length,
                                                  const ProgressReport& progress = {});

    // The first dotted version number of four parts ("2.1.0.15") in the text, each part
    // clamped to 0..99999; all -1 when there is none.
    std::array<int, 4> ParseVersionInfo(std::u16string_view text);

  private:
    std::optional<std::u16string> BuiltInTokenValue(std::u16string_view token) const;
    const RegexPattern& CompiledPattern(std::u16string_view pattern);

    const Clock& clock_;
    ClipboardReader& clipboard_;
    const LocaleSettings& locale_;
    std::unordered_map<std::u16string, std::unique_ptr<RegexPattern>> pattern_cache_;
};

}  // namespace vorlin
