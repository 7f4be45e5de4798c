#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/calculator.h"
#include "keyboard/key_states.h"
#include "persist/options.h"
#include "persist/stats.h"
#include "platform/ports.h"
#include "store/list_handler.h"
#include "store/suffix_patterns.h"
#include "text/token.h"

namespace vorlin {

class KeyTyper;
struct DecodedKeystroke;
class TPopupForm;
class TSoundThing;

// What the engine works with: the data, the helpers and the desktop's ports. The engine
// owns none of them.
struct EngineParts {
    TListHandler& registry;
    TToken& token;
    TStats& stats;
    TOptions& options;
    TCalculator& calculator;
    TPopupForm& popup;
    TSoundThing* sound;  // optional: nothing sounds without it
    KeyTyper& typer;
    KeyInjector& injector;  // for the Ctrl+V of compatibility mode
    KeyboardHook& hook;
    Clipboard& clipboard;
    Launcher& launcher;
    ForegroundProgram& foreground;
    CaretLocator& caret;
    EventPump& pump;
    const Clock& clock;
    const LocaleSettings& locale;
};

// The keystroke engine: follows the word being typed in the foreground application, works
// the completion popup's keys, and fires the items the typed text triggers. Every hooked
// keystroke goes through HookKey on the main thread; the engine tells the hook to swallow a
// keystroke through KeyboardHook::Consume_KeyHook.
class ExpansionEngine {
  public:
    static constexpr int kBufferLimit = 256;  // CurrentIndex and HighIndex stay within 1..256
    static constexpr std::uint8_t kNoSpecialFunction = 99;
    // The longest phrase that is learnt, the longest a typed word can be. The phrase end
    // codes and indexes the whole phrase, which must not cost more the more was typed
    // without a sentence end; what goes beyond is not kept.
    static constexpr std::size_t kLongestPhrase = kBufferLimit - 1;

    explicit ExpansionEngine(const EngineParts& parts);

    // The hook bridge's OnKey: one call per key press and per key release.
    void HookKey(const TKeyStates& key);
    // A decoded keystroke: notes its modifiers, then handles its key states when there are
    // any (a dead key waiting for its base key has none).
    void HookKey(const DecodedKeystroke& keystroke);
    // Only notes a decoded keystroke's modifiers in WinDown and ShiftDown, for a hook that
    // decides afterwards whether the engine sees the key.
    void NoteModifiers(const DecodedKeystroke& keystroke);
    // A key press that reached the character step; true when it must be swallowed.
    bool ProcessCharacter(char16_t key_char, const TKeyStates& key);
    // Types popup entry `index` from where the user stopped; `accepting_key` is the virtual
    // key that accepted it (Space adds a blank unless the entry erases its trigger).
    void AcceptCompletion(int index, std::uint32_t accepting_key);
    // Evaluates the typed word against the items; true when the current key is swallowed.
    bool CheckTyping(bool at_trigger);
    // Expands the tokens of a replacement text and delivers it (typed, or pasted in
    // compatibility mode); returns the expanded text.
    std::u16string DeliverText(std::u16string_view text);

    // Fills, places and opens the popup from a list of item keys.
    void ShowCompletions(const CompletionKeyList& found);
    void HideCompletions();

    // The application watch, every 200 ms while enabled.
    void WatchTick();

    // The typed-word buffer: the word is the first HighIndex - 1 characters.
    std::u16string_view Word() const;
    void EmptyBuffer();

    // Engine state, shared with the shell (monitoring on and off) and read by tests.
    TApplicationAction Monitoring = aaAllow;
    TApplicationAction PrevMonitoring = aaAllow;
    bool GlobalMonitor = true;
    std::u16string CurrentString;
    int CurrentIndex = 1;
    int HighIndex = 1;
    std::u16string CumulativeString;
    std::u16string TriggerString;
    char16_t CurrentTrigger = 0;
    bool CompletionShowing = false;
    int CompletionSelection = 0;
    TTriggerSet CompletionKeys;
    std::array<TItemKind, 6> CheckOrder = {ikReplacement, ikCompletion, ikRun,
                                           ikCalculator,  ikFind,       ikFastReplace};
    std::uint8_t SpecialFunctionActive = kNoSpecialFunction;
    TItem* SpecialItem = nullptr;
    bool SomethingHappened = false;
    ForegroundProgram::WindowId activeWinHandle = 0;
    bool WinDown = false;
    bool ShiftDown = false;
    bool WatchEnabled = true;  // the application watch's timer

  private:
    // One evaluation's local state.
    struct Evaluation {
        bool result = false;
        std::u16string word;
        std::int64_t key = 0;
        std::optional<CompletionKeyList> found;
    };

    bool PopupKey(const TKeyStates& key, bool& consumed);
    void InsertCharacter(char16_t character);
    bool EndWord(char16_t trigger);
    void FollowShortenedWord();
    bool DoubleTap(const TKeyStates& key);
    bool PunctuationEndsWord() const;

    void TryReplacement(Evaluation& evaluation, bool at_trigger);
    void TryCompletion(Evaluation& evaluation, bool at_trigger);
    void TryRun(Evaluation& evaluation, bool at_trigger);
    void TrySpecial(Evaluation& evaluation, bool at_trigger, TItemKind kind);
    void TryFastReplace(Evaluation& evaluation);
    void FinishCalculator();
    void FinishFind(Evaluation& evaluation);
    void LearnWord(const Evaluation& evaluation);
    void AddToPhrase(std::u16string_view text);
    void LearnPhrase();
    void AddCandidate(std::int64_t key, std::u16string name);
    void UseItem(TItem& item);
    void Sound(int sound_type);
    void RefreshFastPatterns();

    EngineParts parts_;
    // How often the popup was filled, so that a key can tell whether it opened it.
    std::uint64_t popup_showings_ = 0;
    // The key whose press just opened the popup; its release leaves the popup alone.
    std::uint32_t popup_opening_key_ = 0;
    // Where the popup stood last, for when neither caret nor focus can be found.
    ScreenPoint last_popup_position_;
    // A find's results, kept while the popup is filled from them.
    std::vector<std::int64_t> find_results_;
    // Double taps of Shift, Ctrl and Alt: the modifier pressed and released last, when.
    std::uint32_t tapped_modifier_ = 0;
    std::int64_t tap_time_ = 0;
    bool tap_released_ = false;
    // The pattern triggers up to the last one that names a fast replacement, cached per
    // registry generation: only those can make a suffix fire.
    std::uint64_t fast_pattern_generation_ = ~std::uint64_t{0};
    std::size_t fast_pattern_limit_ = 0;
    SuffixPatternMatcher fast_patterns_;
};

}  // namespace vorlin
