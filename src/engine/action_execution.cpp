// The evaluation of the typed word: the actions of the items, delivery of replacement
// texts, and the learning of words and phrases.
#include <algorithm>

#include "calc/result_format.h"
#include "engine/expansion_engine.h"
#include "engine/popup_form.h"
#include "engine/sound_thing.h"
#include "keyboard/key_typer.h"
#include "store/keys.h"
#include "text/ascii.h"
#include "text/words.h"

namespace vorlin {

namespace {

constexpr int kLongestFastReplaceSuffix = 32;
constexpr int kCompatibilityPasteDelay = 250;
constexpr std::uint8_t kLetterV = 0x56;

// The ending key counts when its code is in the item's trigger set.
bool AcceptsTrigger(const TItem& item, char16_t trigger) {
    return trigger < 256 && item.pTrigger.Contains(trigger);
}

// A blocked item does not fire; neither does one on its way out of the registry.
bool Fires(const TItem* item, TItemKind kind) {
    return item != nullptr && item->pKind == kind && item->pStatus == isActive;
}

}  // namespace

void ExpansionEngine::UseItem(TItem& item) {
    if (item.pCount < 2147483647) {
        ++item.pCount;
    }
    item.pTimeStamp = parts_.clock.Now();
}

void ExpansionEngine::Sound(int sound_type) {
    if (parts_.sound != nullptr) {
        parts_.sound->MakeSound(static_cast<TSoundType>(sound_type));
    }
}

// For fast replacements only the pattern triggers up to the last one naming a fast
// replacement can decide, so the others are not run on every keystroke. Worked out again
// whenever the patterns or the replacements changed.
void ExpansionEngine::RefreshFastPatterns() {
    if (fast_pattern_generation_ == parts_.registry.Generation()) {
        return;
    }
    const PatternList& patterns = parts_.registry.GetRegExList();
    fast_pattern_generation_ = parts_.registry.Generation();
    fast_pattern_limit_ = 0;
    for (std::size_t index = 0; index < patterns.Size(); ++index) {
        const TItem* item = parts_.registry.IsReplacement(patterns.Entries()[index].text);
        if (item != nullptr && item->pKind == ikFastReplace) {
            fast_pattern_limit_ = index + 1;
        }
    }
    fast_patterns_.Reset(patterns, fast_pattern_limit_);
}

std::u16string ExpansionEngine::DeliverText(std::u16string_view text) {
    std::u16string expanded = parts_.token.ReplaceTokens(text, parts_.registry);
    if (PrevMonitoring == aaCompatibility) {
        parts_.clipboard.WriteClipboardText(expanded);
        parts_.pump.Sleep(kCompatibilityPasteDelay);
        parts_.injector.SendKey(kVkControl, 0, false);
        parts_.injector.SendKey(kLetterV, 0, false);
        parts_.injector.SendKey(kLetterV, 0, true);
        parts_.injector.SendKey(kVkControl, 0, true);
        // An application may fetch the clipboard only after it has handled Ctrl+V (on X11
        // it asks us for it, and handles keys while it waits): what we type next waits as
        // long again, so it cannot overtake the text.
        parts_.pump.Sleep(kCompatibilityPasteDelay);
    } else {
        parts_.typer.TypeText(expanded);
    }
    return expanded;
}

bool ExpansionEngine::CheckTyping(bool at_trigger) {
    Evaluation evaluation;
    PrevMonitoring = Monitoring;
    Monitoring = aaBlock;
    SomethingHappened = false;

    TriggerString = std::u16string(Word());
    if (at_trigger) {
        AddToPhrase(TriggerString);
        // A double tap ends a word without a character of its own; a blank keeps the words
        // of a phrase apart.
        const char16_t ending =
            CurrentTrigger >= 16 && CurrentTrigger <= 18 ? u' ' : CurrentTrigger;
        AddToPhrase(std::u16string_view(&ending, 1));
    }
    TriggerString = Simplify(TriggerString);
    evaluation.word = TriggerString;
    evaluation.key = TextKey(TriggerString);

    if (SpecialFunctionActive == ikCalculator) {
        if (at_trigger) {
            FinishCalculator();
            SpecialFunctionActive = kNoSpecialFunction;
            evaluation.result = true;
        }
        Monitoring = PrevMonitoring;
        return evaluation.result;
    }
    if (SpecialFunctionActive == ikFind) {
        if (at_trigger) {
            FinishFind(evaluation);
            SpecialFunctionActive = kNoSpecialFunction;
        }
        Monitoring = PrevMonitoring;
        if (CompletionShowing) {
            TriggerString.clear();
            if (evaluation.found) {
                ShowCompletions(*evaluation.found);
            }
            find_results_.clear();
            return evaluation.result;
        }
    }

    for (const TItemKind kind : CheckOrder) {
        if (SomethingHappened) {
            break;
        }
        switch (kind) {
            case ikReplacement:
                TryReplacement(evaluation, at_trigger);
                break;
            case ikCompletion:
                TryCompletion(evaluation, at_trigger);
                break;
            case ikRun:
                TryRun(evaluation, at_trigger);
                break;
            case ikCalculator:
            case ikFind:
                TrySpecial(evaluation, at_trigger, kind);
                break;
            case ikFastReplace:
                TryFastReplace(evaluation);
                break;
            default:
                break;
        }
    }

    if (at_trigger && !SomethingHappened) {
        LearnWord(evaluation);
        EmptyBuffer();
    }
    if (CurrentTrigger == u'\t' || CurrentTrigger == u'\r' || CurrentTrigger == u'.' ||
        CurrentTrigger == u'?') {
        LearnPhrase();
        CumulativeString.clear();
    }
    Monitoring = PrevMonitoring;
    if (CompletionShowing && evaluation.found) {
        ShowCompletions(*evaluation.found);
    }
    return evaluation.result;
}

void ExpansionEngine::TryReplacement(Evaluation& evaluation, bool at_trigger) {
    if (!at_trigger) {
        return;
    }
    TItem* item = parts_.registry.IsReplacement(TriggerString);
    if (item == nullptr) {
        item = parts_.registry.IsRegEx(TriggerString);
    }
    if (!Fires(item, ikReplacement) || !AcceptsTrigger(*item, CurrentTrigger)) {
        return;
    }
    UseItem(*item);
    if (PrevMonitoring != aaCompatibility) {
        parts_.typer.BackSpace(static_cast<int>(TriggerString.size()));
    }
    const std::u16string text = DeliverText(item->pReplacement);
    parts_.stats.Update(0, static_cast<std::int32_t>(text.size()), 1);
    parts_.stats.UpdateLeastMostLast(item->pCount);
    if (item->pEraseInput) {
        evaluation.result = true;
    }
    if (item->pCursorPos >= 0) {
        int back = LengthOf(text) - item->pCursorPos;
        const bool key_types = CurrentTrigger == u' ' || CurrentTrigger == u'\t' ||
                               CurrentTrigger == u'\r' || CurrentTrigger == u'.';
        if (!item->pEraseInput && key_types) {
            // The ending key would land wherever the caret stands once we have moved it;
            // it belongs after the replacement, so it is typed there and swallowed.
            parts_.typer.TypeText(std::u16string(1, CurrentTrigger));
            evaluation.result = true;
            ++back;
        }
        parts_.typer.CursorLeft(back);
    }
    if (parts_.options.BeepOnReplace) {
        Sound(tstReplace);
    }
    SomethingHappened = true;
    EmptyBuffer();
}

void ExpansionEngine::TryCompletion(Evaluation& evaluation, bool at_trigger) {
    if (at_trigger ||
        static_cast<int>(TriggerString.size()) < parts_.options.CompletionMinimumTyping) {
        return;
    }
    evaluation.found = parts_.registry.IsSearch(evaluation.key);
    if (evaluation.found) {
        SomethingHappened = true;
        CompletionShowing = true;
        parts_.popup.SetFuzzy(false);
        return;
    }
    if (parts_.options.FuzzyMatching >= 1 && !isNotWord(TriggerString)) {
        evaluation.found = parts_.registry.IsFuzzySearch(TriggerString);
        if (evaluation.found) {
            SomethingHappened = true;
            CompletionShowing = true;
            parts_.popup.SetFuzzy(true);
            return;
        }
    }
    if (CompletionShowing) {
        HideCompletions();
    }
}

void ExpansionEngine::TryRun(Evaluation& evaluation, bool at_trigger) {
    if (!at_trigger || CompletionShowing) {
        return;
    }
    TItem* item = parts_.registry.IsRun(TriggerString);
    if (!Fires(item, ikRun) || !AcceptsTrigger(*item, CurrentTrigger)) {
        return;
    }
    UseItem(*item);
    parts_.typer.BackSpace(static_cast<int>(TriggerString.size()));
    if (item->pEraseInput) {
        evaluation.result = true;
    }
    // A failed launch is not reported; the typed trigger is gone either way.
    parts_.launcher.Open(item->pRun, item->pRunParameters);
}

void ExpansionEngine::TrySpecial(Evaluation& evaluation, bool at_trigger, TItemKind kind) {
    if (!at_trigger || CompletionShowing) {
        return;
    }
    TItem* item = parts_.registry.IsSpecial(TriggerString);
    if (!Fires(item, kind)) {
        return;
    }
    CumulativeString.clear();
    UseItem(*item);
    SomethingHappened = true;
    SpecialFunctionActive = kind;
    SpecialItem = item;
    // Exactly one character stands between the trigger and the expression or search text,
    // whatever key activated the item: the finishing erase counts one. A Space (or, for a
    // find, a full stop) reaches the application itself; any other key is swallowed and a
    // blank typed in its place.
    const bool key_stays = kind == ikFind && (CurrentTrigger == u' ' || CurrentTrigger == u'.');
    if (!key_stays) {
        parts_.typer.TypeText(u" ");
        evaluation.result = true;
    }
}

void ExpansionEngine::TryFastReplace(Evaluation& evaluation) {
    if (CompletionShowing) {
        return;
    }
    RefreshFastPatterns();
    const int longest = std::min(kLongestFastReplaceSuffix, static_cast<int>(TriggerString.size()));
    const std::u16string_view word(TriggerString);
    bool patterns_know_word = false;
    for (int length = 2; length <= longest; ++length) {
        const std::u16string_view suffix =
            word.substr(word.size() - static_cast<std::size_t>(length));
        TItem* item = parts_.registry.IsReplacement(suffix);
        if (item == nullptr && fast_pattern_limit_ > 0) {
            // The item of the first pattern trigger that matches the suffix.
            if (!patterns_know_word) {
                fast_patterns_.SetWord(
                    word.substr(word.size() - static_cast<std::size_t>(longest)));
                patterns_know_word = true;
            }
            if (const auto index = fast_patterns_.FirstMatch(static_cast<std::size_t>(length))) {
                item = parts_.registry.IsReplacement(
                    parts_.registry.GetRegExList().Entries()[*index].text);
            }
        }
        if (!Fires(item, ikFastReplace)) {
            continue;
        }
        UseItem(*item);
        if (PrevMonitoring != aaCompatibility) {
            // The suffix's last character is the key being processed, not yet delivered.
            parts_.typer.BackSpace(length - 1);
        }
        const std::u16string text = DeliverText(item->pReplacement);
        parts_.stats.Update(0, static_cast<std::int32_t>(text.size()), 1);
        parts_.stats.UpdateLeastMostLast(item->pCount);
        evaluation.result = true;
        if (item->pCursorPos >= 0) {
            parts_.typer.CursorLeft(LengthOf(text) - item->pCursorPos);
        }
        if (parts_.options.BeepOnReplace) {
            Sound(tstReplace);
        }
        SomethingHappened = true;
        EmptyBuffer();
        return;
    }
}

void ExpansionEngine::FinishCalculator() {
    // A bad expression leaves the screen as typed; the ending key is still swallowed.
    try {
        parts_.calculator.FExpression = CumulativeString;
        const double value = parts_.calculator.Evaluate();
        const std::u16string text = FormatCalculatorResult(value, parts_.locale.decimal_separator);
        parts_.typer.CursorRight(HighIndex - CurrentIndex);
        parts_.typer.BackSpace(static_cast<int>(CumulativeString.size()));
        if (SpecialItem != nullptr) {
            parts_.typer.BackSpace(static_cast<int>(SpecialItem->pMnemonic.size()));
        }
        parts_.typer.TypeText(text);
        parts_.stats.Update(0, static_cast<std::int32_t>(text.size()), 1);
        if (parts_.options.BeepOnReplace) {
            Sound(tstReplace);
        }
    } catch (const std::exception&) {
    }
}

void ExpansionEngine::FinishFind(Evaluation& evaluation) {
    parts_.typer.CursorRight(HighIndex - CurrentIndex);
    parts_.typer.BackSpace(static_cast<int>(CumulativeString.size()));
    const int mnemonic_length =
        SpecialItem != nullptr ? static_cast<int>(SpecialItem->pMnemonic.size()) : 0;
    parts_.typer.BackSpace(mnemonic_length);
    parts_.stats.Update(0, static_cast<std::int32_t>(CumulativeString.size()), 1);
    parts_.stats.Update(0, mnemonic_length, 1);
    find_results_ = parts_.registry.SearchTheLot(AsciiLowerCase(TriggerString));
    evaluation.found = CompletionKeyList(find_results_, ikReplacement);
    parts_.popup.SetFuzzy(false);
    CompletionShowing = true;
}

void ExpansionEngine::LearnWord(const Evaluation& evaluation) {
    if (static_cast<int>(TriggerString.size()) < parts_.options.CompletionMinimumWordLength ||
        IsPassword(TriggerString) || parts_.registry.IsCompletion(TriggerString) != nullptr) {
        return;
    }
    AddCandidate(evaluation.key, evaluation.word);
}

void ExpansionEngine::AddToPhrase(std::u16string_view text) {
    CumulativeString += text;
    // A pending calculator or find needs its whole text; a phrase beyond the longest that is
    // learnt keeps one character more, to tell so.
    if (SpecialFunctionActive == kNoSpecialFunction && CumulativeString.size() > kLongestPhrase) {
        CumulativeString.resize(kLongestPhrase + 1);
    }
}

void ExpansionEngine::LearnPhrase() {
    if (static_cast<int>(CumulativeString.size()) < parts_.options.MinimumPhraseLength ||
        CumulativeString.size() > kLongestPhrase || !HasBlank(CumulativeString)) {
        return;
    }
    // A phrase that holds a password would keep it in the data file for good.
    std::size_t start = 0;
    while (start < CumulativeString.size()) {
        std::size_t end = start;
        while (end < CumulativeString.size() && CumulativeString[end] > u' ') {
            ++end;
        }
        if (end > start &&
            IsPassword(std::u16string_view(CumulativeString).substr(start, end - start))) {
            return;
        }
        start = end + 1;
    }
    AddCandidate(TextKey(CumulativeString), CleanUp(CumulativeString));
}

// Counts one more use of a learnt word or phrase; often enough, it becomes a completion.
void ExpansionEngine::AddCandidate(std::int64_t key, std::u16string name) {
    auto candidate = std::make_unique<TItem>(parts_.clock.Now());
    candidate->pKey = key;
    candidate->pName = std::move(name);
    candidate->pCount = 1;
    candidate->pKind = ikCandidate;
    parts_.registry.AddCandidate(std::move(candidate));
    parts_.registry.CheckOneCandidate(key);
}

}  // namespace vorlin
