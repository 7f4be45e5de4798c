#pragma once

#include <cstdint>
#include <deque>

#include "platform/ports.h"

namespace vorlin {

// The keystrokes we injected, kept until a hook that observes every keystroke (our own
// included) sees them come back, so that they can be told from the user's. A key is named
// the way the platform observes it (an X keycode; a virtual key in the dry run).
//
// Echoes normally come back in the order they were sent, shortly after. One may be lost
// (another program grabbed the keyboard meanwhile) or come back out of order with another
// of ours; neither may put the matching out of step for the rest of the session: an echo is
// looked for among the first few expected ones, and an expected echo that has not come back
// within a second is forgotten.
class EchoMatcher {
  public:
    static constexpr std::int64_t kEchoLifetimeMilliseconds = 1000;
    static constexpr std::size_t kReorderWindow = 8;

    explicit EchoMatcher(const Clock& clock) : clock_(clock) {}

    // One key event we injected.
    void Sent(std::uint32_t key, bool key_up);
    // Whether an observed key event is the echo of one we sent; it is then forgotten.
    bool TakeEcho(std::uint32_t key, bool key_up);
    // Whether echoes are still on their way.
    bool Expecting();

  private:
    struct Echo {
        std::uint32_t key;
        bool key_up;
        std::int64_t sent_at;
    };

    void ForgetLostEchoes();

    const Clock& clock_;
    std::deque<Echo> expected_;
};

}  // namespace vorlin
