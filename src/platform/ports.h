#pragma once

// The interfaces through which the engine reaches the desktop. Each is implemented once per
// platform (win32/, x11/) and once as a fake for tests and for the dry-run simulator. The
// key vocabulary is the Windows virtual-key codes on every platform.

//
// This header sits below every layer and includes nothing of the project, so that any layer
// may name a port without depending on the layers above it.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlin {

// A local date and time as days since 1899-12-30, the fraction being the time of day.
// This is the form stored in the data files' ancestry and used for every time stamp.
using TDateTime = double;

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

// What persistence needs from the operating system.

// A file being written beside its final place. Nothing is visible under the final name
// until Commit; destroying an uncommitted writer removes the temporary file.
class DurableFileWriter {
  public:
    virtual ~DurableFileWriter() = default;
    // Throws std::filesystem::filesystem_error (or std::system_error) when writing fails.
    virtual void Write(std::string_view bytes) = 0;
    // Flushes the new file to disk and puts it in place. When a backup name was given, the
    // previous file (if any) becomes the backup. At no instant is the target missing or
    // partly written; on failure the previous file is left as it was.
    virtual void Commit() = 0;
};

class DurableFiles {
  public:
    virtual ~DurableFiles() = default;
    virtual std::unique_ptr<DurableFileWriter> Create(
        const std::filesystem::path& target,
        const std::optional<std::filesystem::path>& backup) = 0;
};

// Where a user's data lives when no folder is given on the command line: the local
// application-data folder on Windows, the XDG data folder elsewhere, plus "Vorlin".
class DataFolderLocator {
  public:
    virtual ~DataFolderLocator() = default;
    virtual std::filesystem::path DefaultDataFolder() const = 0;
};

// Starting with the user's session: the "Vorlin" value of the current user's Run key on
// Windows, an autostart desktop entry on Linux.
class StartupRegistration {
  public:
    virtual ~StartupRegistration() = default;
    // Registers `program` or removes the registration (no error when there is none).
    // Throws std::runtime_error when the setting cannot be written.
    virtual void SetRunAtStartup(bool enable, const std::filesystem::path& program) = 0;
    virtual bool IsRegistered() const = 0;
};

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

// The modifier keys the user's fingers hold down right now, left and right apart (Shift,
// Ctrl, Alt and the Windows keys: kVkLeftShift ... kVkRightMenu, kVkLeftWindows,
// kVkRightWindows). Keystrokes we injected ourselves must not count: after typing, the keys
// still held are pressed again, and a key the user let go of meanwhile must stay up.
class HeldModifierKeys {
  public:
    virtual ~HeldModifierKeys() = default;
    virtual std::vector<std::uint8_t> HeldModifiers() = 0;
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

// Reads the clipboard text for "%clip%".
class ClipboardReader {
  public:
    virtual ~ClipboardReader() = default;
    // The clipboard's text, or the empty text when it holds none or cannot be opened.
    virtual std::u16string ReadClipboardText() = 0;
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

// A colour as Windows gives it: 0x00BBGGRR.
using PopupColour = std::int32_t;

// A rectangle in client coordinates, right and bottom exclusive. It is empty (bottom not
// below top) for the number strip of a closed popup.
struct PopupArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const PopupArea&) const = default;
};

struct PopupFill {
    PopupArea area;
    PopupColour colour = 0;
    bool operator==(const PopupFill&) const = default;
};

// A text drawn with its top-left corner at (x, y) on an opaque background.
struct PopupText {
    int x = 0;
    int y = 0;
    std::u16string text;
    PopupColour text_colour = 0;
    PopupColour back_colour = 0;
    bool operator==(const PopupText&) const = default;
};

// Everything one repaint of the completion popup draws, in drawing order: first the two
// fills, then the texts. Views follow it as it is, so the layout rules live in one place.
struct PopupPainting {
    PopupFill background;
    PopupFill number_strip;
    std::vector<PopupText> texts;  // per entry: its number (first ten only), then its text
};

// Draws the completion popup. It never takes the focus from the application.
class PopupView {
  public:
    virtual ~PopupView() = default;
    // The font of the options: a family name and a size in points. A view may keep a font
    // of its own.
    virtual void UseFont(std::u16string_view family, int point_size) = 0;
    // Pixel width of a text and height of a line in the popup's font.
    virtual int TextWidth(std::u16string_view text) = 0;
    virtual int FontHeight() = 0;
    // Moves and sizes the window; a client height of 0 closes it.
    virtual void Place(int left, int top, int client_width, int client_height) = 0;
    // Draws the plan before returning.
    virtual void Repaint(const PopupPainting& painting) = 0;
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

// The programs running now, by the full path of their program file, for the exceptions
// page to offer.
class RunningPrograms {
  public:
    virtual ~RunningPrograms() = default;
    // Each path once, sorted; processes whose program cannot be read (another user's, one
    // that just ended) are left out.
    virtual std::vector<std::u16string> ProgramPaths() = 0;
};

}  // namespace vorlin
