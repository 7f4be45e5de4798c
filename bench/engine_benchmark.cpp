// One key event (a press or a release through HookKey) while typing prose, with a registry
// of 10,000 replacements (100 of them fast replacements), 100 pattern triggers, 100,000
// completions and 300,000 candidates; the platform is faked. Reports the median, mean and
// upper percentiles of single events. BareLookUpsOfTheSameProse times the registry look-ups
// those events perform, on their own: its ns_per_event against this mean_ns shows what the
// engine adds to them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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
    std::unique_ptr<DurableFileWriter> Create(
        const std::filesystem::path&, const std::optional<std::filesystem::path>&) override {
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
    ProgramCore core{DesktopPorts{desktop, desktop, desktop, layout, no_modifiers, desktop, desktop,
                                  desktop, desktop, desktop, nullptr, desktop, clock, locale},
                     "unused"};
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

void KeyEventWhileTypingProse(benchmark::State& state) {
    Workload& workload = TheWorkload();
    ExpansionEngine& engine = workload.core.Engine();
    const TKMKeyMap& key_map = workload.core.KeyMap();
    // The key events of the prose, press and release, as the hook bridge decodes them.
    std::vector<TKeyStates> events;
    for (const char16_t character : workload.prose) {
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
    for (auto _ : state) {
        nanoseconds.clear();
        for (const TKeyStates& event : events) {
            const auto start = std::chrono::steady_clock::now();
            engine.HookKey(event);
            const auto end = std::chrono::steady_clock::now();
            nanoseconds.push_back(static_cast<double>(
                std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count()));
        }
    }
    std::sort(nanoseconds.begin(), nanoseconds.end());
    state.counters["events"] = static_cast<double>(events.size());
    state.counters["median_ns"] = Percentile(nanoseconds, 0.5);
    state.counters["p90_ns"] = Percentile(nanoseconds, 0.90);
    state.counters["p99_ns"] = Percentile(nanoseconds, 0.99);
    state.counters["max_ns"] = Percentile(nanoseconds, 1.0);
    state.counters["mean_ns"] = std::accumulate(nanoseconds.begin(), nanoseconds.end(), 0.0) /
                                static_cast<double>(nanoseconds.size());
}
BENCHMARK(KeyEventWhileTypingProse)->Iterations(3)->Unit(benchmark::kMillisecond);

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
