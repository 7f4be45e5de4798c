#pragma once

#include <functional>
#include <vector>

namespace vorlin {

class X11Connection;
class XkbKeyTranslator;

// While the completion popup is open it owns Escape, Return, Tab and the arrows: a key the
// application got cannot be taken back (its caret moved, its dialog closed), so these keys
// are taken with passive grabs on the root window and never reach the application. The
// keyboard hook still sees them through XRecord and replays (LetThrough) those the engine
// does not swallow.
//
// Grabbed: each key alone and with Shift, under every combination of Caps Lock, Num Lock
// and Scroll Lock (where the keymap has them), so that a lock does not let the key pass.
// Ctrl or Alt with the key is not grabbed.
class X11PopupKeyGrabs {
  public:
    // Escape, Return, keypad Enter, Tab and the four arrow keys of the layout.
    static std::vector<unsigned> PopupKeycodes(const XkbKeyTranslator& translator);

    X11PopupKeyGrabs(X11Connection& connection, std::vector<unsigned> keycodes);
    // Lets go of the keys.
    ~X11PopupKeyGrabs();
    X11PopupKeyGrabs(const X11PopupKeyGrabs&) = delete;
    X11PopupKeyGrabs& operator=(const X11PopupKeyGrabs&) = delete;

    // Takes the keys. Returns those another program has grabbed already: they reach the
    // application as before (empty when every key is ours). Both take effect before they
    // return.
    std::vector<unsigned> Grab();
    void Ungrab();
    bool IsGrabbed(unsigned keycode) const;
    // Whether a keystroke of the key with this core modifier state (of the key event) went
    // to the grab rather than to the application.
    bool Takes(unsigned keycode, unsigned modifier_state) const;

    // Runs send, which generates events of the key with XTest, with the key let through to
    // the focused window (and an active grab our grab started ended), then takes it again.
    void LetThrough(unsigned keycode, const std::function<void()>& send);
    // While the user holds a grabbed key, the grab it started takes every key event, ours
    // included: typing ends it first. (The key's release then goes to the application,
    // which ignores a release it saw no press of.)
    void EndActiveGrab();

  private:
    bool GrabKey(unsigned keycode);
    void UngrabKey(unsigned keycode);

    X11Connection& connection_;
    std::vector<unsigned> keycodes_;
    std::vector<unsigned> grabbed_;
    // Every modifier combination a key is grabbed with.
    std::vector<unsigned> combinations_;
    unsigned lock_masks_ = 0;
};

}  // namespace vorlin
