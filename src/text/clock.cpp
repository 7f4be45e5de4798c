/*
 * Reads the wall clock as an encoded local date-time and a steady millisecond count, and lets
 * ManualClock move its two counters together.
 */
#include "text/clock.h"

#include <chrono>
#include <ctime>

namespace vorlin {

TDateTime SystemClock::Now() const {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The milliseconds come from the same time point as the seconds, so both agree. The remainder
    // can be negative before the epoch, which is why it is clamped to zero below.
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    // tm_year counts from 1900 and tm_mon from 0, and a leap second 60 is folded to 59.
    return EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                          local.tm_min, local.tm_sec == 60 ? 59 : local.tm_sec,
                          static_cast<int>(milliseconds < 0 ? 0 : milliseconds));
}

std::int64_t SystemClock::MonotonicMilliseconds() const {
    // The steady clock does not jump when the wall clock is set.
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void ManualClock::Advance(std::int64_t milliseconds) {
    milliseconds_ += milliseconds;
    // now_ counts days, at 86,400,000 milliseconds each, so Advance(43'200'000) adds 0.5.
    now_ += static_cast<double>(milliseconds) / 86'400'000.0;
}

}  // namespace vorlin
