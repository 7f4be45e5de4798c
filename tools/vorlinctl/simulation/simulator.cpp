/*
 * Drives a ProgramCore through a simulated desktop: each script step becomes physical key-downs
 * and key-ups that reach the engine's hook and, unless consumed, the virtual text field. In the
 * default mode the engine sees each key through HookKey before delivery and can consume it. With
 * observe-only the adapter sees keys after delivery, popup keys excepted, and keystrokes sent
 * through FieldInjector are queued as echoes and fed back so they can be recognised. Two modifier
 * records are kept: fingers_down_ for keys the script holds, state_ for the system state that sent
 * keys also change.
 */
#include "simulation/simulator.h"

#include "platform/persistence_services.h"

namespace vorlin::simulation {

namespace {

// Keys an observing platform grabs while the popup is open: they cannot be undone.
bool GrabbedWhilePopupOpen(std::uint8_t virtual_key) {
    // The range check takes Left to Down as one run of codes, covering all four arrow keys.
    return virtual_key == kVkEscape || virtual_key == kVkReturn || virtual_key == kVkTab ||
           (virtual_key >= kVkLeft && virtual_key <= kVkDown);
}

}  // namespace

Simulator::Simulator(std::filesystem::path data_folder, ManualClock& clock, bool observe_only)
    : clock_(clock), observe_only_(observe_only), desktop_(clock), files_(MakeDurableFiles()) {
    // In observe-only mode the engine injects through the adapter; otherwise through
    // FieldInjector, straight into the field.
    KeyInjector& engine_injector = observe_only ? adapter_.EngineInjector() : field_injector_;
    core_ = std::make_unique<ProgramCore>(
        DesktopPorts{desktop_, engine_injector, desktop_, layout_, fingers_, desktop_, desktop_,
                     desktop_, desktop_, desktop_, nullptr, *files_, clock_, locale_},
        std::move(data_folder));
    engine_ = &core_->Engine();
    decoder_ = std::make_unique<KeyDecoder>(core_->KeyMap());
    adapter_.SetHandler([this](const DecodedKeystroke& keystroke) { engine_->HookKey(keystroke); });
    adapter_.UseTyper(core_->Typer());
    // The engine consumes a key through the desktop hook; consumed_ tells Physical not to deliver
    // that key, and the adapter is told as well.
    desktop_.consume = [this] {
        consumed_ = true;
        adapter_.Consume();
    };
}

Simulator::~Simulator() = default;

// Entries are listed only while a completion is showing; otherwise the list is empty whatever the
// popup holds.
std::vector<std::u16string> Simulator::PopupEntries() const {
    std::vector<std::u16string> entries;
    const TPopupForm& popup = core_->Popup();
    if (engine_->CompletionShowing) {
        for (int index = 0; index < popup.Count(); ++index) {
            entries.push_back(popup.Item(index));
        }
    }
    return entries;
}

void Simulator::Run(const std::vector<ScriptStep>& steps) {
    if (!started_) {
        // As at start-up: the hook starts, then the watch looks at the foreground program.
        started_ = true;
        // No pause between our keystrokes: the script's own waits are the only time that
        // passes.
        core_->Options().MinDelay = 0;
        // Zero delays keep the engine's typing from adding pauses.
        core_->Options().MaxDelay = 0;
        desktop_.Start_KeyHook();
        // The watch runs after the hook starts so the engine learns the first program before any
        // key.
        engine_->WatchTick();
    }
    for (const ScriptStep& step : steps) {
        switch (step.kind) {
            case ScriptStep::Kind::Character:
                TypeCharacter(step.character);
                break;
            case ScriptStep::Kind::Key:
                PressAndRelease(
                    step.virtual_key,
                    layout_.MapVirtualKey(step.virtual_key, KeyTranslator::kVirtualKeyToScanCode));
                break;
            case ScriptStep::Kind::Wait:
                // A wait only advances the clock; no keys or events happen during it.
                clock_.Advance(step.milliseconds);
                break;
            case ScriptStep::Kind::App:
                desktop_.SwitchTo(step.text);
                // The watch runs right after the switch, so the next key is handled for the new
                // program.
                engine_->WatchTick();
                break;
        }
    }
}

void Simulator::TypeCharacter(char16_t character) {
    // A line break is typed as Enter, and "\r" is dropped, so "\r\n" gives a single Enter.
    if (character == u'\n') {
        PressAndRelease(kVkReturn,
                        layout_.MapVirtualKey(kVkReturn, KeyTranslator::kVirtualKeyToScanCode));
        return;
    }
    if (character == u'\r') {
        return;
    }
    const auto key = core_->KeyMap().FindKeyOfChar(character);
    if (!key) {
        // Not on the layout: typed as an on-screen keyboard types it, as Unicode input.
        PressAndRelease(kVkPacket, character);
        return;
    }
    const std::uint32_t scan_code = core_->KeyMap().Slot(key->code)->ScanCode();
    // Shift is pressed around the key only when the character needs it and Shift is not already
    // held.
    if (key->needs_shift && !fingers_down_.shift) {
        Physical(kVkLeftShift,
                 layout_.MapVirtualKey(kVkLeftShift, KeyTranslator::kVirtualKeyToScanCode), false);
        PressAndRelease(static_cast<std::uint8_t>(key->code), scan_code);
        Physical(kVkLeftShift,
                 layout_.MapVirtualKey(kVkLeftShift, KeyTranslator::kVirtualKeyToScanCode), true);
    } else {
        PressAndRelease(static_cast<std::uint8_t>(key->code), scan_code);
    }
}

void Simulator::PressAndRelease(std::uint8_t virtual_key, std::uint32_t scan_code) {
    Physical(virtual_key, scan_code, false);
    Physical(virtual_key, scan_code, true);
}

// The system state comes from state_, with shift reported as the left Shift.
ModifierKeys Simulator::KeyboardState() const {
    ModifierKeys held;
    held.shift = state_.shift;
    held.left_shift = state_.shift;
    held.control = state_.control;
    held.alt = state_.alt;
    return held;
}

// Built from fingers_down_, so it names only keys the script holds, always as their left-hand
// keys.
std::vector<std::uint8_t> Simulator::Fingers::HeldModifiers() {
    std::vector<std::uint8_t> held;
    if (simulator_.fingers_down_.shift) {
        held.push_back(kVkLeftShift);
    }
    if (simulator_.fingers_down_.control) {
        held.push_back(kVkLeftControl);
    }
    if (simulator_.fingers_down_.alt) {
        held.push_back(kVkLeftMenu);
    }
    return held;
}

DecodedKeystroke Simulator::Decode(const Keystroke& keystroke) {
    TKbDllHookStruct record;
    record.vkCode = keystroke.virtual_key;
    record.scanCode = keystroke.scan_code;
    // The time is the monotonic clock in milliseconds, cut to 32 bits.
    record.time = static_cast<std::uint32_t>(clock_.MonotonicMilliseconds());
    return decoder_->Decode(record, keystroke.key_up ? kKeyUpMessage : kKeyDownMessage, false,
                            KeyboardState());
}

void Simulator::Physical(std::uint8_t virtual_key, std::uint32_t scan_code, bool key_up) {
    // A physical modifier changes both records together.
    switch (GenericModifier(virtual_key)) {
        case kVkShift:
            fingers_down_.shift = state_.shift = !key_up;
            break;
        case kVkControl:
            fingers_down_.control = state_.control = !key_up;
            break;
        case kVkMenu:
            fingers_down_.alt = state_.alt = !key_up;
            break;
        default:
            break;
    }
    const Keystroke keystroke{virtual_key, scan_code, key_up};
    // Without a running hook nothing is decoded; a key-down is delivered straight to the field and
    // a key-up is dropped.
    if (!desktop_.HookRunning()) {
        if (!key_up) {
            Deliver(virtual_key, scan_code);
        }
        return;
    }
    if (observe_only_) {
        // A grabbed key is not delivered, and the adapter is told it was not.
        const bool grabbed = engine_->CompletionShowing && GrabbedWhilePopupOpen(virtual_key);
        if (!grabbed && !key_up) {
            Deliver(virtual_key, scan_code);
        }
        Observed(keystroke, !grabbed);
        // Keys that handling this keystroke sent come back to the observer after it.
        FeedEchoes();
        return;
    }
    // consumed_ is reset before each key because the consume callback only ever sets it.
    consumed_ = false;
    engine_->HookKey(Decode(keystroke));
    if (!consumed_ && !key_up) {
        Deliver(virtual_key, scan_code);
    }
}

void Simulator::Observed(const Keystroke& keystroke, bool delivered) {
    // A keystroke matching one this simulator sent is taken from the matcher and not observed as
    // typing.
    if (echo_matcher_.TakeEcho(keystroke.virtual_key, keystroke.key_up)) {
        return;  // one of our own keystrokes
    }
    const DecodedKeystroke decoded = Decode(keystroke);
    if (!decoded.key_states) {
        // A dead key waiting for its base key: the engine only notes the modifiers.
        engine_->NoteModifiers(decoded);
    }
    adapter_.Observe(decoded, delivered);
}

// Our own keystrokes come back to an observing hook, which must recognise them.
void Simulator::FeedEchoes() {
    while (!echoes_.empty()) {
        // Observing an echo can send more keys, which append to echoes_, so the batch is moved out
        // first and the loop repeats until none are left.
        const std::vector<Keystroke> pending = std::move(echoes_);
        echoes_.clear();
        for (const Keystroke& echo : pending) {
            Observed(echo, true);
        }
    }
}

// The application decodes the key with the system's keyboard state.
void Simulator::Deliver(std::uint8_t virtual_key, std::uint32_t scan_code) {
    // For kVkPacket the scan code carries the UTF-16 unit itself.
    if (virtual_key == kVkPacket) {
        desktop_.field.ReceiveUnit(static_cast<char16_t>(scan_code));
        return;
    }
    bool dead_key = false;
    // The character is looked up with the shift column of state_, so modifiers sent by the engine
    // count as well as held ones.
    const char16_t character = core_->KeyMap().ToUnicode(
        virtual_key, scan_code, KeyDecoder::ShiftStateColumn(KeyboardState()), 0, dead_key);
    desktop_.field.ReceiveKey(virtual_key, character, state_.control, desktop_.clipboard);
}

void Simulator::FieldInjector::SendKey(std::uint8_t virtual_key, std::uint8_t scan_code,
                                       bool key_up) {
    Simulator& simulator = simulator_;
    // In observe-only mode every sent keystroke is queued as an echo and registered with the
    // matcher before it takes effect.
    if (simulator.observe_only_) {
        simulator.echoes_.push_back({virtual_key, scan_code, key_up});
        simulator.echo_matcher_.Sent(virtual_key, key_up);
    }
    // A sent modifier changes only state_, not fingers_down_, and is not delivered to the field.
    switch (GenericModifier(virtual_key)) {
        case kVkShift:
            simulator.state_.shift = !key_up;
            return;
        case kVkControl:
            simulator.state_.control = !key_up;
            return;
        case kVkMenu:
            simulator.state_.alt = !key_up;
            return;
        default:
            break;
    }
    if (key_up) {
        return;
    }
    // A key synthesised with scan code 0 takes the layout's own.
    const std::uint32_t scan =
        scan_code != 0
            ? scan_code
            : simulator.layout_.MapVirtualKey(virtual_key, KeyTranslator::kVirtualKeyToScanCode);
    simulator.Deliver(virtual_key, scan);
}

void Simulator::FieldInjector::SendUnicode(char16_t unit, bool key_up) {
    if (simulator_.observe_only_) {
        simulator_.echoes_.push_back({kVkPacket, unit, key_up});
        simulator_.echo_matcher_.Sent(kVkPacket, key_up);
    }
    // The unit reaches the field on key-down; key-up only produces its echo.
    if (!key_up) {
        simulator_.desktop_.field.ReceiveUnit(unit);
    }
}

}  // namespace vorlin::simulation
