// The engine's behaviour end to end: scripts typed into a virtual field through the real
// engine, once with a hook that holds keys (Windows) and once with one that only observes
// (X11). Both must leave the same text.
#include <gtest/gtest.h>

#include <functional>

#include "simulation/simulator.h"
#include "store/keys.h"
#include "support/text_literals.h"

namespace vorlin::simulation {
namespace {

using vorlin::testing::U;

// Describes one item filed before the script runs. The trigger also becomes the mnemonic that the
// key is derived from. adjust sets flags the other fields do not cover, such as pRegEx,
// pCaseSensitive or pCursorPos.
struct ItemSetup {
    TItemKind kind;
    const char* trigger;
    const char* text = "";
    // Trigger keys are given as character codes: 9 is Tab, 13 Return and 32 Space. Scenarios below
    // also use 46 for the full stop and 16 for Shift. An empty set, as the fast replacements use,
    // means no ending key.
    TTriggerSet triggers = {9, 13, 32};
    std::function<void(TItem&)> adjust = {};
};

// Expectations left at nullptr or -1 are not checked. setup runs after the items are filed, for
// rules that concern programs or options.
struct Scenario {
    const char* name;
    std::vector<ItemSetup> items;
    const char* script;
    const char* expected_text;
    int expected_caret = -1;               // -1: not checked
    const char* expected_popup = nullptr;  // entries joined by " | "
    const char* expected_clipboard = nullptr;
    const char* expected_launched = nullptr;
    // Receives the registry and the options so a scenario can block a program, mark it for
    // compatibility or switch on fuzzy matching.
    std::function<void(TListHandler&, TOptions&)> setup = {};
};

// Holds what the simulator leaves once the script has run. Popup entries and launched commands are
// joined into one text each, so a scenario can compare them with one string.
struct Outcome {
    std::u16string text;
    std::size_t caret;
    std::u16string popup;
    std::u16string clipboard;
    std::u16string launched;
};

// Puts " | " only between parts. An empty list gives an empty text, which is what scenarios
// expecting "" use to check that no popup is open.
std::u16string Join(const std::vector<std::u16string>& parts) {
    std::u16string joined;
    for (const auto& part : parts) {
        if (!joined.empty()) {
            joined += u" | ";
        }
        joined += part;
    }
    return joined;
}

// Each call builds a new simulator with the clock at 13:20:06. Both hook modes therefore start
// from identical state, with no words learnt and no items left from another scenario.
Outcome RunScenario(const Scenario& scenario, bool observe_only) {
    ManualClock clock(EncodeDateTime(2012, 5, 4, 13, 20, 6));
    // The items are filed here; the data folder is never read.
    Simulator simulator(std::filesystem::path("unused"), clock, observe_only);
    TOptions& options = simulator.Core().Options();
    TListHandler& registry = simulator.Core().Registry();
    for (const ItemSetup& setup : scenario.items) {
        // Each item takes the clock's current time, its trigger and its text. pKey comes from the
        // mnemonic through TextKey, and pCount starts at 1.
        auto item = std::make_unique<TItem>(clock.Now(), U(setup.trigger), U(setup.text));
        item->pKind = setup.kind;
        item->pMnemonic = U(setup.trigger);
        item->pKey = TextKey(item->pMnemonic);
        item->pTrigger = setup.triggers;
        item->pCount = 1;
        // adjust runs before filing, so a pRegEx it sets decides whether the item is also listed
        // as a pattern below.
        if (setup.adjust) {
            setup.adjust(*item);
        }
        // A pattern item is registered under its mnemonic with AddRegEx in addition to going onto
        // its list, so its trigger is matched as a pattern.
        if (item->pRegEx) {
            registry.AddRegEx(item->pMnemonic);
        }
        // The kind picks the list: run items go to AddRun, calculator and find items to
        // AddSpecial, completions to AddCompletion, and every other kind, including fast
        // replacements, to AddReplacement.
        switch (setup.kind) {
            case ikRun:
                registry.AddRun(std::move(item));
                break;
            case ikCalculator:
            case ikFind:
                registry.AddSpecial(std::move(item));
                break;
            case ikCompletion:
                registry.AddCompletion(std::move(item));
                break;
            default:
                registry.AddReplacement(std::move(item));
                break;
        }
    }
    if (scenario.setup) {
        scenario.setup(registry, options);
    }
    // The script text is converted to UTF-16 and parsed. Names in braces stand for keys, waits and
    // program switches, such as {Left}, {wait:500} or {app:...}, and "{{" types one brace.
    simulator.Run(ParseScript(U(scenario.script)));
    // Text and caret are read only after the whole script has played, so they show the final state
    // of the field.
    return {simulator.Field().Text(), simulator.Field().Caret(), Join(simulator.PopupEntries()),
            simulator.ClipboardText(), Join(simulator.Launched())};
}

// Sets pEraseInput. In the scenarios this removes the ending key after a replacement ("brb hi"
// becomes "be right backhi") and the blank after an accepted completion.
const auto kEraseTrigger = [](TItem& item) { item.pEraseInput = true; };

const std::vector<Scenario>& Scenarios() {
    // Built once, on the first call, and shared by both hook modes. Worked example: in "caret
    // placed inside the replacement", "abc" becomes "0123456789" and pCursorPos 3 puts the caret
    // after "012", so X lands there, giving "012X3456789 " with the caret at 4. In "calculator
    // keeps variables", "calc a=5" leaves 5 and then "calc a*a" leaves 25, giving "525".
    static const std::vector<Scenario> scenarios = {
        {"replacement, ending key follows",
         {{ikReplacement, "brb", "be right back"}},
         "brb ",
         "be right back "},
        {"replacement, ending key erased",
         {{ikReplacement, "brb", "be right back", {32}, kEraseTrigger}},
         "brb hi",
         "be right backhi"},
        {"caret placed inside the replacement",
         {{ikReplacement, "abc", "0123456789", {32}, [](TItem& item) { item.pCursorPos = 3; }}},
         "abc X",
         "012X3456789 ",
         4},
        {"a word that shares its key with a trigger fires nothing",
         {{ikReplacement, "icon", "ICON"}},
         "mgdr icon ",
         "mgdr ICON "},
        {"trigger set without Space",
         {{ikReplacement, "brb", "be right back", {13}}},
         "brb brb\n",
         "brb be right back\n"},
        {"case-sensitive trigger",
         {{ikReplacement,
           "Ty",
           "Thank you",
           {32},
           [](TItem& item) { item.pCaseSensitive = true; }}},
         "ty TY Ty ",
         "ty TY Thank you "},
        {"blocked item does not fire",
         {{ikReplacement,
           "brb",
           "be right back",
           {32},
           [](TItem& item) { item.pStatus = isBlocked; }}},
         "brb ",
         "brb "},
        {"pattern trigger",
         {{ikReplacement, "tom+or+ow", "tomorrow", {32}, [](TItem& item) { item.pRegEx = true; }}},
         "see you tommorow ",
         "see you tomorrow "},
        {"tokens expand",
         {{ikReplacement, "td", "on %dd% %month% at %hour12% %ampm%"}},
         "td ",
         "on 04 May at 01 PM "},
        {"trigger inside a token",
         {{ikReplacement, "sig", "Regards"}, {ikReplacement, "ml", "Hi\r\n%sig%"}},
         "ml ",
         "Hi\nRegards "},
        {"fast replacement inside a word",
         {{ikFastReplace, "(c)", "\xC2\xA9", {}}},
         "x(c)y",
         "x\xC2\xA9y"},
        {"one character never fires a fast replacement",
         {{ikFastReplace, "q", "QUEEN", {}}},
         "q q",
         "q q"},
        {"fast replacement by pattern",
         {{ikFastReplace, "[0-9]x[0-9]", "times", {}, [](TItem& item) { item.pRegEx = true; }}},
         "a 3x4",
         "a times"},
        {"calculator activated by Space", {{ikCalculator, "calc"}}, "calc 2*3\n", "6"},
        {"calculator activated by Return", {{ikCalculator, "calc"}}, "x calc\n2*3\n", "x 6"},
        {"calculator with a bad expression", {{ikCalculator, "calc"}}, "calc 2*\n", "calc 2*"},
        {"calculator keeps variables", {{ikCalculator, "calc"}}, "calc a=5\ncalc a*a\t", "525"},
        {"find lists replacements",
         {{ikFind, "ff"},
          {ikReplacement, "brb", "be right back"},
          {ikReplacement, "sig", "Regards"}},
         "ff back ",
         " ",
         1,
         "brb"},
        {"find results accepted with Tab",
         {{ikFind, "ff"}, {ikReplacement, "brb", "be right back"}},
         "ff back \t",
         " brb"},
        {"caret placed after a Return-ended replacement",
         {{ikReplacement, "abc", "0123456789", {13}, [](TItem& item) { item.pCursorPos = 0; }}},
         "abc\nX",
         "X0123456789\n"},
        {"a new program starts a new word",
         {{ikReplacement, "brb", "be right back"}},
         "br{app:C:\\other.exe}b ",
         "brb "},
        {"a new program closes the popup",
         {{ikCompletion, "wonderful"}},
         "won{app:C:\\other.exe}",
         "won",
         -1,
         ""},
        {"our own program is never watched",
         {{ikReplacement, "brb", "be right back"}},
         "{app:C:\\Program Files\\Vorlin\\Vorlin.exe}brb ",
         "brb "},
        {"run item",
         {{ikRun,
           "np",
           "",
           {32},
           [](TItem& item) {
               // The launched entry is pRun, a space, then pRunParameters. Only the ending Space
               // stays in the field.
               item.pRun = u"C:\\Windows\\notepad.exe";
               item.pRunParameters = u"/a";
           }}},
         "np ",
         " ",
         -1,
         nullptr,
         nullptr,
         "C:\\Windows\\notepad.exe /a"},
        {"insertion at the caret",
         {{ikReplacement, "axbc", "yes"}},
         "abc{Left}{Left}x{End} ",
         "yes "},
        {"Backspace first in a word",
         {{ikReplacement, "brb", "be right back"}},
         "{Back}brb ",
         "be right back "},
        {"Delete keeps the buffer in step",
         {{ikReplacement, "brb", "be right back"}},
         "brbx{Left}{Del} ",
         "be right back "},
        {"left Windows key stops watching until the program changes",
         {{ikReplacement, "brb", "be right back"}},
         "{LWin}brb {app:C:\\other.exe}brb ",
         "brb be right back "},
        {"blocked program",
         {{ikReplacement, "brb", "be right back"}},
         "{app:C:\\Games\\game.exe}brb ",
         "brb ",
         -1,
         nullptr,
         nullptr,
         nullptr,
         [](TListHandler& registry, TOptions&) {
             // With aaBlock, typing in that program fires nothing, so "brb " stays as typed.
             registry.AddApp(u"C:\\Games\\game.exe", aaBlock);
         }},
        {"compatibility mode pastes after the trigger",
         {{ikReplacement, "brb", "be right back"}},
         "{app:C:\\Old\\old.exe}brb ",
         "brbbe right back ",
         -1,
         nullptr,
         "be right back",
         nullptr,
         [](TListHandler& registry, TOptions&) {
             // With aaCompatibility the trigger stays in the field and the replacement also goes
             // through the clipboard. The text reads "brbbe right back " and the clipboard holds
             // the replacement.
             registry.AddApp(u"C:\\Old\\old.exe", aaCompatibility);
         }},
        {"full stop as trigger",
         {{ikReplacement, "brb", "be right back", {46}}},
         "brb. e.g.",
         "be right back. e.g."},
        {"double tap of Shift as trigger",
         {{ikReplacement, "brb", "be right back", {16}}},
         "brb{Shift}{Shift}",
         "be right back"},
        {"slow taps are no double tap",
         {{ikReplacement, "brb", "be right back", {16}}},
         "brb{Shift}{wait:500}{Shift}",
         "brb"},
        {"completion offered and accepted with Tab",
         {{ikCompletion, "wonderful"}},
         "won",
         "won",
         -1,
         "wonderful"},
        {"completion accepted with Tab", {{ikCompletion, "wonderful"}}, "won\t!", "wonderful!"},
        {"completion accepted with Space adds a blank",
         {{ikCompletion, "wonderful", "", {32}}},
         "won x",
         "wonderful x"},
        {"a full stop that ends a word closes the popup",
         {{ikCompletion, "wonderful"}, {ikReplacement, "won", "WON", {46}}},
         "won.\t",
         "WON.\t",
         -1,
         ""},
        {"a double tap that ends a word closes the popup",
         {{ikCompletion, "wonderful"}},
         "won{Ctrl}{Ctrl}x\t",
         "wonx\t",
         -1,
         ""},
        {"an entry found by its initials keeps the accepting blank",
         {{ikCompletion, "GetWordsOfInterest"}},
         "gwoi x",
         "GetWordsOfInterest x"},
        {"an entry found by its sound keeps the accepting blank",
         {{ikCompletion, "Smith"}},
         "smyt x",
         "Smith x",
         -1,
         nullptr,
         nullptr,
         nullptr,
         [](TListHandler&, TOptions& options) { options.FuzzyMatching = 1; }},
        {"an entry that erases its trigger takes no blank",
         {{ikCompletion, "GetWordsOfInterest", "", {32}, kEraseTrigger}},
         "gwoi x",
         "GetWordsOfInterestx"},
        {"Backspace makes the popup follow the shorter word",
         {{ikCompletion, "wonderful"}},
         "wonde{Back}\t",
         "wonderful"},
        {"Backspace below the shortest beginning closes the popup",
         {{ikCompletion, "wonderful"}},
         "wond{Back}{Back}\t",
         "wo\t",
         -1,
         ""},
        {"Backspace to a word that finds nothing closes the popup",
         {{ikCompletion, "GetWordsOfInterest"}},
         "gwoi{Back}\t",
         "gwo\t",
         -1,
         ""},
        {"Escape closes the popup and the word goes on",
         {{ikCompletion, "wonderful"}, {ikReplacement, "wonx", "yes"}},
         "won{Esc}x ",
         "yes "},
        {"keypad digit picks an entry",
         {{ikCompletion, "wonderful"}, {ikCompletion, "wondrous"}},
         "won{Num1}",
         "wondrous"},
        {"keypad digit beyond the entries is swallowed",
         {{ikCompletion, "wonderful"}},
         "won{Num3}",
         "won",
         -1,
         "wonderful"},
        {"arrows move the selection",
         {{ikCompletion, "wonderful"}, {ikCompletion, "wondrous"}, {ikCompletion, "wonky"}},
         "won{Down}{Down}{Down}{Up}\t",
         "wondrous"},
        {"a single entry closes with an arrow",
         {{ikCompletion, "wonderful"}},
         "won{Down}",
         "won",
         -1,
         ""},
        {"Tab that does not accept does its job",
         {{ikCompletion, "wonderful", "", {32}}},
         "won\t",
         "won\t",
         -1,
         ""},
        {"learnt at the third sighting",
         {},
         "wonderful wonderful wonderful won\t",
         "wonderful wonderful wonderful wonderful"},
        {"words shorter than six are not learnt",
         {},
         "small small small sma",
         "small small small sma",
         -1,
         ""},
        {"phrase learnt and offered",
         {},
         "see you later then\tsee you later then\tsee you later then\tsee",
         "see you later then\tsee you later then\tsee you later then\tsee",
         -1,
         "see you later then\t"},
        {"a phrase holding a password is not learnt",
         {},
         "my pass Secret12 ok\tmy pass Secret12 ok\tmy pass Secret12 ok\tmy ",
         "my pass Secret12 ok\tmy pass Secret12 ok\tmy pass Secret12 ok\tmy ",
         -1,
         ""},
        {"Unicode input counts as typing",
         {{ikReplacement, "caf\xC3\xA9", "coffee"}},
         "caf\xC3\xA9 ",
         "coffee "},
        {"a brace is typed with {{", {{ikReplacement, "{x", "brace"}}, "{{x ", "brace "},
    };
    return scenarios;
}

// Each scenario runs first with the holding hook and then with the observing one. Both must meet
// the same expectations, and only the expectations that are set are checked.
TEST(SimulationScenarios, EachScenarioGivesTheExpectedTextInBothHookModes) {
    for (const Scenario& scenario : Scenarios()) {
        for (const bool observe_only : {false, true}) {
            // Labels any failure with the scenario's name and the hook mode.
            SCOPED_TRACE(std::string(scenario.name) +
                         (observe_only ? " (observing hook)" : " (holding hook)"));
            const Outcome outcome = RunScenario(scenario, observe_only);
            EXPECT_EQ(outcome.text, U(scenario.expected_text));
            if (scenario.expected_caret >= 0) {
                EXPECT_EQ(outcome.caret, static_cast<std::size_t>(scenario.expected_caret));
            }
            if (scenario.expected_popup != nullptr) {
                EXPECT_EQ(outcome.popup, U(scenario.expected_popup));
            }
            if (scenario.expected_clipboard != nullptr) {
                EXPECT_EQ(outcome.clipboard, U(scenario.expected_clipboard));
            }
            if (scenario.expected_launched != nullptr) {
                EXPECT_EQ(outcome.launched, U(scenario.expected_launched));
            }
        }
    }
}

// Tests the boundary of phrase learning. A phrase of exactly kLongestPhrase characters, counting
// its ending Tab and typed three times, is offered once "see" is typed again. A phrase one
// character longer is not offered.
TEST(SimulationScenarios, APhraseIsLearntUpToTheLongestPhraseOnly) {
    for (const std::size_t length :
         {ExpansionEngine::kLongestPhrase, ExpansionEngine::kLongestPhrase + 1}) {
        // "see ab ab ... ab" of `length` characters with the Tab that ends it.
        std::string phrase = "see";
        // Worked example for length 10: "see" (3) grows to "see ab" (6) and "see ab ab" (9), then
        // stops because 12 is not below 10. The second loop adds nothing, and the Tab brings the
        // total to 10. For length 11 the second loop adds one "b".
        while (phrase.size() + 3 < length) {
            phrase += " ab";
        }
        // After the first loop the phrase is between length - 3 and length - 1 characters long.
        // This loop pads it to exactly length - 1, leaving room for the Tab.
        while (phrase.size() + 1 < length) {
            phrase += "b";
        }
        phrase += "\t";
        // Three sightings make the phrase learnt, and the final "see" calls up the popup, as in
        // the scenario "learnt at the third sighting".
        const std::string script = phrase + phrase + phrase + "see";
        // No items are filed, so the field must show the script unchanged. The c_str pointers stay
        // valid because script lives until the end of this iteration.
        const Scenario scenario{"long phrase", {}, script.c_str(), script.c_str()};
        for (const bool observe_only : {false, true}) {
            SCOPED_TRACE(std::to_string(length) + (observe_only ? " observing" : " holding"));
            const Outcome outcome = RunScenario(scenario, observe_only);
            EXPECT_EQ(outcome.text, U(script.c_str()));
            // Within the limit, the popup offers the whole phrase including its Tab. Beyond it, no
            // popup opens.
            EXPECT_EQ(outcome.popup,
                      length <= ExpansionEngine::kLongestPhrase ? U(phrase.c_str()) : u"");
        }
    }
}

}  // namespace
}  // namespace vorlin::simulation
