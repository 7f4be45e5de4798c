// Following the typed word key by key, and the keys that work the completion popup.
#include <algorithm>

#include "engine/expansion_engine.h"
#include "engine/popup_form.h"
#include "engine/sound_thing.h"
#include "keyboard/key_decoder.h"
#include "keyboard/key_typer.h"
#include "store/keys.h"
#include "text/ascii.h"
#include "text/words.h"

namespace vorlin {

namespace {

// The right arrow never moves the caret to the last position, though typing can.
constexpr int kRightArrowLimit = 255;
// Two presses of one modifier this close together, released between, are a double tap.
constexpr std::int64_t kDoubleTapMilliseconds = 400;
// Characters beyond this never become part of the word: keep the buffer bounded.
constexpr std::size_t kBufferCharacters = 512;

}  // namespace

ExpansionEngine::ExpansionEngine(const EngineParts& parts) : parts_(parts) {}

std::u16string_view ExpansionEngine::Word() const {
    const std::size_t length =
        std::min(CurrentString.size(), static_cast<std::size_t>(HighIndex - 1));
    return std::u16string_view(CurrentString).substr(0, length);
}

void ExpansionEngine::EmptyBuffer() {
    CurrentString.clear();
    CurrentIndex = 1;
    HighIndex = 1;
}

void ExpansionEngine::HookKey(const TKeyStates& key) {
    if (Monitoring == aaBlock || !GlobalMonitor) {
        return;
    }
    const std::uint32_t virtual_key = key.keyinfo.vkCode;
    parts_.stats.UpdateKeyBang(static_cast<int>(virtual_key));
    if (key.KeyDown && GenericModifier(virtual_key) == 0) {
        tapped_modifier_ = 0;  // any other key between two taps makes them no double tap
    }

    bool consumed = false;
    const bool popup_key = PopupKey(key, consumed);
    if (consumed) {
        parts_.hook.Consume_KeyHook();
    }
    if (!popup_key && virtual_key == kVkLeftWindows) {
        // The system's own shortcuts follow; watching starts again with the next program.
        parts_.hook.Stop_KeyHook();
        parts_.hook.UpdateHook();
        Monitoring = aaBlock;
    }
    if (!key.KeyDown) {
        parts_.stats.Update(1, 0, 0);
        DoubleTap(key);
        return;
    }
    if (popup_key || DoubleTap(key)) {
        return;
    }
    const std::uint64_t shown_before = popup_showings_;
    if (ProcessCharacter(key.KeyChar, key)) {
        parts_.hook.Consume_KeyHook();
    }
    // A key whose press opened the popup (the one that finishes a find) must not accept or
    // close it again with its own release.
    popup_opening_key_ = popup_showings_ != shown_before && CompletionShowing ? virtual_key : 0;
}

void ExpansionEngine::NoteModifiers(const DecodedKeystroke& keystroke) {
    if (keystroke.windows_key_seen) {
        WinDown = true;
    }
    ShiftDown = keystroke.shift_down;
}

void ExpansionEngine::HookKey(const DecodedKeystroke& keystroke) {
    NoteModifiers(keystroke);
    if (keystroke.key_states) {
        HookKey(*keystroke.key_states);
    }
}

// The popup's keys. Returns true when the key was dealt with here (consumed or passed on
// without reaching the character step); `consumed` tells which.
bool ExpansionEngine::PopupKey(const TKeyStates& key, bool& consumed) {
    const std::uint32_t virtual_key = key.keyinfo.vkCode;
    if (virtual_key == kVkUp || virtual_key == kVkDown) {
        CumulativeString.clear();
        CurrentIndex = 1;
        HighIndex = 1;
        if (!CompletionShowing) {
            return false;
        }
        if (!key.KeyDown) {
            if (parts_.popup.Count() == 1) {
                HideCompletions();
            } else {
                CompletionSelection = virtual_key == kVkUp ? std::max(0, CompletionSelection - 1)
                                                           : std::min(parts_.popup.Count() - 1,
                                                                      CompletionSelection + 1);
                parts_.popup.SetSelected(CompletionSelection);
                parts_.popup.Repaint();
            }
        }
        consumed = true;
        return true;
    }
    if (!CompletionShowing) {
        return false;
    }
    if (virtual_key == kVkTab || virtual_key == kVkReturn || virtual_key == kVkSpace) {
        if (key.ShiftDown && key.AltDown && key.CtrlDown && key.ExtendedKey) {
            return false;
        }
        if (!key.KeyDown && virtual_key == popup_opening_key_) {
            popup_opening_key_ = 0;
            return false;
        }
        const bool accepts = CompletionKeys.Contains(static_cast<int>(virtual_key));
        if (!key.KeyDown) {
            if (accepts) {
                AcceptCompletion(CompletionSelection, virtual_key);
            } else {
                HideCompletions();
                EmptyBuffer();
            }
        }
        if (accepts) {
            consumed = true;
            return true;
        }
        // A key that does not accept does its ordinary job on its way down.
        return !key.KeyDown;
    }
    if (virtual_key == kVkEscape) {
        if (!key.KeyDown) {
            HideCompletions();
        }
        consumed = true;
        return true;
    }
    if (virtual_key >= kVkNumpad0 && virtual_key <= kVkNumpad9) {
        const int entry = static_cast<int>(virtual_key - kVkNumpad0);
        if (entry < parts_.popup.Count()) {
            AcceptCompletion(entry, virtual_key);
        }
        consumed = true;
        return true;
    }
    return false;
}

// A double tap of Shift, Ctrl or Alt ends a word like Tab with its own trigger code. The
// modifier itself is never swallowed: it puts nothing on the screen.
bool ExpansionEngine::DoubleTap(const TKeyStates& key) {
    // The generic key's code (16, 17 or 18) is the trigger code of its double tap.
    const std::uint32_t code = GenericModifier(key.keyinfo.vkCode);
    const std::int64_t now = parts_.clock.MonotonicMilliseconds();
    if (!key.KeyDown) {
        if (code != 0 && code == tapped_modifier_) {
            tap_released_ = true;
        }
        return false;
    }
    if (code == 0) {
        return false;
    }
    if (code == tapped_modifier_ && !tap_released_) {
        return false;  // the key repeating while held
    }
    if (code == tapped_modifier_ && now - tap_time_ <= kDoubleTapMilliseconds) {
        tapped_modifier_ = 0;
        if (Monitoring != aaBlock) {
            EndWord(static_cast<char16_t>(code));
        }
        return true;
    }
    tapped_modifier_ = code;
    tap_time_ = now;
    tap_released_ = false;
    return false;
}

// Ends the word with `trigger`. The word the popup offered completions for is over, so a
// popup open before is closed; not one this evaluation opened (the results of a find it
// finishes). Tab and Return reach here only when they do not accept, and close the popup
// on their release.
bool ExpansionEngine::EndWord(char16_t trigger) {
    CurrentTrigger = trigger;
    const std::uint64_t shown_before = popup_showings_;
    const bool result = CheckTyping(true);
    CurrentIndex = 1;
    HighIndex = 1;
    if (trigger != u'\t' && trigger != u'\r' && CompletionShowing &&
        popup_showings_ == shown_before) {
        HideCompletions();
    }
    return result;
}

// The popup lists the completions of the word as it stood; after Backspace or Delete took
// a character out, what an accepting key types must follow the shorter word. The popup is
// filled anew for it, or closed when nothing applies any more.
void ExpansionEngine::FollowShortenedWord() {
    PrevMonitoring = Monitoring;
    Monitoring = aaBlock;
    Evaluation evaluation;
    TriggerString = Simplify(Word());
    evaluation.key = TextKey(TriggerString);
    if (static_cast<int>(TriggerString.size()) >= parts_.options.CompletionMinimumTyping) {
        TryCompletion(evaluation, false);
    } else {
        HideCompletions();
    }
    Monitoring = PrevMonitoring;
    if (CompletionShowing && evaluation.found) {
        ShowCompletions(*evaluation.found);
    }
}

// A full stop ends the word when an item triggered by it says so; otherwise it is an
// ordinary character (fast replacements such as "e.g." need it).
bool ExpansionEngine::PunctuationEndsWord() const {
    const std::u16string_view word = Word();
    if (word.empty()) {
        return false;
    }
    const auto holds_full_stop = [](const TItem* item) {
        return item != nullptr && item->pStatus == isActive && item->pTrigger.Contains(u'.');
    };
    TItem* replacement = parts_.registry.IsReplacement(word);
    if (replacement == nullptr) {
        replacement = parts_.registry.IsRegEx(word);
    }
    return (replacement != nullptr && replacement->pKind == ikReplacement &&
            holds_full_stop(replacement)) ||
           holds_full_stop(parts_.registry.IsRun(word)) ||
           holds_full_stop(parts_.registry.IsSpecial(word));
}

void ExpansionEngine::InsertCharacter(char16_t character) {
    const auto position = static_cast<std::size_t>(CurrentIndex - 1);
    CurrentString.insert(std::min(position, CurrentString.size()), 1, character);
    if (CurrentString.size() > kBufferCharacters) {
        CurrentString.resize(kBufferCharacters);
    }
    CurrentIndex = std::min(CurrentIndex + 1, kBufferLimit);
    HighIndex = std::min(HighIndex + 1, kBufferLimit);
}

bool ExpansionEngine::ProcessCharacter(char16_t key_char, const TKeyStates& key) {
    if (Monitoring == aaBlock) {
        return false;
    }
    CurrentTrigger = key_char;
    switch (key.keyinfo.vkCode) {
        case kVkEnd:
            CurrentIndex = HighIndex;
            break;
        case kVkHome:
            CurrentIndex = 1;
            break;
        case kVkLeft:
            CurrentIndex = std::max(1, CurrentIndex - 1);
            break;
        case kVkRight:
            CurrentIndex = std::min({CurrentIndex + 1, kRightArrowLimit, HighIndex});
            break;
        case kVkDelete:
            // The application deletes the character after the caret and keeps the caret.
            if (CurrentIndex < HighIndex) {
                const auto position = static_cast<std::size_t>(CurrentIndex - 1);
                if (position < CurrentString.size()) {
                    CurrentString.erase(position, 1);
                }
                --HighIndex;
                if (CompletionShowing) {
                    FollowShortenedWord();
                }
            }
            break;
        default:
            break;
    }
    switch (key_char) {
        case 8:
            if (CurrentIndex > 1) {
                --CurrentIndex;
                --HighIndex;
                const auto position = static_cast<std::size_t>(CurrentIndex - 1);
                if (position < CurrentString.size()) {
                    CurrentString.erase(position, 1);
                }
                if (CompletionShowing) {
                    FollowShortenedWord();
                }
            }
            return false;
        case 9:
        case 13:
        case 32:
            return EndWord(key_char);
        case 27:
            EmptyBuffer();
            return false;
        default:
            break;
    }
    if (key_char <= 7) {
        return false;
    }
    if (key_char == u'.' && PunctuationEndsWord()) {
        return EndWord(key_char);
    }
    InsertCharacter(key_char);
    return CheckTyping(false);
}

void ExpansionEngine::AcceptCompletion(int index, std::uint32_t accepting_key) {
    PrevMonitoring = Monitoring;
    Monitoring = aaBlock;
    const std::u16string entry = parts_.popup.Item(index);
    std::u16string remainder;
    const std::u16string typed_lower = AsciiLowerCase(TriggerString);
    const std::size_t found =
        typed_lower.empty() ? std::u16string::npos : FindAsciiLowered(entry, typed_lower);
    // Space adds its blank after the entry, unless the entry erases its trigger; Tab,
    // Return and the keypad digits add nothing.
    const std::u16string blank =
        accepting_key == kVkSpace && !parts_.popup.EraseTrigger(index) ? u" " : u"";
    if (parts_.popup.IsFuzzy() || (!typed_lower.empty() && found == std::u16string::npos)) {
        // A phonetic match, or one found by its initials: what was typed is not the entry's
        // beginning, so it is replaced as a whole.
        parts_.typer.BackSpace(static_cast<int>(TriggerString.size()));
        parts_.typer.TypeText(entry + blank);
    } else {
        const std::size_t start = typed_lower.empty() ? 0 : found + typed_lower.size();
        remainder = entry.substr(std::min(start, entry.size()));
        parts_.typer.TypeText(remainder + blank);
    }
    if (parts_.options.BeepOnReplace) {
        Sound(tstReplace);
    }
    HideCompletions();
    if (const TItem* completion = parts_.registry.UpdateCompletionUsage(TextKey(entry))) {
        parts_.stats.UpdateLeastMostLast(completion->pCount);
    }
    EmptyBuffer();
    AddToPhrase(entry);
    Monitoring = PrevMonitoring;
    parts_.stats.Update(0, static_cast<std::int32_t>(remainder.size()), 1);
}

}  // namespace vorlin
