/*
 * Types keys and characters into the X server with XTest, including characters the current layout
 * has no key for. Such characters are given to spare keycodes: keycodes that belong to no layout
 * key and carry no keysyms. XChangeKeyboardMapping gives a spare keycode the character's keysym,
 * and XTest then presses that keycode. spare_ tracks which character each spare keycode holds,
 * whether it is held, and when it may take a new character. Key events can be queued between
 * BeginBatch and EndBatch and are then sent under a server grab, after a count of backspaces. The
 * connection is told to ignore the injector's own keymap changes, so they do not count as layout
 * changes.
 */
#include "platform/x11/x11_key_injector.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <thread>
#include <utility>

#include "keyboard/key_states.h"
#include "platform/x11/evdev_key_positions.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_popup_key_grabs.h"
#include "platform/x11/xkb_key_translator.h"
#include "text/utf.h"

namespace vorlin {

namespace {

// Typed in place of a surrogate that has no partner.
constexpr char32_t kReplacementCharacter = 0xFFFD;
// Each spare keycode gets the character at both levels, so that a Shift the user holds
// changes nothing.
constexpr int kKeysymsPerKeycode = 2;

// ReadSpareKeycodes compares the server's keysyms with this result to recognise keycodes that
// still hold our character, so Map and that check must both use this function.
KeySym KeysymOfCharacter(char32_t character) {
    const xkb_keysym_t keysym = xkb_utf32_to_keysym(character);
    // Every code point has a keysym of the Unicode block.
    return keysym != XKB_KEY_NoSymbol ? keysym : 0x01000000 | character;
}

// Runs of consecutive keycodes, each as (first keycode, count): one request changes a run.
std::vector<std::pair<unsigned, unsigned>> Runs(std::vector<unsigned> keycodes) {
    // Duplicates are not merged: {5,6,7,9} gives (5,3),(9,1), but {5,5} gives (5,1),(5,1).
    std::sort(keycodes.begin(), keycodes.end());
    std::vector<std::pair<unsigned, unsigned>> runs;
    for (const unsigned keycode : keycodes) {
        if (!runs.empty() && runs.back().first + runs.back().second == keycode) {
            ++runs.back().second;
        } else {
            runs.emplace_back(keycode, 1);
        }
    }
    return runs;
}

// The core keymap: the keysyms of every keycode.
struct KeyboardMapping {
    int min_keycode = 0;
    int keysyms_per_keycode = 0;
    std::vector<KeySym> keysyms;

    // When XGetKeyboardMapping fails, keysyms stays empty, and MaxKeycode then stops any loop over
    // the keycodes before its first pass.
    static KeyboardMapping Read(Display* display) {
        KeyboardMapping mapping;
        int max_keycode = 0;
        XDisplayKeycodes(display, &mapping.min_keycode, &max_keycode);
        KeySym* keysyms = XGetKeyboardMapping(display, static_cast<KeyCode>(mapping.min_keycode),
                                              max_keycode - mapping.min_keycode + 1,
                                              &mapping.keysyms_per_keycode);
        if (keysyms != nullptr) {
            const auto count = static_cast<std::size_t>(max_keycode - mapping.min_keycode + 1) *
                               static_cast<std::size_t>(mapping.keysyms_per_keycode);
            mapping.keysyms.assign(keysyms, keysyms + count);
            XFree(keysyms);
        }
        return mapping;
    }
    // For example, min 8 with 7 keysyms per keycode and 248 × 7 entries gives 8 + 248 − 1 = 255.
    int MaxKeycode() const {
        return keysyms_per_keycode == 0
                   ? min_keycode - 1
                   : min_keycode + static_cast<int>(keysyms.size()) / keysyms_per_keycode - 1;
    }
    // The keycode's keysyms without the NoSymbol entries at the end.
    std::vector<KeySym> Of(int keycode) const {
        // The keycode must lie between min_keycode and MaxKeycode(). For example, {a, A, NoSymbol,
        // NoSymbol} becomes {a, A}, and an empty result marks an unmapped keycode.
        const auto first = keysyms.begin() + (keycode - min_keycode) * keysyms_per_keycode;
        std::vector<KeySym> result(first, first + keysyms_per_keycode);
        while (!result.empty() && result.back() == NoSymbol) {
            result.pop_back();
        }
        return result;
    }
};

}  // namespace

// Require throws before any keycode is read or changed. spare_ starts with no keycodes and gets
// them from ReadSpareKeycodes.
X11KeyInjector::X11KeyInjector(X11Connection& connection, const XkbKeyTranslator& translator,
                               SpareKeycodes::Timing timing)
    : connection_(connection), translator_(&translator), spare_({}, timing) {
    connection_.Require(X11Extension::XTest);
    ReadSpareKeycodes();
}

// Clearing listener_ and grabs_ first keeps Emit from calling into them. Clearing the backspace
// callback lets EndBatch send the queued events without asking it anything. Held spare keycodes
// are then released, and the reuse_after wait that KeycodeForCharacter also keeps passes before
// the keysyms are removed. XSync makes sure every request has reached the server.
X11KeyInjector::~X11KeyInjector() {
    // The hook and the grabs may be gone already.
    listener_ = nullptr;
    grabs_ = nullptr;
    if (batch_) {
        batch_->backspaces_first = nullptr;
        EndBatch();
    }
    for (const unsigned keycode : spare_.Keycodes()) {
        if (spare_.IsHeld(keycode)) {
            Generate(keycode, false);
            spare_.Released(keycode, SpareKeycodes::Clock::now());
        }
    }
    if (const std::optional<SpareKeycodes::Clock::time_point> last_use = spare_.LastUse()) {
        std::this_thread::sleep_until(*last_use + spare_.Times().reuse_after);
        Unmap(spare_.TakeAll());
    }
    XSync(connection_.Handle(), False);
}

// Runs at construction and after each layout change. A keycode becomes spare when it has no
// keysyms. It stays assigned when every keysym it has equals the one for the character spare_ gave
// it. A keycode that holds anything else is dropped, because another client has mapped it.
void X11KeyInjector::ReadSpareKeycodes() {
    const KeyboardMapping mapping = KeyboardMapping::Read(connection_.Handle());
    std::vector<unsigned> empty;
    std::vector<unsigned> still_ours;
    for (int keycode = mapping.min_keycode; keycode <= mapping.MaxKeycode(); ++keycode) {
        // A keycode of the layout's keys stays theirs even without keysyms: the layout's
        // virtual keys are given by place.
        if (PositionOfKeycode(static_cast<unsigned>(keycode)) != nullptr) {
            continue;
        }
        const std::vector<KeySym> keysyms = mapping.Of(keycode);
        // Reflects the assignments from before Rebuild, so an assignment can survive a re-read of
        // the keymap.
        const std::optional<char32_t> ours = spare_.CharacterOf(static_cast<unsigned>(keycode));
        if (keysyms.empty()) {
            empty.push_back(static_cast<unsigned>(keycode));
        } else if (ours && std::all_of(keysyms.begin(), keysyms.end(), [&](KeySym keysym) {
                       // The server repeats the keysyms into the second group.
                       return keysym == KeysymOfCharacter(*ours);
                   })) {
            still_ours.push_back(static_cast<unsigned>(keycode));
        }
    }
    // The keycodes passed to IgnoreMappingChangesOf are set again on each rebuild, so Map and
    // Unmap on them never raise the layout-changed handler.
    spare_.Rebuild(empty, still_ours);
    connection_.IgnoreMappingChangesOf(spare_.Keycodes());
}

void X11KeyInjector::SetListener(Listener listener) {
    listener_ = std::move(listener);
}

void X11KeyInjector::UseTranslator(const XkbKeyTranslator& translator) {
    translator_ = &translator;
}

void X11KeyInjector::UseGrabs(X11PopupKeyGrabs* grabs) {
    grabs_ = grabs;
}

// Used for spare keycodes, which are never let through the popup grabs.
void X11KeyInjector::Generate(unsigned keycode, bool press) {
    if (batch_) {
        batch_->events.push_back({keycode, press, false});
        return;
    }
    Emit(keycode, press, false);
}

// A let-through event goes to the grabs, which call back with let_through false. An active grab is
// ended before each fake event. Each event is flushed and reported to the listener, including the
// release that comes before a re-press.
void X11KeyInjector::Emit(unsigned keycode, bool press, bool let_through) {
    if (let_through && grabs_ != nullptr) {
        grabs_->LetThrough(keycode, [this, keycode, press] { Emit(keycode, press, false); });
        return;
    }
    Display* display = connection_.Handle();
    if (grabs_ != nullptr) {
        grabs_->EndActiveGrab();
    }
    if (press && user_holds_ && user_holds_(keycode)) {
        // The server drops a press of a key that is down already, and the key that
        // triggered us is down while we type: let go of it first.
        XTestFakeKeyEvent(display, keycode, False, CurrentTime);
        if (listener_) {
            listener_(GeneratedKeyEvent{keycode, false});
        }
    }
    XTestFakeKeyEvent(display, keycode, press ? True : False, CurrentTime);
    XFlush(display);
    if (listener_) {
        listener_(GeneratedKeyEvent{keycode, press});
    }
}

// Whether the keycode is grabbed is decided when the event is queued, not when it is sent.
void X11KeyInjector::SendKeycode(unsigned keycode, bool key_up) {
    const bool grabbed = grabs_ != nullptr && grabs_->IsGrabbed(keycode);
    if (batch_) {
        batch_->events.push_back({keycode, !key_up, grabbed});
    } else {
        Emit(keycode, !key_up, grabbed);
    }
}

// A call while a batch is open changes nothing, so the first backspace callback is the one that
// counts.
void X11KeyInjector::BeginBatch(std::function<int()> backspaces_first) {
    if (!batch_) {
        batch_ = Batch{
            .events = {}, .backspaces_first = std::move(backspaces_first), .sent_first = false};
    }
}

// Returns at once when there is nothing new to send. The backspace count is read only once per
// batch, and under the grab, so it matches the screen at the moment of sending. A backspace
// keycode of 0 means no backspaces are sent.
void X11KeyInjector::SendBatch() {
    if (!batch_ || (batch_->sent_first && batch_->events.empty())) {
        return;
    }
    Display* display = connection_.Handle();
    // The queue is emptied before sending, so a later call sends only events queued after this
    // one.
    const std::vector<HeldEvent> events = std::exchange(batch_->events, {});
    // No other program's keystroke may come between what we learn of the screen and what
    // we send: the server handles only our requests meanwhile.
    XGrabServer(display);
    if (!batch_->sent_first) {
        batch_->sent_first = true;
        const int backspaces = batch_->backspaces_first ? batch_->backspaces_first() : 0;
        const unsigned backspace = translator_->KeycodeOfVirtualKey(kVkBack);
        for (int index = 0; index < backspaces && backspace != 0; ++index) {
            Emit(backspace, true, false);
            Emit(backspace, false, false);
        }
    }
    for (const HeldEvent& event : events) {
        Emit(event.keycode, event.press, event.let_through);
    }
    XUngrabServer(display);
    XFlush(display);
}

// Sends whatever is still queued, and the backspaces if they were not sent yet, before closing the
// batch.
void X11KeyInjector::EndBatch() {
    SendBatch();
    batch_.reset();
}

// The scan code plus the evdev offset gives a keycode. That keycode is used when its virtual key
// is the one requested, or is the requested key with Num Lock off, or when a generic modifier was
// requested and the scan code's key reduces to it. Otherwise the keycode comes from the virtual
// key, and 0 means the key is not sent.
void X11KeyInjector::SendKey(std::uint8_t virtual_key, std::uint8_t scan_code, bool key_up) {
    const unsigned by_scan_code = scan_code + kEvdevKeycodeOffset;
    const std::uint32_t scan_code_key = translator_->VirtualKeyOfKeycode(by_scan_code);
    const std::optional<X11KeyIdentity> without_num_lock =
        translator_->IdentifyKey(by_scan_code, false);
    const bool scan_code_names_the_key =
        scan_code_key != 0 && (scan_code_key == virtual_key ||
                               (without_num_lock && without_num_lock->virtual_key == virtual_key) ||
                               (GenericModifier(virtual_key) == virtual_key &&
                                GenericModifier(scan_code_key) == virtual_key));
    const unsigned keycode =
        scan_code_names_the_key ? by_scan_code : translator_->KeycodeOfVirtualKey(virtual_key);
    if (keycode == 0) {
        return;
    }
    FlushLoneHighSurrogate();
    const auto as_character =
        std::find(keypad_keys_as_characters_.begin(), keypad_keys_as_characters_.end(), keycode);
    const std::optional<char32_t> keypad_character = translator_->NumLockCharacterOf(keycode);
    // A keypad key that was typed as a character is released as that same character.
    if (key_up && as_character != keypad_keys_as_characters_.end()) {
        keypad_keys_as_characters_.erase(as_character);
        SendCharacter(*keypad_character, true);
        return;
    }
    // With Num Lock off, the keypad key is typed as its Num Lock character through a spare
    // keycode, and its keycode is remembered for the release.
    if (!key_up && keypad_character && translator_->VirtualKeyOfKeycode(keycode) == virtual_key &&
        !NumLockOn()) {
        keypad_keys_as_characters_.push_back(keycode);
        SendCharacter(*keypad_character, false);
        return;
    }
    SendKeycode(keycode, key_up);
}

// If the state cannot be read, Num Lock counts as on, so keypad keys are sent by keycode.
bool X11KeyInjector::NumLockOn() const {
    Display* display = connection_.Handle();
    XkbStateRec state{};
    if (XkbGetState(display, XkbUseCoreKbd, &state) != Success) {
        return true;  // as if the key typed its digit
    }
    return (state.locked_mods & XkbKeysymToModifiers(display, XK_Num_Lock)) != 0;
}

// Any other input that arrives after a high surrogate first types U+FFFD, pressed and released.
void X11KeyInjector::FlushLoneHighSurrogate() {
    if (high_surrogate_ != 0) {
        // The first half of a pair whose second half never came.
        high_surrogate_ = 0;
        SendCharacter(kReplacementCharacter, false);
        SendCharacter(kReplacementCharacter, true);
    }
}

// A high surrogate waits for its partner, and its key-up is ignored. For example, D83D then DE00
// gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A low surrogate without a high one gives U+FFFD,
// and the pending half is cleared only on the low surrogate's key-up.
void X11KeyInjector::SendUnicode(char16_t unit, bool key_up) {
    if (IsHighSurrogate(unit)) {
        if (!key_up) {
            FlushLoneHighSurrogate();
            high_surrogate_ = unit;
        }
        return;
    }
    if (IsLowSurrogate(unit)) {
        const char32_t character =
            high_surrogate_ != 0
                ? 0x10000 + ((char32_t{high_surrogate_} - 0xD800) << 10) + (char32_t{unit} - 0xDC00)
                : kReplacementCharacter;
        if (key_up) {
            high_surrogate_ = 0;
        }
        SendCharacter(character, key_up);
        return;
    }
    FlushLoneHighSurrogate();
    SendCharacter(unit, key_up);
}

// A key-up releases only a character whose keycode is held, and Released records when it let go so
// the reuse timing can start. Any other key-up does nothing.
void X11KeyInjector::SendCharacter(char32_t character, bool key_up) {
    if (key_up) {
        const std::optional<unsigned> keycode = spare_.KeycodeOf(character);
        if (keycode && spare_.IsHeld(*keycode)) {
            Generate(*keycode, false);
            spare_.Released(*keycode, SpareKeycodes::Clock::now());
        }
        return;
    }
    const unsigned keycode = KeycodeForCharacter(character);
    spare_.Pressed(keycode);
    Generate(keycode, true);
}

// Loops until the character has a keycode: it uses a keycode that already holds the character,
// else maps a newly assigned one, else sends queued events and sleeps until a keycode can be
// reused. This can block the calling thread. It throws when there are no spare keycodes, or when
// none will become reusable.
unsigned X11KeyInjector::KeycodeForCharacter(char32_t character) {
    while (true) {
        if (const std::optional<unsigned> keycode = spare_.KeycodeOf(character)) {
            return *keycode;
        }
        const std::vector<SpareKeycodes::Assignment> assigned =
            spare_.Assign({character}, SpareKeycodes::Clock::now());
        if (!assigned.empty()) {
            Map(assigned);
            continue;
        }
        const std::optional<SpareKeycodes::Clock::time_point> reusable = spare_.NextReusable();
        if (!reusable) {
            throw X11Error(spare_.Keycodes().empty()
                               ? "The keyboard has no spare keycode to type characters "
                                 "the layout lacks"
                               : "Every spare keycode is held down");
        }
        // The held events may be what keeps the keycodes busy: out with them first.
        SendBatch();
        std::this_thread::sleep_until(*reusable);
    }
}

// Every keycode in the list must already have a character in spare_. Keycodes 200, 201 and 205
// become two requests: one for 200 covering 2 keycodes (4 keysyms), and one for 205 covering 1
// keycode (2 keysyms).
void X11KeyInjector::Map(const std::vector<SpareKeycodes::Assignment>& assignments) {
    Display* display = connection_.Handle();
    std::vector<unsigned> keycodes;
    for (const SpareKeycodes::Assignment& assignment : assignments) {
        keycodes.push_back(assignment.keycode);
    }
    for (const auto& [first, count] : Runs(keycodes)) {
        std::vector<KeySym> keysyms;
        for (unsigned keycode = first; keycode < first + count; ++keycode) {
            const KeySym keysym = KeysymOfCharacter(*spare_.CharacterOf(keycode));
            keysyms.insert(keysyms.end(), kKeysymsPerKeycode, keysym);
        }
        XChangeKeyboardMapping(display, static_cast<int>(first), kKeysymsPerKeycode, keysyms.data(),
                               static_cast<int>(count));
    }
    XFlush(display);
}

// Setting NoSymbol empties the keycodes again, so a later ReadSpareKeycodes counts them as spare.
void X11KeyInjector::Unmap(const std::vector<unsigned>& keycodes) {
    if (keycodes.empty()) {
        return;
    }
    Display* display = connection_.Handle();
    for (const auto& [first, count] : Runs(keycodes)) {
        std::vector<KeySym> keysyms(static_cast<std::size_t>(count) * kKeysymsPerKeycode, NoSymbol);
        XChangeKeyboardMapping(display, static_cast<int>(first), kKeysymsPerKeycode, keysyms.data(),
                               static_cast<int>(count));
    }
    XFlush(display);
}

// Decodes the UTF-16 text, turning lone surrogates into U+FFFD. It then assigns each distinct
// character at or above 0x7F ahead of typing; for example, "a€€" assigns only U+20AC, once.
void X11KeyInjector::PrepareText(std::u16string_view text) {
    std::vector<char32_t> characters;
    for (std::size_t i = 0; i < text.size(); i += CharacterLength(text, i)) {
        char32_t character = text[i];
        if (CharacterLength(text, i) == 2) {
            character = 0x10000 + ((character - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00);
        } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
            character = kReplacementCharacter;
        }
        // The key map sends these as Unicode input always; below them it depends on the
        // layout.
        if (character >= 0x7F &&
            std::find(characters.begin(), characters.end(), character) == characters.end()) {
            characters.push_back(character);
        }
    }
    Map(spare_.Assign(characters, SpareKeycodes::Clock::now()));
}

// Returns to NoSymbol the keycodes that spare_ reports as idle at this moment.
void X11KeyInjector::RestoreIdleKeycodes() {
    Unmap(spare_.TakeIdle(SpareKeycodes::Clock::now()));
}

// A new keymap may have taken spare keycodes or cleared the ones assigned to us, so the keymap is
// read again.
void X11KeyInjector::KeyboardLayoutChanged() {
    ReadSpareKeycodes();
}

}  // namespace vorlin
