#include "platform/x11/xkb_key_translator.h"

#include <X11/Xatom.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "keyboard/key_states.h"
#include "platform/x11/evdev_key_positions.h"
#include "platform/x11/x11_connection.h"

namespace vorlin {

namespace {

std::vector<std::string> SplitAtCommas(std::string_view list) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = list.find(',', start);
        parts.emplace_back(
            list.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos) {
            return parts;
        }
        start = comma + 1;
    }
}

// "us" and "intl" for the group's entries of the comma-separated lists give "us(intl)".
std::string GroupLayoutName(std::string_view layouts, std::string_view variants,
                            std::uint32_t group) {
    const std::vector<std::string> layout_list = SplitAtCommas(layouts);
    const std::vector<std::string> variant_list = SplitAtCommas(variants);
    if (group >= layout_list.size()) {
        return {};
    }
    std::string name = layout_list[group];
    if (group < variant_list.size() && !variant_list[group].empty()) {
        name += "(" + variant_list[group] + ")";
    }
    return name;
}

// The names the server's keymap was compiled from, which setxkbmap keeps on the root
// window: rules, model, layout, variant and options, each ended by a zero byte.
std::optional<XkbLayoutNames> ServerLayoutNames(Display* display) {
    const Atom property = XInternAtom(display, "_XKB_RULES_NAMES", True);
    if (property == None) {
        return std::nullopt;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), property, 0, 4096, False, XA_STRING,
                           &type, &format, &count, &remaining, &data) != Success ||
        data == nullptr) {
        return std::nullopt;
    }
    std::vector<std::string> fields;
    std::string field;
    for (unsigned long i = 0; i < count; ++i) {
        if (data[i] == '\0') {
            fields.push_back(std::move(field));
            field.clear();
        } else {
            field.push_back(static_cast<char>(data[i]));
        }
    }
    XFree(data);
    if (!field.empty()) {
        fields.push_back(std::move(field));
    }
    fields.resize(5);
    return XkbLayoutNames{fields[0], fields[1], fields[2], fields[3], fields[4]};
}

std::uint32_t ModifierMask(xkb_keymap* keymap, const char* name) {
    const xkb_mod_index_t index = xkb_keymap_mod_get_index(keymap, name);
    return index == XKB_MOD_INVALID ? 0 : std::uint32_t{1} << index;
}

bool IsDown(const std::array<std::uint8_t, 256>& key_state,
            std::initializer_list<std::uint8_t> keys) {
    for (const std::uint8_t key : keys) {
        if ((key_state[key] & 0x80) != 0) {
            return true;
        }
    }
    return false;
}

// The keypad keys that type digits only with Num Lock on; Windows gives them their own
// virtual keys, which always type the digit.
bool IsKeypadDigitKey(std::uint32_t virtual_key) {
    return (virtual_key >= kVkNumpad0 && virtual_key <= kVkNumpad9) || virtual_key == kVkDecimal;
}

// What Ctrl with a key types, as Windows' layouts have it: the letters their control
// codes, the brackets and the backslash theirs, Shift+Ctrl with the keys of ^ and _ theirs,
// and Backspace, Return, Escape and Space what they type on Windows.
std::optional<char16_t> ControlCharacter(std::uint32_t virtual_key, std::uint32_t base_keysym,
                                         std::uint32_t shifted_keysym, bool shift) {
    if (virtual_key >= 'A' && virtual_key <= 'Z') {
        return shift ? std::nullopt : std::optional<char16_t>(virtual_key - 'A' + 1);
    }
    if (!shift) {
        switch (virtual_key) {
            case kVkBack:
                return u'\x7F';
            case kVkReturn:
                return u'\n';
            case kVkEscape:
                return u'\x1B';
            case kVkSpace:
                return u' ';
            default:
                break;
        }
        if (base_keysym == XKB_KEY_bracketleft || base_keysym == XKB_KEY_backslash ||
            base_keysym == XKB_KEY_bracketright) {
            return static_cast<char16_t>(base_keysym & 0x1F);
        }
        return std::nullopt;
    }
    if (shifted_keysym == XKB_KEY_asciicircum || shifted_keysym == XKB_KEY_underscore) {
        return static_cast<char16_t>(shifted_keysym & 0x1F);
    }
    return std::nullopt;
}

// The character a keysym types, as Windows types it: Shift+Tab is still a tab, and the
// Delete keys type nothing.
char32_t CharacterOfKeysym(std::uint32_t keysym) {
    if (keysym == XKB_KEY_ISO_Left_Tab) {
        return U'\t';
    }
    const char32_t character = xkb_keysym_to_utf32(keysym);
    return character == 0x7F ? 0 : character;
}

void AppendCharacter(std::u16string& text, char32_t character) {
    if (character >= 0x10000) {
        const char32_t offset = character - 0x10000;
        text.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
        text.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
    } else {
        text.push_back(static_cast<char16_t>(character));
    }
}

}  // namespace

void XkbKeyTranslator::ContextDeleter::operator()(xkb_context* context) const {
    xkb_context_unref(context);
}
void XkbKeyTranslator::KeymapDeleter::operator()(xkb_keymap* keymap) const {
    xkb_keymap_unref(keymap);
}
void XkbKeyTranslator::StateDeleter::operator()(xkb_state* state) const {
    xkb_state_unref(state);
}

XkbKeyTranslator::XkbKeyTranslator(std::unique_ptr<xkb_context, ContextDeleter> context,
                                   std::unique_ptr<xkb_keymap, KeymapDeleter> keymap,
                                   std::uint32_t group, std::string layout_name)
    : context_(std::move(context)),
      keymap_(std::move(keymap)),
      state_(xkb_state_new(keymap_.get())),
      group_(group),
      layout_name_(std::move(layout_name)),
      shift_mask_(ModifierMask(keymap_.get(), XKB_MOD_NAME_SHIFT)),
      lock_mask_(ModifierMask(keymap_.get(), XKB_MOD_NAME_CAPS)),
      third_level_mask_(ModifierMask(keymap_.get(), "LevelThree")),
      num_lock_mask_(ModifierMask(keymap_.get(), "NumLock")),
      dead_keys_(context_.get()),
      virtual_keys_([this](unsigned keycode) {
          return KeySymbols{KeysymAt(keycode, false, false, false, false),
                            KeysymAt(keycode, true, false, false, false)};
      }) {
    if (!state_) {
        throw std::runtime_error("Cannot create a keyboard state for the keymap");
    }
    for (const EvdevKeyPosition& position : AllKeyPositions()) {
        const unsigned keycode = position.evdev_code + kEvdevKeycodeOffset;
        if (position.virtual_key_without_num_lock != 0 && keycode < num_lock_characters_.size()) {
            num_lock_characters_[keycode] =
                CharacterOfKeysym(KeysymAt(keycode, false, false, true, false));
        }
    }
    if (layout_name_.empty()) {
        const char* description = xkb_keymap_layout_get_name(keymap_.get(), group_);
        layout_name_ = description != nullptr ? description : "";
    }
}

XkbKeyTranslator::~XkbKeyTranslator() = default;

std::unique_ptr<XkbKeyTranslator> XkbKeyTranslator::FromNames(const XkbLayoutNames& names,
                                                              std::uint32_t group) {
    std::unique_ptr<xkb_context, ContextDeleter> context(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
    if (!context) {
        throw std::runtime_error("Cannot create an xkbcommon context");
    }
    const xkb_rule_names rule_names = {names.rules.c_str(), names.model.c_str(),
                                       names.layout.c_str(), names.variant.c_str(),
                                       names.options.c_str()};
    std::unique_ptr<xkb_keymap, KeymapDeleter> keymap(
        xkb_keymap_new_from_names(context.get(), &rule_names, XKB_KEYMAP_COMPILE_NO_FLAGS));
    const std::string shown =
        names.layout + (names.variant.empty() ? "" : "(" + names.variant + ")");
    if (!keymap) {
        throw std::invalid_argument("No keyboard layout \"" + shown + "\" in the XKB data");
    }
    if (group >= xkb_keymap_num_layouts(keymap.get())) {
        throw std::invalid_argument("The keyboard layout \"" + shown + "\" has no group " +
                                    std::to_string(group + 1));
    }
    return std::unique_ptr<XkbKeyTranslator>(
        new XkbKeyTranslator(std::move(context), std::move(keymap), group,
                             GroupLayoutName(names.layout, names.variant, group)));
}

std::unique_ptr<XkbKeyTranslator> XkbKeyTranslator::FromServer(X11Connection& connection) {
    connection.Require(X11Extension::Keyboard);
    Display* display = connection.Handle();
    xcb_connection_t* xcb = XGetXCBConnection(display);
    if (xkb_x11_setup_xkb_extension(
            xcb, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
            XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr) == 0) {
        throw X11Error("The X server's XKEYBOARD extension is too old to read the layout");
    }
    const std::int32_t device = xkb_x11_get_core_keyboard_device_id(xcb);
    if (device < 0) {
        throw X11Error("The X server names no core keyboard");
    }
    std::unique_ptr<xkb_context, ContextDeleter> context(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
    if (!context) {
        throw std::runtime_error("Cannot create an xkbcommon context");
    }
    std::unique_ptr<xkb_keymap, KeymapDeleter> keymap(
        xkb_x11_keymap_new_from_device(context.get(), xcb, device, XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!keymap) {
        throw X11Error("Cannot read the keyboard layout from the X server");
    }
    std::uint32_t group = 0;
    if (std::unique_ptr<xkb_state, StateDeleter> state(
            xkb_x11_state_new_from_device(keymap.get(), xcb, device));
        state) {
        group = xkb_state_serialize_layout(state.get(), XKB_STATE_LAYOUT_EFFECTIVE);
    }
    std::string name;
    if (const std::optional<XkbLayoutNames> names = ServerLayoutNames(display)) {
        name = GroupLayoutName(names->layout, names->variant, group);
    }
    return std::unique_ptr<XkbKeyTranslator>(
        new XkbKeyTranslator(std::move(context), std::move(keymap), group, std::move(name)));
}

std::uint32_t XkbKeyTranslator::KeysymAt(unsigned keycode, bool shift, bool third_level,
                                         bool num_lock, bool caps_lock) {
    const std::uint32_t pressed = (shift ? shift_mask_ : 0) | (third_level ? third_level_mask_ : 0);
    const std::uint32_t locked = (num_lock ? num_lock_mask_ : 0) | (caps_lock ? lock_mask_ : 0);
    xkb_state_update_mask(state_.get(), pressed, 0, locked, 0, 0, group_);
    if (third_level &&
        (third_level_mask_ == 0 || xkb_state_key_get_level(state_.get(), keycode, group_) < 2)) {
        return XKB_KEY_NoSymbol;  // the key has no AltGr levels
    }
    return xkb_state_key_get_one_sym(state_.get(), keycode);
}

unsigned XkbKeyTranslator::KeycodeOfVirtualKey(std::uint32_t virtual_key) const {
    return virtual_keys_.KeycodeOf(virtual_key);
}

std::uint32_t XkbKeyTranslator::VirtualKeyOfKeycode(unsigned keycode) const {
    return virtual_keys_.VirtualKeyOf(keycode);
}

bool XkbKeyTranslator::IsExtendedKey(unsigned keycode) const {
    const EvdevKeyPosition* position = PositionOfKeycode(keycode);
    return position != nullptr && position->extended;
}

std::optional<X11KeyIdentity> XkbKeyTranslator::IdentifyKey(unsigned keycode,
                                                            bool num_lock_on) const {
    const std::uint32_t virtual_key = VirtualKeyOfKeycode(keycode);
    const EvdevKeyPosition* position = PositionOfKeycode(keycode);
    if (virtual_key == 0 || position == nullptr) {
        return std::nullopt;
    }
    X11KeyIdentity identity{virtual_key, keycode - kEvdevKeycodeOffset, position->extended};
    if (position->shares_virtual_key) {
        const unsigned owner = KeycodeOfVirtualKey(virtual_key);
        identity.scan_code = owner != 0 ? owner - kEvdevKeycodeOffset : identity.scan_code;
    }
    if (!num_lock_on && position->virtual_key_without_num_lock != 0 &&
        virtual_key == position->virtual_key) {
        identity.virtual_key = position->virtual_key_without_num_lock;
    }
    return identity;
}

std::optional<char32_t> XkbKeyTranslator::NumLockCharacterOf(unsigned keycode) const {
    if (keycode >= num_lock_characters_.size() || num_lock_characters_[keycode] == 0) {
        return std::nullopt;
    }
    return num_lock_characters_[keycode];
}

unsigned XkbKeyTranslator::KeycodeFor(std::uint32_t virtual_key, std::uint32_t scan_code) const {
    const unsigned by_scan_code = scan_code + kEvdevKeycodeOffset;
    const std::uint32_t scan_code_key = VirtualKeyOfKeycode(by_scan_code);
    if (scan_code_key != 0 &&
        (scan_code_key == virtual_key || (GenericModifier(virtual_key) == virtual_key &&
                                          GenericModifier(scan_code_key) == virtual_key))) {
        return by_scan_code;
    }
    return KeycodeOfVirtualKey(virtual_key);
}

std::uint32_t XkbKeyTranslator::MapVirtualKey(std::uint32_t code, unsigned map_type) {
    if (map_type == kVirtualKeyToScanCode) {
        const unsigned keycode = KeycodeOfVirtualKey(code);
        return keycode != 0 ? keycode - kEvdevKeycodeOffset : 0;
    }
    if (map_type == kScanCodeToVirtualKey) {
        // As on Windows, a scan code gives Shift, Ctrl and Alt without their side.
        const std::uint32_t virtual_key = VirtualKeyOfKeycode(code + kEvdevKeycodeOffset);
        const std::uint32_t generic = GenericModifier(virtual_key);
        return generic != 0 ? generic : virtual_key;
    }
    return 0;
}

int XkbKeyTranslator::WriteText(std::u16string_view text, char16_t* buffer, int buffer_size) const {
    const std::size_t written = std::min(text.size(), static_cast<std::size_t>(buffer_size));
    std::copy_n(text.begin(), written, buffer);
    return static_cast<int>(written);
}

int XkbKeyTranslator::ToUnicode(std::uint32_t virtual_key, std::uint32_t scan_code,
                                const std::array<std::uint8_t, 256>& key_state, char16_t* buffer,
                                int buffer_size) {
    const unsigned keycode = KeycodeFor(virtual_key, scan_code);
    if (buffer_size <= 0 || keycode == 0) {
        return 0;
    }
    const bool shift = IsDown(key_state, {kVkShift, kVkLeftShift, kVkRightShift});
    const bool control = IsDown(key_state, {kVkControl, kVkLeftControl, kVkRightControl});
    const bool alt = IsDown(key_state, {kVkMenu, kVkLeftMenu, kVkRightMenu});
    const bool caps_lock = (key_state[kVkCapital] & 0x01) != 0;
    if (alt && !control) {
        return 0;
    }
    const std::uint32_t key = VirtualKeyOfKeycode(keycode);

    std::u16string text;
    std::uint32_t keysym = XKB_KEY_NoSymbol;
    if (control && !alt) {
        const std::optional<char16_t> character =
            ControlCharacter(key, KeysymAt(keycode, false, false, false, false),
                             KeysymAt(keycode, true, false, false, false), shift);
        if (!character) {
            return 0;
        }
        text.push_back(*character);
    } else {
        keysym = KeysymAt(keycode, shift, control && alt, IsKeypadDigitKey(key), caps_lock);
        if (XkbDeadKeys::IsDeadKeysym(keysym)) {
            if (waiting_dead_keysym_ == 0) {
                waiting_dead_keysym_ = keysym;
                buffer[0] = dead_keys_.SpacingCharacter(keysym);
                return -1;
            }
            text.push_back(dead_keys_.SpacingCharacter(keysym));
        } else {
            const char32_t character = CharacterOfKeysym(keysym);
            if (character == 0) {
                return 0;  // a waiting dead key goes on waiting
            }
            AppendCharacter(text, character);
        }
    }
    if (waiting_dead_keysym_ != 0) {
        const std::uint32_t dead_keysym = std::exchange(waiting_dead_keysym_, 0);
        if (keysym != XKB_KEY_NoSymbol) {
            if (const std::optional<std::u16string> combined =
                    dead_keys_.Combine(dead_keysym, keysym)) {
                return WriteText(*combined, buffer, buffer_size);
            }
        }
        text.insert(text.begin(), dead_keys_.SpacingCharacter(dead_keysym));
    }
    return WriteText(text, buffer, buffer_size);
}

}  // namespace vorlin
