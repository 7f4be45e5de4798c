// Opening, filling and closing the completion popup, and the application watch.
#include "engine/expansion_engine.h"
#include "engine/popup_form.h"
#include "engine/sound_thing.h"

namespace vorlin {

namespace {

// The popup stands this far below the caret, clear of the line being typed.
constexpr int kBelowCaret = 16;
// A list longer than a screen's height helps nobody, and filling one with thousands of
// entries (a short beginning among 100,000 completions) would hold up the keystroke.
constexpr int kMostPopupEntries = 100;

}  // namespace

void ExpansionEngine::ShowCompletions(const CompletionKeyList& found) {
    ++popup_showings_;
    WatchEnabled = false;  // the watch would close the popup half way
    ScreenPoint position = last_popup_position_;
    if (const auto caret = parts_.caret.CaretPosition(activeWinHandle)) {
        position = *caret;
    } else if (const auto focus = parts_.caret.FocusRect(activeWinHandle)) {
        position = {focus->left, focus->top};
    }
    last_popup_position_ = position;

    parts_.popup.Clear();
    CompletionKeys = {};
    for (const TCompletionKey entry : found) {
        if (parts_.popup.Count() == kMostPopupEntries) {
            break;
        }
        const TItem* item = entry.Kind == ikReplacement  ? parts_.registry.GetReplacement(entry.Key)
                            : entry.Kind == ikCompletion ? parts_.registry.GetCompletion(entry.Key)
                                                         : nullptr;
        if (item != nullptr && item->pStatus == isActive) {
            CompletionKeys |= item->pTrigger;
            parts_.popup.Add(item->pName, item->pEraseInput);
        }
    }
    if (parts_.popup.Count() == 0) {
        parts_.popup.Close();
        CompletionShowing = false;
    } else {
        if (CompletionKeys.Empty()) {
            CompletionKeys.Include(9);
        }
        CompletionSelection = 0;
        parts_.popup.Open(position.x, position.y + kBelowCaret);
        if (parts_.options.BeepOnPopup) {
            Sound(tstPopup);
        }
    }
    parts_.foreground.Activate(activeWinHandle);
    WatchEnabled = true;
}

void ExpansionEngine::HideCompletions() {
    parts_.popup.Close();
    parts_.foreground.Activate(activeWinHandle);
    CompletionShowing = false;
}

void ExpansionEngine::WatchTick() {
    if (!WatchEnabled) {
        return;
    }
    const ForegroundProgram::WindowId window = parts_.foreground.ForegroundWindow();
    if (window == activeWinHandle) {
        return;
    }
    activeWinHandle = window;
    if (CompletionShowing) {
        HideCompletions();
    }
    try {
        const TApplicationAction action =
            parts_.registry.CheckApp(parts_.foreground.ProgramPath(window));
        if (action == aaBlock) {
            parts_.hook.Stop_KeyHook();
            parts_.hook.UpdateHook();
            Monitoring = aaBlock;
        } else {
            parts_.hook.Start_KeyHook();
            parts_.hook.UpdateHook();
            EmptyBuffer();
            CumulativeString.clear();
            Monitoring = action;
        }
    } catch (const std::exception&) {
        // The same window is not looked at again; the next change tries anew.
    }
}

}  // namespace vorlin
