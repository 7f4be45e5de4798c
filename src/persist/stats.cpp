/*
 * Keeps day-by-day usage counts in List, with Current pointing at the day new counts go to, or
 * null when there is none. Update starts a new TStat when there is no day yet or the date has
 * moved past StartTime, then adds saturating counts to it. Add appends days read from a file and
 * makes each in turn current. The getters read only the current day and give zero or empty text
 * without one. Key presses are counted in a separate 256-slot array that Reset leaves alone.
 */
#include "persist/stats.h"

#include <algorithm>
#include <cmath>

#include "persist/record.h"
#include "text/utf.h"

namespace vorlin {

std::u16string TStat::ToXML() const {
    RecordWriter record(u"stat");
    record.Text(u"date", FormatDate(Date));
    record.Number(u"keystrokesmade", KeyStrokesMade);
    record.Number(u"keystrokessaved", KeyStrokesSaved);
    record.Number(u"triggers", Triggers);
    return record.Finish();
}

void TStats::Update(std::int32_t made, std::int32_t saved, std::int32_t triggers) {
    const TDateTime now = clock_.Now();
    // The first count always starts a day: with the clock on or before the day time stamps
    // count from, no date comes after the empty start time.
    if (Current == nullptr || DateOf(StartTime) < DateOf(now)) {
        // The TStat lives on the heap, so Current stays valid as List grows.
        List.push_back(std::make_unique<TStat>(now));
        Current = List.back().get();
        StartTime = now;
    }
    // Counters saturate rather than wrap over a long day of typing.
    const auto add = [](std::int32_t& counter, std::int32_t amount) {
        // Summing in 64 bits cannot overflow, and the clamp keeps the result within 0 to
        // 2147483647: 2147483600 plus 100 gives 2147483647, and a negative amount never takes a
        // counter below zero.
        const std::int64_t sum = static_cast<std::int64_t>(counter) + amount;
        counter = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, 2147483647));
    };
    add(Current->KeyStrokesMade, made);
    add(Current->KeyStrokesSaved, saved);
    add(Current->Triggers, triggers);
}

void TStats::UpdateLeastMostLast(std::int32_t count) {
    if (Current == nullptr) {
        return;
    }
    // Least starts at 10, so only counts below 10 ever lower it.
    Current->Least = std::min(Current->Least, count);
    Current->Most = std::max(Current->Most, count);
    Current->Last = count;
}

void TStats::UpdateKeyBang(int virtual_key) {
    if (virtual_key >= 1 && virtual_key <= 255) {
        ++key_bangs_[static_cast<std::size_t>(virtual_key)];
    }
}

std::int32_t TStats::KeyBang(int virtual_key) const {
    return virtual_key >= 1 && virtual_key <= 255
               ? key_bangs_[static_cast<std::size_t>(virtual_key)]
               : 0;
}

void TStats::Add(std::unique_ptr<TStat> stat) {
    // A day read from the file carries its midnight, so an Update later that same day adds to it
    // instead of starting another.
    StartTime = stat->Date;
    Current = stat.get();
    List.push_back(std::move(stat));
}

void TStats::Reset() {
    Current = nullptr;
    List.clear();
    StartTime = 0;
}

std::vector<std::u16string> TStats::ToXML() const {
    std::vector<std::u16string> lines;
    lines.reserve(List.size());
    for (const auto& stat : List) {
        lines.push_back(stat->ToXML());
    }
    return lines;
}

std::u16string TStats::GetStats(const LocaleSettings& locale) const {
    if (Current == nullptr || Current->KeyStrokesMade == 0) {
        return {};
    }
    // For 50 saved of 200 made this is 25, shown as "25.00", or "25,00" with a comma as separator.
    const double share =
        static_cast<double>(Current->KeyStrokesSaved) / Current->KeyStrokesMade * 100.0;
    return u"Typed " + AsciiToUtf16(std::to_string(Current->KeyStrokesMade)) + u" Saved " +
           AsciiToUtf16(std::to_string(Current->KeyStrokesSaved)) + u" (" +
           FixedTwoDecimals(share, locale.decimal_separator) + u"%)";
}

std::u16string TStats::GetSaved() const {
    return Current ? AsciiToUtf16(std::to_string(Current->KeyStrokesSaved)) : std::u16string();
}

int TStats::GetSavedPercentage() const {
    if (Current == nullptr || Current->KeyStrokesMade == 0) {
        return 0;
    }
    const double share =
        static_cast<double>(Current->KeyStrokesSaved) / Current->KeyStrokesMade * 100.0;
    // Saved can exceed made, so the share is capped: 3 saved of 2 made gives 150, returned as 100.
    return std::min(100, static_cast<int>(std::nearbyint(share)));
}

}  // namespace vorlin
