#include "platform/x11/x11_keyboard_hook.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <utility>

#include "keyboard/key_map.h"
#include "keyboard/key_typer.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_key_injector.h"
#include "platform/x11/x11_popup_key_grabs.h"
#include "platform/x11/xkb_key_translator.h"

namespace vorlin {

namespace {

// The core modifier bits that mean Alt, Num Lock and the third level (AltGr) in the
// server's modifier map.
X11KeyboardHook::ModifierMasks ReadModifierMasks(Display* display) {
    X11KeyboardHook::ModifierMasks masks;
    XModifierKeymap* map = ::XGetModifierMapping(display);
    if (map == nullptr) {
        return masks;
    }
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int slot = 0; slot < map->max_keypermod; ++slot) {
            const KeyCode keycode = map->modifiermap[modifier * map->max_keypermod + slot];
            if (keycode == 0) {
                continue;
            }
            const unsigned bit = 1u << modifier;
            for (int level = 0; level < 4; ++level) {
                switch (::XkbKeycodeToKeysym(display, keycode, 0, level)) {
                    case XK_Alt_L:
                    case XK_Alt_R:
                    case XK_Meta_L:
                    case XK_Meta_R:
                        if (modifier > 2) {
                            masks.alt |= bit;
                        }
                        break;
                    case XK_Num_Lock:
                        masks.num_lock |= bit;
                        break;
                    case XK_ISO_Level3_Shift:
                    case XK_Mode_switch:
                        masks.third_level |= bit;
                        break;
                    default:
                        break;
                }
            }
        }
    }
    ::XFreeModifiermap(map);
    return masks;
}

}  // namespace

X11KeyboardHook::X11KeyboardHook(X11Connection& connection, const XkbKeyTranslator& translator,
                                 X11KeyInjector& injector, const X11PopupKeyGrabs& grabs,
                                 const Clock& clock)
    : connection_(connection),
      translator_(&translator),
      injector_(injector),
      grabs_(&grabs),
      recorder_(connection),
      echoes_(clock),
      adapter_(injector),
      masks_(ReadModifierMasks(connection.Handle())) {
    injector_.SetListener([this](const GeneratedKeyEvent& event) {
        echoes_.Sent(event.keycode, !event.press);
        // Our release lets go of a key for the user too: the server has it up now.
        if (!event.press && event.keycode < user_keys_down_.size()) {
            user_keys_down_[event.keycode] = false;
        }
    });
    injector_.SetUserHeldKeys([this](unsigned keycode) {
        return keycode < user_keys_down_.size() && std::exchange(user_keys_down_[keycode], false);
    });
    // What the engine types for one key reaches the application in one piece, and the keys
    // that reached it meanwhile (the server has handled them: a marker through the recorder
    // tells) are erased ahead of it.
    adapter_.SetOutputBounds(
        [this] {
            injector_.BeginBatch([this] {
                recorder_.Synchronize();
                QueueEvents(recorder_.TakeEvents());
                return adapter_.TakeLateErasures();
            });
        },
        [this] { injector_.EndBatch(); });
}

X11KeyboardHook::~X11KeyboardHook() {
    injector_.SetListener({});
    injector_.SetUserHeldKeys({});
}

void X11KeyboardHook::UseKeyMap(const TKMKeyMap& key_map, KeyTyper& typer) {
    decoder_.emplace(key_map);
    adapter_.UseTyper(typer);
}

void X11KeyboardHook::UseLayout(const XkbKeyTranslator& translator, const X11PopupKeyGrabs& grabs) {
    translator_ = &translator;
    grabs_ = &grabs;
    masks_ = ReadModifierMasks(connection_.Handle());
}

bool X11KeyboardHook::Start_KeyHook() {
    if (running_) {
        return false;
    }
    running_ = true;
    return true;
}

bool X11KeyboardHook::Stop_KeyHook() {
    const bool was_running = running_;
    running_ = false;
    return was_running;
}

std::int32_t X11KeyboardHook::Consume_KeyHook() {
    if (!running_) {
        return 0;
    }
    adapter_.Consume();
    return 1;
}

int X11KeyboardHook::NotificationDescriptor() const {
    return recorder_.NotificationDescriptor();
}

void X11KeyboardHook::ProcessRecordedEvents() {
    QueueEvents(recorder_.TakeEvents());
    adapter_.HandleQueued();
}

std::optional<TKbDllHookStruct> X11KeyboardHook::Identify(const RecordedKeyEvent& event) const {
    TKbDllHookStruct record;
    record.time = event.time;
    if (injector_.IsSpareKeycode(event.keycode)) {
        // Another program's Unicode input through a spare keycode of ours cannot be told
        // apart; as on Windows such a key comes as VK_PACKET with its character.
        const auto character = injector_.CharacterOfSpareKeycode(event.keycode);
        if (!character || *character > 0xFFFF) {
            return std::nullopt;
        }
        record.vkCode = kVkPacket;
        record.scanCode = static_cast<std::uint32_t>(*character);
        return record;
    }
    const auto identity =
        translator_->IdentifyKey(event.keycode, (event.modifier_state & masks_.num_lock) != 0);
    if (!identity) {
        return std::nullopt;
    }
    record.vkCode = identity->virtual_key;
    record.scanCode = identity->scan_code;
    record.flags = identity->extended ? kExtendedKeyFlag : 0;
    return record;
}

ModifierKeys X11KeyboardHook::SampleModifiers(unsigned modifier_state) {
    ModifierKeys modifiers;
    modifiers.shift = (modifier_state & ShiftMask) != 0;
    modifiers.control = (modifier_state & ControlMask) != 0;
    modifiers.alt = (modifier_state & masks_.alt) != 0;
    // AltGr is Ctrl with Alt, as Windows has it.
    if ((modifier_state & masks_.third_level) != 0) {
        modifiers.control = true;
        modifiers.alt = true;
    }
    if (modifiers.shift) {
        for (const std::uint8_t key : held_modifiers_.HeldModifiers()) {
            modifiers.left_shift |= key == kVkLeftShift;
            modifiers.right_shift |= key == kVkRightShift;
        }
        if (!modifiers.left_shift && !modifiers.right_shift) {
            modifiers.left_shift = true;
        }
    }
    return modifiers;
}

void X11KeyboardHook::QueueEvents(const std::vector<RecordedKeyEvent>& events) {
    for (const RecordedKeyEvent& event : events) {
        if (echoes_.TakeEcho(event.keycode, !event.press)) {
            continue;  // one of our own keystrokes
        }
        if (event.keycode < user_keys_down_.size()) {
            user_keys_down_[event.keycode] = event.press;
        }
        const std::optional<TKbDllHookStruct> record = Identify(event);
        if (!record) {
            continue;
        }
        held_modifiers_.Observe(record->vkCode, event.press, false);
        if (!running_ || !decoder_) {
            continue;
        }
        const DecodedKeystroke decoded =
            decoder_->Decode(*record, event.press ? kKeyDownMessage : kKeyUpMessage, false,
                             SampleModifiers(event.modifier_state));
        const bool delivered = !grabs_->Takes(event.keycode, event.modifier_state);
        adapter_.Enqueue(decoded, delivered);
    }
}

}  // namespace vorlin
