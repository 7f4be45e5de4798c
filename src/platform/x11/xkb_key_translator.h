#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ports.h"
#include "platform/x11/keycode_virtual_keys.h"
#include "platform/x11/xkb_dead_keys.h"

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace vorlin {

class X11Connection;

// The names a keymap is compiled from, as setxkbmap takes them.
struct XkbLayoutNames {
    std::string rules = "evdev";
    std::string model = "pc105";
    std::string layout = "us";
    std::string variant;
    std::string options;
};

// One X key as the keyboard hook reports it to the engine.
struct X11KeyIdentity {
    std::uint32_t virtual_key = 0;
    // The scan code the key map knows the key by: the keycode - 8, except for keypad Enter,
    // which takes Return's (as on Windows, where the two differ only by the extended flag).
    std::uint32_t scan_code = 0;
    bool extended = false;  // Windows' extended flag (kExtendedKeyFlag)
};

// An X keyboard layout, asked the way the key map asks Windows' layouts (MapVirtualKeyEx,
// ToUnicodeEx). Conventions, shared with the rest of the X11 layer:
// - the scan code of a key is its X keycode - 8 (the evdev code; for the main keys the PC's
//   set-1 scan code);
// - virtual keys as KeycodeVirtualKeys assigns them;
// - the key map's columns: Shift is Shift, Ctrl gives control characters as Windows does
//   (Ctrl+A is 0x01), Ctrl+Alt (AltGr) is the third level, Shift+Ctrl+Alt the fourth; Alt
//   alone types nothing;
// - one layout group: the one in use when the translator was made;
// - dead keys as Windows has them: a dead key answers -1 with its accent and waits; the next
//   key that types something combines with it through the locale's compose table or, when
//   the pair does not combine, both characters come out (2); keys that type nothing leave it
//   waiting.
class XkbKeyTranslator final : public KeyTranslator {
  public:
    // The server's keyboard, in the group now in use. Throws X11ExtensionMissing without
    // the XKEYBOARD extension and X11Error when the keymap cannot be read.
    static std::unique_ptr<XkbKeyTranslator> FromServer(X11Connection& connection);
    // A keymap compiled from its names, without a server (tests, and layouts the user
    // names). Throws std::invalid_argument when the names name no layout.
    static std::unique_ptr<XkbKeyTranslator> FromNames(const XkbLayoutNames& names,
                                                       std::uint32_t group = 0);
    ~XkbKeyTranslator() override;
    XkbKeyTranslator(const XkbKeyTranslator&) = delete;
    XkbKeyTranslator& operator=(const XkbKeyTranslator&) = delete;

    // The layout in use as setxkbmap names it, "us(intl)" or "de".
    const std::string& LayoutName() const { return layout_name_; }
    std::uint32_t Group() const { return group_; }

    std::uint32_t MapVirtualKey(std::uint32_t code, unsigned map_type) override;
    int ToUnicode(std::uint32_t virtual_key, std::uint32_t scan_code,
                  const std::array<std::uint8_t, 256>& key_state, char16_t* buffer,
                  int buffer_size) override;

    // 0 when no key has the virtual key; the generic Shift, Ctrl and Alt give the left keys.
    unsigned KeycodeOfVirtualKey(std::uint32_t virtual_key) const;
    // 0 for a keycode without a virtual key.
    std::uint32_t VirtualKeyOfKeycode(unsigned keycode) const;
    // Windows' extended keys: the arrows, Home, End, Page Up and Down, Insert, Delete, the
    // right Ctrl and Alt, keypad Enter and divide, the Windows and Applications keys, Num
    // Lock, Print Screen and the media keys.
    bool IsExtendedKey(unsigned keycode) const;
    // What the hook reports for a keycode; with Num Lock off the keypad's digit keys report
    // the navigation keys they act as (Home, Up...), as on Windows. Nothing for a key
    // without a virtual key.
    std::optional<X11KeyIdentity> IdentifyKey(unsigned keycode, bool num_lock_on) const;

    // The character a keypad key types with Num Lock on (its digit, or the layout's decimal
    // separator); nothing for other keys. With Num Lock off the key moves the caret
    // instead, although its virtual key says it types the character.
    std::optional<char32_t> NumLockCharacterOf(unsigned keycode) const;

    // A dead key is waiting in the translator for its base key.
    bool DeadKeyWaiting() const { return waiting_dead_keysym_ != 0; }

  private:
    struct ContextDeleter {
        void operator()(xkb_context* context) const;
    };
    struct KeymapDeleter {
        void operator()(xkb_keymap* keymap) const;
    };
    struct StateDeleter {
        void operator()(xkb_state* state) const;
    };

    XkbKeyTranslator(std::unique_ptr<xkb_context, ContextDeleter> context,
                     std::unique_ptr<xkb_keymap, KeymapDeleter> keymap, std::uint32_t group,
                     std::string layout_name);

    std::uint32_t KeysymAt(unsigned keycode, bool shift, bool third_level, bool num_lock,
                           bool caps_lock);
    unsigned KeycodeFor(std::uint32_t virtual_key, std::uint32_t scan_code) const;
    int WriteText(std::u16string_view text, char16_t* buffer, int buffer_size) const;

    std::unique_ptr<xkb_context, ContextDeleter> context_;
    std::unique_ptr<xkb_keymap, KeymapDeleter> keymap_;
    // Scratch state for asking what a key types under given modifiers.
    std::unique_ptr<xkb_state, StateDeleter> state_;
    std::uint32_t group_ = 0;
    std::string layout_name_;
    // The keymap's modifier masks (0 when it lacks one).
    std::uint32_t shift_mask_ = 0;
    std::uint32_t lock_mask_ = 0;
    std::uint32_t third_level_mask_ = 0;
    std::uint32_t num_lock_mask_ = 0;
    XkbDeadKeys dead_keys_;
    // Made last: it asks the keymap through the members above.
    KeycodeVirtualKeys virtual_keys_;
    std::array<char32_t, KeycodeVirtualKeys::kKeycodeCount> num_lock_characters_{};
    std::uint32_t waiting_dead_keysym_ = 0;
};

}  // namespace vorlin
