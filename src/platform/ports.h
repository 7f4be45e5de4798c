#pragma once

// The interfaces through which the engine reaches the desktop. Each is implemented once per
// platform (win32/, x11/) and once as a fake for tests and for the dry-run simulator. The
// key vocabulary is the Windows virtual-key codes on every platform.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persist/platform_services.h"
#include "text/clock.h"
#include "text/token.h"

namespace vorlin {

// The keyboard hook as the engine drives it: started and stopped as the foreground program
// changes, told new settings, and asked to swallow the keystroke being reported. A hook that
// only observes (X11) swallows by undoing what the application already received.
class KeyboardHook {
  public:
    virtual ~KeyboardHook() = default;
    // True when the hook runs now; false when it already ran or could not start.
    virtual bool Start_KeyHook() = 0;
    // True when a running hook was stopped.
    virtual bool Stop_KeyHook() = 0;
    virtual std::int32_t UpdateHook() = 0;
    // Swallows the keystroke now being reported; only valid while a report is handled.
    virtual std::int32_t Consume_KeyHook() = 0;
};

// Synthesises keystrokes into the foreground application.
class KeyInjector {
  public:
    virtual ~KeyInjector() = default;
    // One press or release of a virtual key, as keybd_event sends it.
    virtual void SendKey(std::uint8_t virtual_key, std::uint8_t scan_code, bool key_up) = 0;
    // One UTF-16 code unit as Unicode input, press or release.
    virtual void SendUnicode(char16_t unit, bool key_up) = 0;
};

// What the keyboard layout makes of keys, asked the way ToUnicodeEx and MapVirtualKeyEx
// answer: ToUnicode returns the number of characters written, or a negative number for a
// dead key, which the translator then holds back for the next call.
class KeyTranslator {
  public:
    virtual ~KeyTranslator() = default;
    static constexpr unsigned kVirtualKeyToScanCode = 0;
    static constexpr unsigned kScanCodeToVirtualKey = 1;
    virtual std::uint32_t MapVirtualKey(std::uint32_t code, unsigned map_type) = 0;
    virtual int ToUnicode(std::uint32_t virtual_key, std::uint32_t scan_code,
                          const std::array<std::uint8_t, 256>& key_state, char16_t* buffer,
                          int buffer_size) = 0;
};

// The clipboard's text: read for "%clip%", written for pasting in compatibility mode.
class Clipboard : public ClipboardReader {
  public:
    // False when the clipboard cannot be opened (another program holds it).
    virtual bool WriteClipboardText(std::u16string_view text) = 0;
};

// Opens a program, folder, document or URL as the desktop's shell does.
class Launcher {
  public:
    virtual ~Launcher() = default;
    // False when the target could not be opened.
    virtual bool Open(std::u16string_view target, std::u16string_view parameters) = 0;
};

// The foreground window and the program that owns it.
class ForegroundProgram {
  public:
    using WindowId = std::uint64_t;  // 0: none
    virtual ~ForegroundProgram() = default;
    virtual WindowId ForegroundWindow() = 0;
    // The full path of the program owning the window, cut to 128 characters on Windows;
    // empty when it cannot be read.
    virtual std::u16string ProgramPath(WindowId window) = 0;
    // Gives the focus back to a window (after the popup showed).
    virtual void Activate(WindowId window) = 0;
};

struct ScreenPoint {
    int x = 0;
    int y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const ScreenRect&) const = default;
};

// Where the caret of another application stands.
class CaretLocator {
  public:
    virtual ~CaretLocator() = default;
    // The caret's screen position, when the window's focused control has a caret.
    virtual std::optional<ScreenPoint> CaretPosition(ForegroundProgram::WindowId window) = 0;
    // The focused control's rectangle, the whole screen when nothing has the focus, or
    // nothing when the window's input cannot be reached.
    virtual std::optional<ScreenRect> FocusRect(ForegroundProgram::WindowId window) = 0;
};

class TPopupForm;

// Draws the completion popup. It never takes the focus from the application.
class PopupView {
  public:
    virtual ~PopupView() = default;
    // Pixel width of a text and height of a line in the popup's font.
    virtual int TextWidth(std::u16string_view text) = 0;
    virtual int FontHeight() = 0;
    // Moves and sizes the window (a height of 0 closes it) and repaints it from the model.
    virtual void Place(int left, int top, int client_width, int client_height) = 0;
    virtual void Repaint(const TPopupForm& popup) = 0;
};

// Plays a WAVE file image; returns when it has played (called on the sound thread).
class SoundOutput {
  public:
    virtual ~SoundOutput() = default;
    virtual void PlayWave(const std::vector<std::uint8_t>& wave) = 0;
};

// The message loop seen from inside a handler: typing pauses between keystrokes and lets
// the application handle what is pending meanwhile.
class EventPump {
  public:
    virtual ~EventPump() = default;
    virtual void ProcessPendingEvents() = 0;
    virtual void Sleep(int milliseconds) = 0;
};

}  // namespace vorlin
