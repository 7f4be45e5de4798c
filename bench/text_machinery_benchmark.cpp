// The text machinery on the keystroke path: pattern triggers, key hashes and trigger
// look-ups, at the scale the program meets them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "bench_data.h"
#include "store/keys.h"
#include "text/escaping.h"
#include "text/token.h"

namespace vorlin::bench {
namespace {

// Its ReadClipboardText always returns an empty text, so the token can be built without a real
// clipboard.
class NoClipboard final : public ClipboardReader {
  public:
    std::u16string ReadClipboardText() override { return {}; }
};

void PatternMatch(benchmark::State& state) {
    SystemClock clock;
    NoClipboard clipboard;
    LocaleSettings locale;
    TToken token(clock, clipboard, locale);
    for (auto _ : state) {
        // A fixed word and pattern on each iteration, so the time measured is one Match call.
        benchmark::DoNotOptimize(token.Match(u"tomorrow", u"tom{1,2}or{1,2}[e|o]w"));
    }
}
BENCHMARK(PatternMatch)->Iterations(1'000'000);

void KeyHashOfThreeShortStrings(benchmark::State& state) {
    const std::u16string texts[3] = {u"brb", u"tomorrow", u"sincerely"};
    std::size_t index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(KeyHash(texts[index]));
        // Cycles 0, 1, 2, so the 3-, 8- and 9-character texts are hashed in turn.
        index = index == 2 ? 0 : index + 1;
    }
}
BENCHMARK(KeyHashOfThreeShortStrings)->Iterations(10'000'000);

void TriggerLookupInTenThousandReplacements(benchmark::State& state) {
    ManualClock clock;
    LearningOptions options;
    TListHandler registry(options, clock);
    WordMaker maker(7);
    const auto triggers = DistinctWords(maker, 10'000);
    for (const auto& trigger : triggers) {
        registry.AddReplacement(MakeItem(ikReplacement, trigger));
    }
    std::size_t index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(registry.IsReplacement(triggers[index]));
        // 7919 is a prime that shares no factor with 10,000, so the steps visit every trigger
        // before repeating, in a scattered order: 0, 7919, 5838, 3757, and so on.
        index = (index + 7919) % triggers.size();
    }
}
BENCHMARK(TriggerLookupInTenThousandReplacements)->Iterations(10'000'000);

}  // namespace
}  // namespace vorlin::bench

namespace vorlin::bench {
namespace {

// A text written as that many distinct character references, decoded.
void DecodeManyDistinctReferences(benchmark::State& state) {
    std::u16string text;
    for (std::int64_t index = 0; index < state.range(0); ++index) {
        char reference[16];
        // Code points start at 0x4E00 and wrap after 0xB000 of them, so "&#x4E00;" reappears at
        // index 0xB000. The largest, "&#xFDFF;", fits the 16-byte buffer.
        std::snprintf(reference, sizeof reference, "&#x%X;",
                      static_cast<unsigned>(0x4E00 + index % 0xB000));
        // Each ASCII byte widens to one char16_t.
        text.append(reference, reference + std::strlen(reference));
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(XMLToString(text));
    }
    // The reference count is n, so Complexity fits the decoding time against the text's length.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(DecodeManyDistinctReferences)
    ->RangeMultiplier(4)
    ->Range(1'024, 1'048'576)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorlin::bench
