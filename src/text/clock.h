#pragma once

#include <cstdint>

#include "text/date_time.h"

namespace vorlin {

// Where the current time comes from. Time stamps, date tokens and the daily statistics
// read it through this interface so that tests and dry runs can fix the time.
class Clock {
  public:
    virtual ~Clock() = default;

    // The current local date and time.
    virtual TDateTime Now() const = 0;

    // A monotonic count of milliseconds, for measuring intervals.
    virtual std::int64_t MonotonicMilliseconds() const = 0;
};

// The machine's local time.
class SystemClock final : public Clock {
  public:
    TDateTime Now() const override;
    std::int64_t MonotonicMilliseconds() const override;
};

// A clock that stands still until it is moved; for tests and for dry runs.
class ManualClock final : public Clock {
  public:
    explicit ManualClock(TDateTime now = 0) : now_(now) {}

    TDateTime Now() const override { return now_; }
    std::int64_t MonotonicMilliseconds() const override { return milliseconds_; }

    void Set(TDateTime now) { now_ = now; }
    // Moves both the local time and the monotonic count forward.
    void Advance(std::int64_t milliseconds);

  private:
    TDateTime now_;
    std::int64_t milliseconds_ = 0;
};

}  // namespace vorlin
