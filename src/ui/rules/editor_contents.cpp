/*
 * Turns an item into what the editor shows and maps between list entries and item values. It does
 * this through the constant tables in the header: kActionKinds for Action, kTriggerEntries for
 * Triggered by, and kTokenEntries for Tokens. ContentsOf gathers an item's fields, and the helpers
 * here convert the kind, status, trigger set and cursor position into list indices and texts.
 * TriggersOfEntries is the inverse of the trigger checks, turning checked entries back into a set.
 */
#include "ui/rules/editor_contents.h"

#include "ui/rules/status_figures.h"

namespace vorlin {

int ActionEntryOfKind(TItemKind kind) {
    // A linear search, so the entry is the kind's position in kActionKinds: ikRun gives 2.
    for (std::size_t entry = 0; entry < kActionKinds.size(); ++entry) {
        if (kActionKinds[entry] == kind) {
            return static_cast<int>(entry);
        }
    }
    return -1;
}

int StatusEntryOf(TItemStatus status) {
    switch (status) {
        case isActive:
            return 0;
        case isBlocked:
            return 1;
        default:
            return -1;
    }
}

std::u16string TriggerListText(const TTriggerSet& triggers) {
    std::u16string text = u"[";
    for (const TriggerEntry& entry : kTriggerEntries) {
        if (triggers.Contains(entry.code)) {
            // A size above 1 means an entry already follows "[", so a comma is needed. An empty
            // set gives "[]".
            if (text.size() > 1) {
                text.push_back(u',');
            }
            text += entry.caption;
        }
    }
    text.push_back(u']');
    return text;
}

TTriggerSet TriggersOfEntries(const std::array<bool, kTriggerEntries.size()>& checked) {
    TTriggerSet triggers;
    for (std::size_t entry = 0; entry < kTriggerEntries.size(); ++entry) {
        if (checked[entry]) {
            triggers.Include(kTriggerEntries[entry].code);
        }
    }
    return triggers;
}

std::u16string CursorNote(int position) {
    if (position == -1) {
        return u"(last character)";
    }
    if (position == 0) {
        return u"(first character)";
    }
    return {};
}

KindPanel PanelOfEntry(int action_entry) {
    if (action_entry < 0 || action_entry >= static_cast<int>(kActionKinds.size())) {
        return KindPanel::None;
    }
    // Replacement and Fast Replace share one panel, while Calculator and Find show none.
    switch (kActionKinds[static_cast<std::size_t>(action_entry)]) {
        case ikReplacement:
        case ikFastReplace:
            return KindPanel::Replacement;
        case ikCompletion:
            return KindPanel::Completion;
        case ikRun:
            return KindPanel::Run;
        default:
            return KindPanel::None;
    }
}

EditorContents ContentsOf(const TItem* item, int selected_nodes) {
    EditorContents contents;
    // With no item every field keeps its default, so all enabled flags stay false.
    if (item == nullptr) {
        return contents;
    }
    contents.has_item = true;
    contents.name = item->pName.str();
    contents.mnemonic = item->pMnemonic.str();
    for (std::size_t entry = 0; entry < kTriggerEntries.size(); ++entry) {
        contents.triggers[entry] = item->pTrigger.Contains(kTriggerEntries[entry].code);
    }
    contents.trigger_text = TriggerListText(item->pTrigger);
    contents.erase_trigger = item->pEraseInput;
    contents.regex = item->pRegEx;
    contents.case_sensitive = item->pCaseSensitive;
    contents.icon = item->pIconIndex;
    contents.action_entry = ActionEntryOfKind(item->pKind);
    contents.status_entry = StatusEntryOf(item->pStatus);
    contents.replacement = std::u16string(item->GetReplacement());
    contents.cursor_position = item->pCursorPos;
    contents.cursor_note = CursorNote(item->pCursorPos);
    contents.purge = item->pPurge;
    contents.run = item->pRun.str();
    contents.run_parameters = item->pRunParameters.str();
    contents.usage = UsageText(item->pCount, item->pTimeStamp);
    contents.panel = PanelOfEntry(contents.action_entry);

    // Only two flags depend on the item: RegEx and Case sensitive, and the Action and Status
    // lists, always take input for an item.
    contents.name_enabled = selected_nodes < 2;
    contents.mnemonic_enabled = item->pKind != ikCompletion;
    contents.checks_enabled = true;
    contents.triggers_enabled = item->pKind != ikFastReplace;
    contents.erase_trigger_enabled = item->pKind != ikFastReplace;
    contents.lists_enabled = true;
    return contents;
}

std::u16string TokenOfEntry(int entry) {
    if (entry < 0 || entry >= static_cast<int>(kTokenEntries.size())) {
        return {};
    }
    const std::u16string_view caption = kTokenEntries[static_cast<std::size_t>(entry)];
    // Each entry holds a token between two percent signs; the text from the first one through the
    // next is returned. "Date - today (%date%)" gives "%date%".
    const std::size_t start = caption.find(u'%');
    const std::size_t end = caption.find(u'%', start + 1);
    return std::u16string(caption.substr(start, end - start + 1));
}

bool CharacterInsertable(char16_t character) {
    // 0xD800 to 0xDFFF are the surrogate units, which are only valid in pairs.
    return character < 0xD800 || character > 0xDFFF;
}

bool WizardAcceptable(bool completion_chosen, std::u16string_view word, std::u16string_view text,
                      std::u16string_view phrase) {
    return completion_chosen ? !phrase.empty() : !word.empty() && !text.empty();
}

}  // namespace vorlin
