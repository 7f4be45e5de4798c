#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ports.h"
#include "simulation/virtual_field.h"
#include "text/clock.h"

namespace vorlin::simulation {

// The desktop of a dry run: one application with a text field, a clipboard, a launcher that
// only records, and a popup that is only measured. Every port of the engine is here.
class SimulatedDesktop final : public KeyboardHook,
                               public Clipboard,
                               public Launcher,
                               public ForegroundProgram,
                               public CaretLocator,
                               public PopupView,
                               public EventPump {
  public:
    explicit SimulatedDesktop(ManualClock& clock) : clock_(clock) {}

    // KeyboardHook: `consume` is what Consume_KeyHook does (set by the driver per mode).
    bool Start_KeyHook() override;
    bool Stop_KeyHook() override;
    std::int32_t UpdateHook() override { return hook_running_ ? 1 : 0; }
    std::int32_t Consume_KeyHook() override;

    // Clipboard.
    std::u16string ReadClipboardText() override { return clipboard; }
    bool WriteClipboardText(std::u16string_view text) override {
        clipboard = text;
        return true;
    }

    // Launcher: records what would have been opened.
    bool Open(std::u16string_view target, std::u16string_view parameters) override;

    // ForegroundProgram: one window per program the script switched to.
    WindowId ForegroundWindow() override { return window_; }
    std::u16string ProgramPath(WindowId window) override;
    void Activate(WindowId) override {}
    void SwitchTo(std::u16string program);

    // CaretLocator: an 8 by 16 pixel character grid from (100, 100).
    std::optional<ScreenPoint> CaretPosition(WindowId window) override;
    std::optional<ScreenRect> FocusRect(WindowId window) override;

    // PopupView: 7 pixels a character, a 14-pixel line.
    int TextWidth(std::u16string_view text) override { return 7 * static_cast<int>(text.size()); }
    void UseFont(std::u16string_view, int) override {}
    int FontHeight() override { return 14; }
    void Place(int left, int top, int client_width, int client_height) override;
    void Repaint(const PopupPainting&) override {}

    // EventPump: a pause lets simulated time pass.
    void ProcessPendingEvents() override {}
    void Sleep(int milliseconds) override { clock_.Advance(milliseconds); }

    VirtualField field;
    std::u16string clipboard;
    std::vector<std::u16string> launched;
    std::function<void()> consume;
    bool HookRunning() const { return hook_running_; }

  private:
    ManualClock& clock_;
    bool hook_running_ = false;
    WindowId window_ = 1;
    std::vector<std::u16string> programs_ = {u"C:\\Program Files\\Editor\\editor.exe"};
};

}  // namespace vorlin::simulation
