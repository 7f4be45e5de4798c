/*
 * Queues injected key events with their send time. TakeEcho and Expecting first drop entries past
 * their lifetime, then TakeEcho removes the oldest match among the first few.
 */
#include "platform/echo_matcher.h"

#include <algorithm>

namespace vorlin {

void EchoMatcher::Sent(std::uint32_t key, bool key_up) {
    expected_.push_back({key, key_up, clock_.MonotonicMilliseconds()});
}

void EchoMatcher::ForgetLostEchoes() {
    const std::int64_t now = clock_.MonotonicMilliseconds();
    while (!expected_.empty() && now - expected_.front().sent_at > kEchoLifetimeMilliseconds) {
        expected_.pop_front();
    }
}

bool EchoMatcher::TakeEcho(std::uint32_t key, bool key_up) {
    ForgetLostEchoes();
    // Only the first eight entries are searched: with ten expected, an echo that matches only the
    // ninth returns false and leaves the queue as it is.
    const auto window_end =
        expected_.begin() + static_cast<std::ptrdiff_t>(std::min(kReorderWindow, expected_.size()));
    const auto found = std::find_if(expected_.begin(), window_end, [&](const Echo& echo) {
        return echo.key == key && echo.key_up == key_up;
    });
    if (found == window_end) {
        return false;
    }
    expected_.erase(found);
    return true;
}

bool EchoMatcher::Expecting() {
    ForgetLostEchoes();
    return !expected_.empty();
}

}  // namespace vorlin
