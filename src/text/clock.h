#pragma once

#include <cstdint>

#include "platform/ports.h"
#include "text/date_time.h"

namespace vorlin {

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
