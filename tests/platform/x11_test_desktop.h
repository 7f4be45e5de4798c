#pragma once

// X clients that the tests of the X11 keyboard pieces type into and type with. Linked by the
// test programs only; it keeps the X11 headers out of the tests.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vorlin::testing {

// Whether a file descriptor becomes readable within the time.
bool BecomesReadable(int descriptor, std::chrono::milliseconds timeout);

// A window of a client of its own that holds the input focus and collects the text its key
// presses type, read the way X applications read them: on a thread of its own, events in
// order, a keymap change (MappingNotify) taken in when it comes up in the queue
// (XRefreshKeyboardMapping), and each press turned into a keysym with the keymap of that
// moment (XLookupString) and the keysym into text. Backspace removes the last character;
// Return and keypad Enter type a line break, Tab a tab.
class X11TextWindow {
  public:
    // processing_time: how long the client spends on each key press, as a busy application
    // does; it then reads the presses well after the server sent them.
    explicit X11TextWindow(std::chrono::microseconds processing_time = {});
    ~X11TextWindow();
    X11TextWindow(const X11TextWindow&) = delete;
    X11TextWindow& operator=(const X11TextWindow&) = delete;

    // Gives the window the input focus (there is no window manager).
    void Focus();
    std::u16string Text() const;
    void ClearText();
    // Waits until the text is `expected` or the time is up; returns the text then.
    std::u16string WaitForText(std::u16string_view expected,
                               std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // Waits until every event the server sent the window so far has been read.
    void Drain();

  private:
    struct Client;
    std::unique_ptr<Client> client_;
};

// Another client: the user's keyboard, typing with XTest, or another program holding keys.
class X11OtherClient {
  public:
    X11OtherClient();
    ~X11OtherClient();
    X11OtherClient(const X11OtherClient&) = delete;
    X11OtherClient& operator=(const X11OtherClient&) = delete;

    // The first keycode whose first keysym has this name ("Tab", "a"); 0 for none.
    unsigned KeycodeOf(const std::string& keysym_name) const;
    // Presses or releases, and returns once the server has handled it.
    void Press(unsigned keycode);
    void Release(unsigned keycode);
    void Tap(unsigned keycode);
    // A passive grab of the key on the root window, any modifiers; false when refused.
    bool GrabKey(unsigned keycode);
    // The keysyms of a keycode in the core keymap, NoSymbol (0) included.
    std::vector<std::uint32_t> KeysymsOf(unsigned keycode) const;
    // Gives a keycode these keysyms (a keymap change of another program).
    void SetKeysyms(unsigned keycode, const std::vector<std::uint32_t>& keysyms);
    // Chooses the layout group (XkbLockGroup), as a layout switch does.
    void LockGroup(unsigned group);

  private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
};

}  // namespace vorlin::testing
