// The item store at the scale of a well-used installation: trigger look-ups among 100,000
// items against a bare std::map, the key functions, and the completion index.
#include <benchmark/benchmark.h>

#include <map>

#include "bench_data.h"
#include "store/keys.h"
#include "store/phonetic.h"

namespace vorlin::bench {
namespace {

constexpr std::size_t kItems = 100'000;

struct HundredThousandReplacements {
    HundredThousandReplacements() {
        WordMaker maker(11);
        triggers = DistinctWords(maker, kItems);
        for (const auto& trigger : triggers) {
            TItem* item = registry.AddReplacement(MakeItem(ikReplacement, trigger));
            by_key[item->pKey] = item;
            by_text[trigger] = item;
        }
        // Look-ups in a scattered order, as typing does.
        std::shuffle(triggers.begin(), triggers.end(), maker.Random());
    }
    ManualClock clock;
    LearningOptions options;
    TListHandler registry{options, clock};
    std::vector<std::u16string> triggers;
    std::map<std::int64_t, TItem*> by_key;
    std::map<std::u16string, TItem*> by_text;
};

HundredThousandReplacements& Replacements() {
    static HundredThousandReplacements data;
    return data;
}

// The typed word is in the cache when it is looked up, the registry mostly is not: the
// queries sit in one contiguous buffer and visit the 100,000 items in a scattered order.
struct QueryBuffer {
    explicit QueryBuffer(const std::vector<std::u16string>& words) {
        for (const auto& word : words) {
            offsets.push_back(text.size());
            text += word;
        }
        offsets.push_back(text.size());
    }
    std::u16string_view operator[](std::size_t index) const {
        return std::u16string_view(text).substr(offsets[index],
                                                offsets[index + 1] - offsets[index]);
    }
    std::size_t size() const { return offsets.size() - 1; }
    std::u16string text;
    std::vector<std::size_t> offsets;
};

// Looks the words up in turn among the 100,000 replacements, one per iteration.
void LookUpEachAmong100k(benchmark::State& state, const std::vector<std::u16string>& words) {
    auto& data = Replacements();
    const QueryBuffer queries(words);
    std::size_t index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(data.registry.IsReplacement(queries[index]));
        index = index + 1 == queries.size() ? 0 : index + 1;
    }
}

void IsReplacementAmong100k(benchmark::State& state) {
    LookUpEachAmong100k(state, Replacements().triggers);
}
BENCHMARK(IsReplacementAmong100k)->Repetitions(5)->ReportAggregatesOnly(true);

// A word that is no trigger: the common case while typing.
void IsReplacementMissAmong100k(benchmark::State& state) {
    std::vector<std::u16string> misses;
    for (const auto& trigger : Replacements().triggers) {
        misses.push_back(trigger + u"q");
    }
    LookUpEachAmong100k(state, misses);
}
BENCHMARK(IsReplacementMissAmong100k)->Repetitions(5)->ReportAggregatesOnly(true);

// The floor: a std::map find on the precomputed keys, no hashing and no case check.
void StdMapFindByKeyAmong100k(benchmark::State& state) {
    auto& data = Replacements();
    std::vector<std::int64_t> keys;
    for (const auto& trigger : data.triggers) {
        keys.push_back(TextKey(trigger));
    }
    std::size_t index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(data.by_key.find(keys[index]));
        index = index + 1 == keys.size() ? 0 : index + 1;
    }
}
BENCHMARK(StdMapFindByKeyAmong100k)->Repetitions(5)->ReportAggregatesOnly(true);

// A std::map keyed by the trigger text itself.
void StdMapFindByTextAmong100k(benchmark::State& state) {
    auto& data = Replacements();
    std::size_t index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(data.by_text.find(data.triggers[index]));
        index = index + 1 == data.triggers.size() ? 0 : index + 1;
    }
}
BENCHMARK(StdMapFindByTextAmong100k)->Repetitions(5)->ReportAggregatesOnly(true);

void KeyHashOfAnEightCharacterWord(benchmark::State& state) {
    std::u16string word = u"tomorrow";
    for (auto _ : state) {
        benchmark::DoNotOptimize(word.data());
        benchmark::DoNotOptimize(KeyHash(word));
    }
}
BENCHMARK(KeyHashOfAnEightCharacterWord)->Repetitions(5)->ReportAggregatesOnly(true);

void PhoneticKeyOfATenLetterWord(benchmark::State& state) {
    std::u16string word = u"Throughout";
    for (auto _ : state) {
        benchmark::DoNotOptimize(word.data());
        benchmark::DoNotOptimize(PhoneticKey(word));
    }
}
BENCHMARK(PhoneticKeyOfATenLetterWord)->Repetitions(5)->ReportAggregatesOnly(true);

// A phrase typed on and on without a sentence end is coded whole when it is learnt; the
// cost must grow with its length, not its square.
void PhoneticKeyOfALongText(benchmark::State& state) {
    WordMaker maker(41);
    std::u16string text;
    while (text.size() < static_cast<std::size_t>(state.range(0))) {
        text += maker.Word();
        text += u' ';
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(text.data());
        benchmark::DoNotOptimize(PhoneticKey(text));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(PhoneticKeyOfALongText)
    ->RangeMultiplier(4)
    ->Range(1'000, 64'000)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);

const std::vector<std::u16string>& MixedCompletions() {
    static const std::vector<std::u16string> names = [] {
        WordMaker maker(23);
        return DistinctWords(maker, kItems, true);
    }();
    return names;
}

void Index100kCompletions(benchmark::State& state) {
    const auto& names = MixedCompletions();
    for (auto _ : state) {
        ManualClock clock;
        LearningOptions options;
        auto registry = std::make_unique<TListHandler>(options, clock);
        for (const auto& name : names) {
            registry->AddCompletion(MakeItem(ikCompletion, name));
        }
        state.PauseTiming();
        registry.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(names.size()));
}
BENCHMARK(Index100kCompletions)->Unit(benchmark::kMillisecond)->Iterations(3);

void LookUpTypedBeginnings(benchmark::State& state) {
    const auto& names = MixedCompletions();
    ManualClock clock;
    LearningOptions options;
    TListHandler registry(options, clock);
    for (const auto& name : names) {
        registry.AddCompletion(MakeItem(ikCompletion, name));
    }
    std::vector<std::u16string> typed;
    for (std::size_t index = 0; index < names.size(); index += 7) {
        typed.push_back(names[index].substr(0, 3 + index % 4));
    }
    std::size_t index = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        const auto keys = registry.IsSearch(TextKey(typed[index]));
        found += keys ? keys->size() : 0;
        index = index + 1 == typed.size() ? 0 : index + 1;
    }
    benchmark::DoNotOptimize(found);
}
BENCHMARK(LookUpTypedBeginnings)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace vorlin::bench
