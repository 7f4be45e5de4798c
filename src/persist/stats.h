#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "text/clock.h"
#include "text/locale_settings.h"

namespace vorlin {

// One day of usage.
class TStat {
  public:
    explicit TStat(TDateTime date) : Date(date) {}

    TDateTime Date;  // the moment it was made, or midnight of a day read from the file
    std::int32_t KeyStrokesMade = 0;
    std::int32_t KeyStrokesSaved = 0;
    std::int32_t Triggers = 0;
    // Not stored: they start afresh every day and every run.
    std::int32_t Least = 10;
    std::int32_t Most = 0;
    std::int32_t Last = 0;

    // The "stat" record line of the statistics file.
    std::u16string ToXML() const;
};

// The day-by-day counts of keystrokes made, characters typed for the user and triggers.
class TStats {
  public:
    explicit TStats(const Clock& clock) : clock_(clock) {}

    // Adds to the current day, starting a new day first when the date has moved on (a
    // clock set back starts none).
    void Update(std::int32_t made, std::int32_t saved, std::int32_t triggers);
    void UpdateLeastMostLast(std::int32_t count);
    // Counts one press or release of a virtual key 1 to 255; other codes are ignored.
    void UpdateKeyBang(int virtual_key);
    void UpdateLastUsed(std::u16string text) { LastUsed = std::move(text); }
    void UpdateMostUsed(std::u16string text) { MostUsed = std::move(text); }

    // A day read from the file; it becomes the current day.
    void Add(std::unique_ptr<TStat> stat);
    // Forgets every day: the next count starts a new one. The key presses stay counted.
    void Reset();
    std::vector<std::u16string> ToXML() const;

    // "Typed %d Saved %d (%0.2f%%)", or empty with nothing typed today.
    std::u16string GetStats(const LocaleSettings& locale) const;
    std::u16string GetSaved() const;
    int GetSavedPercentage() const;
    std::int32_t GetTriggers() const { return Current ? Current->Triggers : 0; }
    std::int32_t GetLeastUsed() const { return Current ? Current->Least : 0; }
    std::int32_t GetMostUsed() const { return Current ? Current->Most : 0; }
    std::int32_t GetLastUsed() const { return Current ? Current->Last : 0; }
    const std::vector<std::unique_ptr<TStat>>& GetStatsList() const { return List; }
    std::int32_t KeyBang(int virtual_key) const;

    TDateTime StartTime = 0;
    TStat* Current = nullptr;
    std::vector<std::unique_ptr<TStat>> List;
    std::u16string LastUsed;
    std::u16string MostUsed;

  private:
    const Clock& clock_;
    std::array<std::int32_t, 256> key_bangs_{};
};

}  // namespace vorlin
