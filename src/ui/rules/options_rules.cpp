/*
 * Maps the option pages' controls onto the options record: delay thumbs to milliseconds and
 * exception actions to drop-down positions. It also turns the edited exception list into removals
 * and additions, and turns the daily statistics into the boost bar and the totals text. Each
 * function works only on its arguments and the constant ranges, so they can be called in any
 * order.
 */
#include "ui/rules/options_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "ui/rules/text_format.h"

namespace vorlin {

// Integer division rounds down before the clamp: 250 ms gives step 2, and 5000 ms gives 50,
// clamped to 10.
int DelayStep(int milliseconds) {
    return kDelayStepRange.Clamp(milliseconds / kMillisecondsPerDelayStep);
}

// The clamp comes first, so any step outside 0 to 10 stores 0 or 1000 ms.
int DelayMilliseconds(int step) {
    return kDelayStepRange.Clamp(step) * kMillisecondsPerDelayStep;
}

std::u16string ApplicationActionText(TApplicationAction action) {
    switch (action) {
        case aaAllow:
            return u"Allow";
        case aaCompatibility:
            return u"Compatibility Mode";
        case aaBlock:
            return u"Block";
    }
    return {};
}

std::vector<std::u16string> ApplicationActionChoices() {
    return {u"Allow", u"Compatibility", u"Block"};
}

// Positions follow ApplicationActionChoices, and any position other than 1 or 2, negative ones
// included, gives aaAllow.
TApplicationAction ApplicationActionOfChoice(int choice) {
    switch (choice) {
        case 1:
            return aaCompatibility;
        case 2:
            return aaBlock;
        default:
            return aaAllow;
    }
}

int ChoiceOfApplicationAction(TApplicationAction action) {
    switch (action) {
        case aaCompatibility:
            return 1;
        case aaBlock:
            return 2;
        default:
            return 0;
    }
}

std::vector<std::u16string> DefaultBehaviourChoices() {
    return {u"Monitored", u"Ignored"};
}

// Only aaBlock shows as Ignored, and aaCompatibility shows as Monitored like aaAllow.
int DefaultBehaviourChoice(TApplicationAction action) {
    return action == aaBlock ? 1 : 0;
}

TApplicationAction DefaultBehaviourOfChoice(int choice) {
    return choice == 1 ? aaBlock : aaAllow;
}

AppRuleChanges CompareAppRules(const AppRules& listed, const AppRules& edited) {
    AppRuleChanges changes;
    for (const AppRules::Rule& rule : listed.Rules()) {
        if (!edited.Find(rule.path)) {
            changes.removed.push_back(rule.path);
        }
    }
    // A path listed with a different action lands in added, not removed, so the add call carries
    // the new action.
    for (const AppRules::Rule& rule : edited.Rules()) {
        const auto action = listed.Find(rule.path);
        if (!action || *action != rule.action) {
            changes.added.push_back(rule);
        }
    }
    return changes;
}

std::optional<int> ProductivityBoost(const std::vector<std::unique_ptr<TStat>>& days) {
    if (days.empty()) {
        return std::nullopt;
    }
    const TStat& day = *days.back();
    // For example, 50 saved of 200 typed with 10 triggers gives 25 + 10 = 35.
    const double saved_share = day.KeyStrokesMade == 0 ? 0.0
                                                       : static_cast<double>(day.KeyStrokesSaved) /
                                                             day.KeyStrokesMade * 100.0;
    const double boost = std::min(100.0, saved_share + day.Triggers);
    // The max stops a negative boost from showing; nearbyint uses the current rounding mode, which
    // rounds halves to even by default.
    return static_cast<int>(std::nearbyint(std::max(0.0, boost)));
}

std::u16string MegaTotalText(const std::vector<std::unique_ptr<TStat>>& days) {
    // The sums are kept in 64 bits so that many days' totals do not overflow int.
    std::int64_t triggers = 0;
    std::int64_t saved = 0;
    for (const auto& day : days) {
        triggers += day->Triggers;
        saved += day->KeyStrokesSaved;
    }
    return FormatText(u"Used %d / Saved %d", {NumberText(triggers), NumberText(saved)});
}

}  // namespace vorlin
