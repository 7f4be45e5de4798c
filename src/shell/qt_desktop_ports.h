#pragma once

#include "platform/ports.h"

namespace vorlin {

// The clipboard's text through Qt (the CLIPBOARD selection on X11). The program keeps
// serving what it wrote while its event loop runs, which the engine's typing lets happen.
class QtClipboard final : public Clipboard {
  public:
    std::u16string ReadClipboardText() override;
    bool WriteClipboardText(std::u16string_view text) override;
};

// The event loop seen from inside a handler: pending events are handled, and pauses go on
// handling them.
class QtEventPump final : public EventPump {
  public:
    void ProcessPendingEvents() override;
    void Sleep(int milliseconds) override;
};

}  // namespace vorlin
