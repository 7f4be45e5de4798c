// One key event (a press or a release through HookKey) while typing prose, with a registry
// of 10,000 replacements (100 of them fast replacements), 100 pattern triggers, 100,000
// completions and 300,000 candidates; the platform is faked. Reports the median, mean and
// upper percentiles of single events. BareLookUpsOfTheSameProse times the registry look-ups
// those events perform, on their own: its ns_per_event against this mean_ns shows what the
// engine adds to them. KeyEventWithFastReplacePatterns adds 100 pattern triggers that name
// fast replacements, which are tried on the suffixes of the word at every key, and types
// English prose, Cyrillic prose and prose of long Cyrillic words. max_of_quickest_ns is the
// slowest event when each is taken at its quickest of the runs, which leaves out the times
// the scheduler held a run up on a busy machine. TabAfterALongPhrase times the one key that
// ends a phrase typed on and on, with fuzzy matching on.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <numeric>

#include <stdexcept>

#include "bench_data.h"
#include "engine/program_core.h"
#include "keyboard/us_layout.h"
#include "store/keys.h"
#include "text/clock.h"

namespace vorlin::bench {
namespace {

// The desktop as the engine sees it, doing nothing.
class QuietDesktop final : public KeyboardHook,
                           public KeyInjector,
                           public Clipboard,
                           public Launcher,
                           public ForegroundProgram,
                           public CaretLocator,
                           public PopupView,
                           public EventPump,
                           public DurableFiles {
  public:
    bool Start_KeyHook() override { return true; }
    bool Stop_KeyHook() override { return true; }
    std::int32_t UpdateHook() override { return 1; }
    std::int32_t Consume_KeyHook() override { return 1; }
    void SendKey(std::uint8_t, std::uint8_t, bool) override {}
    void SendUnicode(char16_t, bool) override {}
    std::u16string ReadClipboardText() override { return {}; }
    bool WriteClipboardText(std::u16string_view) override { return true; }
    bool Open(std::u16string_view, std::u16string_view) override { return true; }
    WindowId ForegroundWindow() override { return 1; }
    std::u16string ProgramPath(WindowId) override { return u"C:\\editor.exe"; }
    void Activate(WindowId) override {}
    std::optional<ScreenPoint> CaretPosition(WindowId) override { return ScreenPoint{10, 10}; }
    std::optional<ScreenRect> FocusRect(WindowId) override { return ScreenRect{}; }
    int TextWidth(std::u16string_view text) override { return 7 * static_cast<int>(text.size()); }
    void UseFont(std::u16string_view, int) override {}
    int FontHeight() override { return 14; }
    void Place(int, int, int, int) override {}
    void Repaint(const PopupPainting&) override {}
    void ProcessPendingEvents() override {}
    void Sleep(int) override {}
    std::unique_ptr<DurableFileWriter> Create(const std::filesystem::path&,
                                              const std::optional<std::filesystem::path>&) override {
        throw std::logic_error("the benchmark saves nothing");
    }
};

struct Workload {
    Workload() {
        WordMaker maker(5);
        const auto triggers = DistinctWords(maker, 10'000);
        for (std::size_t index = 0; index < triggers.size(); ++index) {
            auto item = MakeItem(index < 100 ? ikFastReplace : ikReplacement, triggers[index]);
            registry.AddReplacement(std::move(item));
        }
        for (int index = 0; index < 100; ++index) {
            // Patterns that look at whole words, as users write them.
            const std::u16string pattern = u"^" + maker.Word(2, 3) + u"[0-9]+$";
            auto item = MakeItem(ikReplacement, pattern);
            item->pRegEx = true;
            registry.AddRegEx(pattern);
            registry.AddReplacement(std::move(item));
        }
        const auto names = DistinctWords(maker, 400'000, true);
        for (std::size_t index = 0; index < names.size(); ++index) {
            auto item = MakeItem(index < 100'000 ? ikCompletion : ikCandidate, names[index]);
            if (index < 100'000) {
                registry.AddCompletion(std::move(item));
            } else {
                registry.AddCandidate(std::move(item));
            }
        }
        // Prose: mostly words that are neither triggers nor known, some known words and
        // beginnings of completions, now and then a trigger.
        std::mt19937 random(17);
        for (int word = 0; word < 4000; ++word) {
            const int choice = static_cast<int>(random() % 20);
            if (choice == 0) {
                prose += triggers[random() % triggers.size()];
            } else if (choice < 5) {
                prose += names[random() % 100'000].substr(0, 6);
            } else {
                prose += maker.Word(1, 3);
            }
            prose += random() % 12 == 0 ? u". " : u" ";
        }
    }

    QuietDesktop desktop;
    UsLayoutTranslator layout;
    NoHeldModifierKeys no_modifiers;
    ManualClock clock{45000.5};
    LocaleSettings locale;
    // The program's objects as the program makes them, over the quiet desktop.
    ProgramCore core{DesktopPorts{desktop, desktop, desktop, layout, no_modifiers, desktop, desktop,
                                  desktop, desktop, desktop, nullptr, desktop, clock, locale},
                     "unused"};
    TOptions& options = core.Options();
    TListHandler& registry = core.Registry();
    std::u16string prose;
};

Workload& TheWorkload() {
    static Workload workload;
    return workload;
}

// `sorted` in ascending order.
double Percentile(const std::vector<double>& sorted, double fraction) {
    return sorted[static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1))];
}

// The workload's engine, starting on an empty word.
struct EngineRig {
    EngineRig() {
        engine.EmptyBuffer();
        engine.CumulativeString.clear();
    }
    Workload& workload = TheWorkload();
    const TKMKeyMap& key_map = workload.core.KeyMap();
    ExpansionEngine& engine = workload.core.Engine();
};

// Times every key event of `prose` and reports the distribution of single events.
void TimeKeyEvents(benchmark::State& state, const std::u16string& prose) {
    EngineRig rig;
    const TKMKeyMap& key_map = rig.key_map;
    ExpansionEngine& engine = rig.engine;
    // The key events of the prose, press and release, as the hook bridge decodes them.
    std::vector<TKeyStates> events;
    for (const char16_t character : prose) {
        const auto key = key_map.FindKeyOfChar(character);
        TKeyStates press;
        press.KeyChar = character;
        press.KeyDown = true;
        press.ShiftDown = key && key->needs_shift;
        press.keyinfo.vkCode = key ? key->code : 0xE7;
        TKeyStates release = press;
        release.KeyDown = false;
        events.push_back(press);
        events.push_back(release);
    }
    std::vector<double> nanoseconds;
    nanoseconds.reserve(events.size());
    // Each event's quickest run: on a busy machine a single run of an event can be held up
    // by the scheduler, which the slowest of the quickest runs leaves out.
    std::vector<double> quickest(events.size(), std::numeric_limits<double>::max());
    for (auto _ : state) {
        nanoseconds.clear();
        for (std::size_t index = 0; index < events.size(); ++index) {
            const auto start = std::chrono::steady_clock::now();
            engine.HookKey(events[index]);
            const auto end = std::chrono::steady_clock::now();
            nanoseconds.push_back(static_cast<double>(
                std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count()));
            quickest[index] = std::min(quickest[index], nanoseconds.back());
        }
    }
    std::sort(nanoseconds.begin(), nanoseconds.end());
    state.counters["max_of_quickest_ns"] = *std::max_element(quickest.begin(), quickest.end());
    state.counters["events"] = static_cast<double>(events.size());
    state.counters["median_ns"] = Percentile(nanoseconds, 0.5);
    state.counters["p90_ns"] = Percentile(nanoseconds, 0.90);
    state.counters["p99_ns"] = Percentile(nanoseconds, 0.99);
    state.counters["max_ns"] = Percentile(nanoseconds, 1.0);
    state.counters["mean_ns"] = std::accumulate(nanoseconds.begin(), nanoseconds.end(), 0.0) /
                                static_cast<double>(nanoseconds.size());
}

void KeyEventWhileTypingProse(benchmark::State& state) {
    TimeKeyEvents(state, TheWorkload().prose);
}
BENCHMARK(KeyEventWhileTypingProse)->Iterations(3)->Unit(benchmark::kMillisecond);

// The Tab that ends a phrase typed on and on without a sentence end, with fuzzy matching on:
// the phrase is offered to learning. Its cost must not grow with what was typed before.
void TabAfterALongPhrase(benchmark::State& state) {
    EngineRig rig;
    TOptions& options = rig.workload.options;
    const int fuzzy_before = options.FuzzyMatching;
    options.FuzzyMatching = 1;
    WordMaker maker(43);
    std::u16string phrase;
    while (phrase.size() < static_cast<std::size_t>(state.range(0))) {
        phrase += maker.Word();
        phrase += u' ';
    }
    TKeyStates tab;
    tab.KeyChar = u'\t';
    tab.KeyDown = true;
    tab.keyinfo.vkCode = kVkTab;
    for (auto _ : state) {
        rig.engine.CumulativeString = phrase;
        rig.engine.EmptyBuffer();
        const auto start = std::chrono::steady_clock::now();
        rig.engine.HookKey(tab);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    options.FuzzyMatching = fuzzy_before;
}
BENCHMARK(TabAfterALongPhrase)
    ->ArgName("characters")
    ->Arg(250)
    ->Arg(1'000)
    ->Arg(8'000)
    ->Arg(64'000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// A word in Cyrillic letters, one for each Latin letter of `latin`.
std::u16string Cyrillic(std::u16string_view latin) {
    static constexpr std::u16string_view kLetters = u"абцдефгхийклмнопярстуввхыз";
    std::u16string word;
    for (const char16_t letter : latin) {
        word.push_back(letter >= u'a' && letter <= u'z' ? kLetters[letter - u'a'] : letter);
    }
    return word;
}

enum class ProseKind { English, Cyrillic, LongWords };

std::u16string MakeProse(ProseKind kind) {
    if (kind == ProseKind::English) {
        return TheWorkload().prose;
    }
    WordMaker maker(29);
    std::mt19937 random(31);
    std::u16string prose;
    for (int word = 0; word < (kind == ProseKind::Cyrillic ? 4000 : 600); ++word) {
        prose += Cyrillic(kind == ProseKind::Cyrillic ? maker.Word(1, 3) : maker.Word(12, 16));
        prose += random() % 12 == 0 ? u". " : u" ";
    }
    return prose;
}

// Pattern triggers of fast replacements as users write them: literal text around digits or
// punctuation, alternatives, whole words bounded by \b, anchored suffixes, Cyrillic text.
std::vector<std::u16string> FastReplacePatterns() {
    WordMaker maker(37);
    std::vector<std::u16string> patterns;
    for (int index = 0; patterns.size() < 100; ++index) {
        const std::u16string word = maker.Word(1, 2);
        switch (index % 5) {
            case 0:
                patterns.push_back(u"\\b" + word + u"\\b");
                break;
            case 1:
                patterns.push_back(word + u"[0-9]+");
                break;
            case 2:
                patterns.push_back(u"(?:" + word + u"|" + maker.Word(1, 1) + u")!!");
                break;
            case 3:
                patterns.push_back(u"^" + word + u"x$");
                break;
            default:
                patterns.push_back(Cyrillic(word) + u"[0-9]*\\.\\.");
                break;
        }
    }
    return patterns;
}

void KeyEventWithFastReplacePatterns(benchmark::State& state) {
    Workload& workload = TheWorkload();
    const std::u16string prose = MakeProse(static_cast<ProseKind>(state.range(0)));
    // Filed for this case only, and taken out again, so that the other cases keep their
    // registry.
    const std::vector<std::u16string> patterns = FastReplacePatterns();
    std::vector<TItem*> filed;
    for (const std::u16string& pattern : patterns) {
        auto item = MakeItem(ikFastReplace, pattern);
        item->pRegEx = true;
        workload.registry.AddRegEx(pattern);
        filed.push_back(workload.registry.AddReplacement(std::move(item)));
    }
    TimeKeyEvents(state, prose);
    for (std::size_t index = 0; index < patterns.size(); ++index) {
        workload.registry.RemoveRegEx(patterns[index]);
        if (filed[index] != nullptr) {
            workload.registry.DeleteItem(*filed[index]);
        }
    }
}
BENCHMARK(KeyEventWithFastReplacePatterns)
    ->ArgName("prose")
    ->Arg(static_cast<int>(ProseKind::English))
    ->Arg(static_cast<int>(ProseKind::Cyrillic))
    ->Arg(static_cast<int>(ProseKind::LongWords))
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The registry look-ups the engine performs for the same prose, and nothing else: per key
// press the completion index for the word so far and the fast-replacement suffixes; per
// word end the trigger look-ups and the pattern triggers.
void BareLookUpsOfTheSameProse(benchmark::State& state) {
    Workload& workload = TheWorkload();
    const TListHandler& registry = workload.registry;
    std::size_t found = 0;
    double events = 0;
    for (auto _ : state) {
        std::u16string word;
        for (const char16_t character : workload.prose) {
            events += 2;
            if (character == u' ') {
                found += registry.IsReplacement(word) != nullptr;
                found += registry.IsRegEx(word) != nullptr;
                found += registry.IsRun(word) != nullptr;
                found += registry.IsSpecial(word) != nullptr;
                found += registry.IsCompletion(word) != nullptr;
                word.clear();
                continue;
            }
            word.push_back(character);
            if (word.size() >= 3) {
                found += registry.IsSearch(TextKey(word)).has_value();
            }
            const std::size_t longest = std::min<std::size_t>(32, word.size());
            for (std::size_t length = 2; length <= longest; ++length) {
                found += registry.IsReplacement(
                             std::u16string_view(word).substr(word.size() - length)) != nullptr;
            }
        }
    }
    benchmark::DoNotOptimize(found);
    state.counters["ns_per_event"] =
        benchmark::Counter(events, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BareLookUpsOfTheSameProse)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorlin::bench
