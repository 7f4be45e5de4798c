#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// Xlib's connection type, declared as <X11/Xlib.h> declares it, so that users of this header
// need no X11 header of their own.
typedef struct _XDisplay Display;

namespace vorlin {

// A failure talking to the X server.
class X11Error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The X server lacks an extension a keyboard piece needs; what() is a message for the user.
class X11ExtensionMissing : public X11Error {
  public:
    X11ExtensionMissing(std::string extension, const std::string& message)
        : X11Error(message), extension_(std::move(extension)) {}
    // The extension's protocol name: "XTEST", "RECORD" or "XKEYBOARD".
    const std::string& Extension() const { return extension_; }

  private:
    std::string extension_;
};

enum class X11Extension {
    XTest,     // typing
    Record,    // seeing keystrokes
    Keyboard,  // XKEYBOARD: reading the layout
};

// The program's connection to the X server for the main thread: the keyboard pieces that
// live on the main thread (layout, injector, grabs) share it. The caller's event loop
// watches FileDescriptor() and calls ProcessPendingEvents() when it becomes readable (and
// after the pieces have made requests, since Xlib may have read events already).
class X11Connection {
  public:
    // Opens the named display, or $DISPLAY for an empty name. Throws X11Error when no X
    // server answers. Missing extensions are no error here: the program's own windows
    // work without them, and the keyboard pieces ask with Require().
    explicit X11Connection(const std::string& display_name = {});
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    Display* Handle() const { return display_; }
    // The display as the server's clients name it (":0"), for further connections.
    std::string DisplayName() const;
    int FileDescriptor() const;

    bool Has(X11Extension extension) const;
    // Throws X11ExtensionMissing, with a message for the user, when the server lacks it.
    void Require(X11Extension extension) const;
    // What the keyboard cannot do on this server, as one message for the user; empty when
    // the server has every extension the keyboard needs.
    std::string KeyboardSupportProblem() const;

    // Called (once per ProcessPendingEvents at most) when the keyboard layout changed: a
    // new keymap, changed keysyms, or another layout group chosen. The key map must then be
    // built again. (The server also announces a "new keyboard" whenever the keystrokes
    // switch from one keyboard to another, XTest's included, so on every change between
    // the user's typing and ours; that counts only when the keyboards' keysyms differ.)
    void SetKeyboardLayoutChangedHandler(std::function<void()> handler);
    // Keysym changes limited to these keycodes are not layout changes: they are the
    // injector's own, on keycodes that belong to no key.
    void IgnoreMappingChangesOf(std::vector<unsigned> keycodes);

    // The core modifier bit of Num Lock (Mod2 on most keymaps), 0 when no key has it: tells
    // from a key event's modifier state whether the keypad types digits.
    unsigned NumLockMask() const;

    // Reads and handles every event that has arrived, without waiting for more.
    void ProcessPendingEvents();
    // Waits until the server has handled every request sent so far; the events it sent
    // before then are read by the next ProcessPendingEvents.
    void Sync();

  private:
    bool IsIgnored(unsigned first_keycode, unsigned count) const;
    // A digest of the keysyms of every keycode except the ignored ones.
    std::size_t KeysymDigest() const;

    Display* display_ = nullptr;
    bool has_xtest_ = false;
    bool has_record_ = false;
    bool has_keyboard_ = false;
    int keyboard_event_base_ = 0;
    std::function<void()> layout_changed_;
    std::vector<unsigned> ignored_keycodes_;
    std::size_t keysym_digest_ = 0;
};

}  // namespace vorlin
