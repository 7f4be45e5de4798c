#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "persist/options.h"
#include "persist/stats.h"
#include "store/app_rules.h"

namespace vorlin {

// What the option pages' controls accept and how they map onto the options record.

struct OptionRange {
    int minimum;
    int maximum;
    int Clamp(int value) const {
        return value < minimum ? minimum : (value > maximum ? maximum : value);
    }
};

// The number boxes take exactly what the options file keeps, so a setting never changes
// by itself at the next start.
inline constexpr OptionRange kCompletionMinimumWordLengthRange{6, 999};
inline constexpr OptionRange kMinimumPhraseLengthRange{16, 250};
inline constexpr OptionRange kCompletionMinimumTypingRange{3, 999};
inline constexpr OptionRange kPopupFontSizeRange{8, 42};
inline constexpr OptionRange kFuzzyMatchingRange{0, 5};
// The typing delay's two thumbs, in tenths of a second.
inline constexpr OptionRange kDelayStepRange{0, 10};
inline constexpr int kMillisecondsPerDelayStep = 100;

// A thumb's position for a stored delay (whole steps, rounded down, within the scale), and
// the delay a position stores.
int DelayStep(int milliseconds);
int DelayMilliseconds(int step);

// The exceptions page: the action column's text for a rule, the drop-down's entries, and
// the action of an entry.
std::u16string ApplicationActionText(TApplicationAction action);
std::vector<std::u16string> ApplicationActionChoices();
TApplicationAction ApplicationActionOfChoice(int choice);
int ChoiceOfApplicationAction(TApplicationAction action);

// "All other Applications should be": "Monitored" (position 0) or "Ignored" (1).
std::vector<std::u16string> DefaultBehaviourChoices();
int DefaultBehaviourChoice(TApplicationAction action);
TApplicationAction DefaultBehaviourOfChoice(int choice);

// The rules as they stand after the page's edits, turned into the registry's calls: every
// listed rule that is gone is removed, every rule of `edited` is added (or gets its
// action), in list order.
struct AppRuleChanges {
    std::vector<std::u16string> removed;
    std::vector<AppRules::Rule> added;
};
AppRuleChanges CompareAppRules(const AppRules& listed, const AppRules& edited);

// The statistics page's bar: saved ÷ typed × 100 + activations of the most recent day,
// at most 100 (a day without typing counts 0 for the first term); nothing without days.
std::optional<int> ProductivityBoost(const std::vector<std::unique_ptr<TStat>>& days);
// "Used %d / Saved %d": the triggers and the saved keystrokes of all days.
std::u16string MegaTotalText(const std::vector<std::unique_ptr<TStat>>& days);

inline constexpr char16_t kResetStatisticsQuestion[] =
    u"Are you sure you want to reset all your usage statistics?";

}  // namespace vorlin
