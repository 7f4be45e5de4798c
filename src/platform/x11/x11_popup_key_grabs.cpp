#include "platform/x11/x11_popup_key_grabs.h"

#include <X11/XKBlib.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

#include "keyboard/key_states.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/xkb_key_translator.h"

namespace vorlin {

namespace {

constexpr unsigned kCoreModifierBits = 0xFF;

}  // namespace

std::vector<unsigned> X11PopupKeyGrabs::PopupKeycodes(const XkbKeyTranslator& translator) {
    constexpr std::uint32_t kPopupKeys[] = {kVkEscape, kVkReturn, kVkTab, kVkLeft,
                                            kVkUp,     kVkRight,  kVkDown};
    std::vector<unsigned> keycodes;
    for (unsigned keycode = 8; keycode < 256; ++keycode) {
        const std::uint32_t virtual_key = translator.VirtualKeyOfKeycode(keycode);
        if (std::find(std::begin(kPopupKeys), std::end(kPopupKeys), virtual_key) !=
            std::end(kPopupKeys)) {
            keycodes.push_back(keycode);  // keypad Enter too: it sends Return
        }
    }
    return keycodes;
}

X11PopupKeyGrabs::X11PopupKeyGrabs(X11Connection& connection, std::vector<unsigned> keycodes)
    : connection_(connection), keycodes_(std::move(keycodes)) {
    Display* display = connection_.Handle();
    std::vector<unsigned> locks = {LockMask};
    for (const KeySym lock : {XK_Num_Lock, XK_Scroll_Lock}) {
        const unsigned mask = XkbKeysymToModifiers(display, lock);
        if (mask != 0 && std::find(locks.begin(), locks.end(), mask) == locks.end()) {
            locks.push_back(mask);
        }
    }
    for (const unsigned lock : locks) {
        lock_masks_ |= lock;
    }
    for (const unsigned base : {0u, static_cast<unsigned>(ShiftMask)}) {
        for (unsigned subset = 0; subset < (1u << locks.size()); ++subset) {
            unsigned combination = base;
            for (std::size_t i = 0; i < locks.size(); ++i) {
                if ((subset & (1u << i)) != 0) {
                    combination |= locks[i];
                }
            }
            combinations_.push_back(combination);
        }
    }
}

X11PopupKeyGrabs::~X11PopupKeyGrabs() {
    Ungrab();
}

bool X11PopupKeyGrabs::GrabKey(unsigned keycode) {
    Display* display = connection_.Handle();
    xcb_connection_t* xcb = XGetXCBConnection(display);
    const xcb_window_t root = static_cast<xcb_window_t>(DefaultRootWindow(display));
    // Checked requests: a key another program grabbed is an answer (BadAccess), not a
    // fatal X error.
    std::vector<xcb_void_cookie_t> cookies;
    for (const unsigned combination : combinations_) {
        cookies.push_back(xcb_grab_key_checked(
            xcb, 0, root, static_cast<std::uint16_t>(combination),
            static_cast<xcb_keycode_t>(keycode), XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    }
    bool all_taken = true;
    for (const xcb_void_cookie_t cookie : cookies) {
        if (xcb_generic_error_t* error = xcb_request_check(xcb, cookie)) {
            all_taken = false;
            std::free(error);
        }
    }
    if (!all_taken) {
        // All or nothing, so that a lock does not decide whether the key is ours.
        XUngrabKey(display, static_cast<int>(keycode), AnyModifier, DefaultRootWindow(display));
    }
    return all_taken;
}

void X11PopupKeyGrabs::UngrabKey(unsigned keycode) {
    Display* display = connection_.Handle();
    // Only our own grabs go: AnyModifier releases this client's grabs of the key.
    XUngrabKey(display, static_cast<int>(keycode), AnyModifier, DefaultRootWindow(display));
}

std::vector<unsigned> X11PopupKeyGrabs::Grab() {
    std::vector<unsigned> refused;
    for (const unsigned keycode : keycodes_) {
        if (IsGrabbed(keycode)) {
            continue;
        }
        if (GrabKey(keycode)) {
            grabbed_.push_back(keycode);
        } else {
            refused.push_back(keycode);
        }
    }
    XFlush(connection_.Handle());
    return refused;
}

void X11PopupKeyGrabs::Ungrab() {
    for (const unsigned keycode : grabbed_) {
        UngrabKey(keycode);
    }
    grabbed_.clear();
    // The keys are the application's again when this returns.
    XSync(connection_.Handle(), False);
}

bool X11PopupKeyGrabs::IsGrabbed(unsigned keycode) const {
    return std::find(grabbed_.begin(), grabbed_.end(), keycode) != grabbed_.end();
}

bool X11PopupKeyGrabs::Takes(unsigned keycode, unsigned modifier_state) const {
    const unsigned modifiers = modifier_state & kCoreModifierBits & ~lock_masks_;
    return IsGrabbed(keycode) && (modifiers == 0 || modifiers == ShiftMask);
}

void X11PopupKeyGrabs::EndActiveGrab() {
    if (!grabbed_.empty()) {
        // A press of a grabbed key started an active grab that lasts until its release.
        XUngrabKeyboard(connection_.Handle(), CurrentTime);
    }
}

void X11PopupKeyGrabs::LetThrough(unsigned keycode, const std::function<void()>& send) {
    if (!IsGrabbed(keycode)) {
        send();
        return;
    }
    Display* display = connection_.Handle();
    EndActiveGrab();
    UngrabKey(keycode);
    send();
    // The server handles the generated input before the next request of ours.
    XSync(display, False);
    if (!GrabKey(keycode)) {
        grabbed_.erase(std::remove(grabbed_.begin(), grabbed_.end(), keycode), grabbed_.end());
    }
    XFlush(display);
}

}  // namespace vorlin
