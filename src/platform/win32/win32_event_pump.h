#pragma once

#include "platform/ports.h"

namespace vorlin {

// The calling thread's message queue, handled from inside a message handler while text is
// typed.
class Win32EventPump final : public EventPump {
  public:
    // Dispatches every message waiting now. A WM_QUIT met on the way is posted again and
    // ends the pumping, so that the application's own message loop still sees it and ends.
    void ProcessPendingEvents() override;
    // Returns at once for 0 or less.
    void Sleep(int milliseconds) override;
};

}  // namespace vorlin
