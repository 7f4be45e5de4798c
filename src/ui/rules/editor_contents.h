#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "store/item.h"

namespace vorlin {

// The "Action" list: its captions in list order and the kind each stands for.
inline constexpr std::array<const char16_t*, 6> kActionEntries = {
    u"Replace typing",        u"Auto-Complete", u"Run a program / Go to a folder or URL",
    u"Expression Calculator", u"Find",          u"Fast Replace"};
inline constexpr std::array<TItemKind, 6> kActionKinds = {
    ikReplacement, ikCompletion, ikRun, ikCalculator, ikFind, ikFastReplace};

// The "Status" list.
inline constexpr std::array<const char16_t*, 2> kStatusEntries = {u"Active", u"Blocked"};

// The "Triggered by" list: each entry is a member of the trigger set.
struct TriggerEntry {
    const char16_t* caption;
    int code;
};
inline constexpr std::array<TriggerEntry, 7> kTriggerEntries = {{{u"Return", 13},
                                                                 {u"Space", 32},
                                                                 {u"Tab", 9},
                                                                 {u"Punc", 46},
                                                                 {u"DT Alt", 18},
                                                                 {u"DT Ctrl", 17},
                                                                 {u"DT Shift", 16}}};

// The list entry of a kind; -1 for a kind the list does not offer.
int ActionEntryOfKind(TItemKind kind);
// The list entry of a status; -1 for one it does not offer (deleted, or unknown).
int StatusEntryOf(TItemStatus status);

// What the closed trigger list shows: the checked entries in list order, in square
// brackets, separated by commas ("[Return,Space,Tab]").
std::u16string TriggerListText(const TTriggerSet& triggers);
// The trigger set of the checked entries, `checked` in list order.
TTriggerSet TriggersOfEntries(const std::array<bool, kTriggerEntries.size()>& checked);

// The note after the cursor position: "(last character)" for -1, "(first character)" for 0,
// nothing for any other number.
std::u16string CursorNote(int position);

// Which kind panel the editor shows for an Action entry.
enum class KindPanel { None, Replacement, Completion, Run };
KindPanel PanelOfEntry(int action_entry);

// What the editor shows for an item, and which of its controls take input.
struct EditorContents {
    bool has_item = false;  // false: the Name and Mnemonic boxes are emptied, all disabled
    std::u16string name;
    std::u16string mnemonic;
    std::array<bool, kTriggerEntries.size()> triggers{};
    std::u16string trigger_text;
    bool erase_trigger = false;
    bool regex = false;
    bool case_sensitive = false;
    int icon = 0;
    int action_entry = -1;
    int status_entry = -1;
    std::u16string replacement;
    int cursor_position = -1;
    std::u16string cursor_note;
    int purge = 0;
    std::u16string run;
    std::u16string run_parameters;
    std::u16string usage;  // "Used %d / Last %s", for the status bar
    KindPanel panel = KindPanel::None;

    bool name_enabled = false;
    bool mnemonic_enabled = false;
    bool checks_enabled = false;  // "RegEx", "Case sensitive"
    bool triggers_enabled = false;
    bool erase_trigger_enabled = false;
    bool lists_enabled = false;  // "Action", "Status"

    bool operator==(const EditorContents&) const = default;
};

// What the editor shows for `item` (none: nothing) while `selected_nodes` tree nodes are
// selected: the Name box takes input only with fewer than two; a completion's trigger text
// is its name, so the Mnemonic box is off; a fast replacement fires as typed, so it has no
// trigger keys to choose.
EditorContents ContentsOf(const TItem* item, int selected_nodes);

// The "Tokens..." list of the replacement panel: its heading and entries, and the token an
// entry inserts.
inline constexpr char16_t kTokensHeading[] = u"Tokens...";
inline constexpr std::array<const char16_t*, 8> kTokenEntries = {
    u"Contents of Clipboard (%clip%) (use with caution)",
    u"Date - today (%date%)",
    u"Date - day (%dd%)",
    u"Date - dayname (%day%)",
    u"Date - month (%mm%)",
    u"Date - year, 4 digits (%yyyy%)",
    u"Date - year, 2 digits (%yy%)",
    u"Time  - now (%time%)"};
// The token an entry names ("%date%"); empty for an entry out of range.
std::u16string TokenOfEntry(int entry);

// The character map covers the Basic Multilingual Plane, 0 to 65535, in rows of 16.
inline constexpr int kCharacterMapColumns = 16;
inline constexpr int kCharacterMapRows = 65536 / kCharacterMapColumns;
// Whether a cell's character can be put into a text on its own: a surrogate cannot.
bool CharacterInsertable(char16_t character);

// The wizard's "OK" is enabled exactly when the first choice ("Replacement") has a word and
// a text, or the second ("Completion") has a phrase; the texts count as typed, blanks too.
bool WizardAcceptable(bool completion_chosen, std::u16string_view word, std::u16string_view text,
                      std::u16string_view phrase);

}  // namespace vorlin
