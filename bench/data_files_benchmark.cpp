// Loading and saving an item file of 100,000 replacements and completions plus 300,000
// candidates, the peak memory a load takes per item, and the floor for any reader: reading
// the same bytes and counting their "<item" tags with memmem.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>

#include "bench_data.h"
#include "persist/xml_io.h"
#include "platform/persistence_services.h"
#include "support/temporary_folder.h"

namespace vorlin::bench {
namespace {

// kItems is the divisor of the per-item counters. It matches the generated file because
// DistinctWords returns exactly this many texts.
constexpr std::size_t kReplacementsAndCompletions = 100'000;
constexpr std::size_t kCandidates = 300'000;
constexpr std::size_t kItems = kReplacementsAndCompletions + kCandidates;

// The path is fixed and reused across runs, and File() makes the file only if it is missing. To
// pick up changes to GenerateFile, the file must be deleted first.
std::filesystem::path BenchmarkFile() {
    return std::filesystem::temp_directory_path() / "vorlin-bench-400k" / "Vorlin.xml";
}

void GenerateFile(const std::filesystem::path& file) {
    ManualClock clock(45000.5);
    LearningOptions options;
    TListHandler registry(options, clock);
    WordMaker maker(31);
    const auto names = DistinctWords(maker, kItems, true);
    for (std::size_t index = 0; index < names.size(); ++index) {
        // Of the 400,000 names, indices 0 to 49,999 become replacements, 50,000 to 99,999
        // completions, and the remaining 300,000 candidates.
        if (index < kReplacementsAndCompletions / 2) {
            registry.AddReplacement(MakeItem(ikReplacement, names[index]));
        } else if (index < kReplacementsAndCompletions) {
            auto item = MakeItem(ikCompletion, names[index]);
            item->pReplacement.clear();
            item->pFolder = u"AutoCompletions";
            registry.AddCompletion(std::move(item));
        } else {
            auto item = MakeItem(ikCandidate, names[index]);
            item->pReplacement.clear();
            item->pMnemonic.clear();
            registry.AddCandidate(std::move(item));
        }
    }
    // The folder must exist before the save creates the file inside it.
    std::filesystem::create_directories(file.parent_path());
    const auto files = MakeDurableFiles();
    TXMLIO(*files, clock).SaveItemsToFile(file, registry);
}

// The file is made once, by a child process, so that making it does not count towards this
// process's peak memory.
const std::filesystem::path& File() {
    // The function-local static is initialised once, on first use, so later benchmarks reuse the
    // same path without checking or forking again.
    static const std::filesystem::path file = [] {
        const auto path = BenchmarkFile();
        if (!std::filesystem::exists(path)) {
            const pid_t child = fork();
            if (child == 0) {
                GenerateFile(path);
                // _exit ends the child without running exit handlers or flushing stdio buffers it
                // inherited from the parent.
                _exit(0);
            }
            int status = 0;
            // The parent blocks until the child has written the file, so the first reader sees a
            // complete file.
            waitpid(child, &status, 0);
        }
        return path;
    }();
    return file;
}

// Returns the number after the first line that starts with field, in the kB units that
// /proc/self/status uses. For example, "VmHWM:\t  812340 kB" gives 812340, because atoll skips the
// leading whitespace and stops at the space. Returns 0 when no line matches, for instance where
// /proc is absent.
std::int64_t StatusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field)) {
            return std::atoll(line.c_str() + std::strlen(field));
        }
    }
    return 0;
}

// Runs first: the process's peak memory then comes from this load.
void PeakMemoryOfALoad(benchmark::State& state) {
    const auto& file = File();
    for (auto _ : state) {
        // VmHWM is the peak resident size over the whole process, so peak minus before equals this
        // load's peak only if nothing earlier reached higher. For example, 900,000 kB minus
        // 100,000 kB gives 800,000 × 1024 / 400,000 = 2,048 bytes per item.
        const std::int64_t before = StatusKilobytes("VmRSS:");
        ManualClock clock(45000.5);
        TOptions options;
        TListHandler registry(options, clock);
        const auto files = MakeDurableFiles();
        TXMLIO(*files, clock).LoadItemsFromFile(file, registry);
        const std::int64_t peak = StatusKilobytes("VmHWM:");
        state.counters["peak_bytes_per_item"] =
            static_cast<double>(peak - before) * 1024.0 / kItems;
        state.counters["file_bytes_per_item"] =
            static_cast<double>(std::filesystem::file_size(file)) / kItems;
    }
}
// A second iteration would read the same high-water mark, so one iteration is all this counter can
// use.
BENCHMARK(PeakMemoryOfALoad)->Iterations(1)->Unit(benchmark::kMillisecond);

void LoadItemFile(benchmark::State& state) {
    const auto& file = File();
    for (auto _ : state) {
        ManualClock clock(45000.5);
        TOptions options;
        auto registry = std::make_unique<TListHandler>(options, clock);
        const auto files = MakeDurableFiles();
        TXMLIO(*files, clock).LoadItemsFromFile(file, *registry);
        // Destroying 400,000 items is excluded from the timing, so only the load is measured.
        state.PauseTiming();
        registry.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(LoadItemFile)->Unit(benchmark::kMillisecond)->Iterations(3);

// One item whose text is written as that many distinct character references (a crafted or
// damaged file, say): loading it must take time in proportion to its size.
void LoadItemWithManyDistinctReferences(benchmark::State& state) {
    const vorlin::testing::TemporaryFolder folder;
    const auto file = folder / "Vorlin.xml";
    {
        std::string replacement;
        // Index i writes "&#x" plus the hex of 0x4E00 + i mod 0xB000, for example "&#x4E00;" for 0
        // and "&#x4EFF;" for 255. Indices from 45,056 (0xB000) on repeat the code points of
        // earlier indices.
        for (std::int64_t index = 0; index < state.range(0); ++index) {
            char reference[16];
            std::snprintf(reference, sizeof reference, "&#x%X;",
                          static_cast<unsigned>(0x4E00 + index % 0xB000));
            replacement += reference;
        }
        std::ofstream stream(file, std::ios::binary);
        stream << "<vorlin>\r\n<item key=\"" << TextKey(u"many") << "\" name=\"many\" "
               << "mnemonic=\"many\" kind=\"0\" replacement=\"" << replacement
               << "\" />\r\n</vorlin>\r\n";
    }
    for (auto _ : state) {
        ManualClock clock(45000.5);
        TOptions options;
        TListHandler registry(options, clock);
        const auto files = MakeDurableFiles();
        TXMLIO(*files, clock).LoadItemsFromFile(file, registry);
        benchmark::DoNotOptimize(registry.IsReplacement(u"many"));
    }
    // Together with Complexity(), this lets the library fit the measured time against the
    // reference count.
    state.SetComplexityN(state.range(0));
}
// Range with multiplier 4 runs the values 1,250, 4,096, 16,384, 65,536 and 80,000: the bounds plus
// the powers of 4 between them.
BENCHMARK(LoadItemWithManyDistinctReferences)
    ->ArgName("references")
    ->RangeMultiplier(4)
    ->Range(1'250, 80'000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

void SaveItemFile(benchmark::State& state) {
    const auto& file = File();
    ManualClock clock(45000.5);
    TOptions options;
    TListHandler registry(options, clock);
    const auto files = MakeDurableFiles();
    const TXMLIO io(*files, clock);
    // The load happens once, outside the loop, so the iterations time only the save.
    io.LoadItemsFromFile(file, registry);
    // Saving beside the generated file, under another name, leaves the shared input for the other
    // benchmarks unchanged.
    const auto target = file.parent_path() / "Saved.xml";
    for (auto _ : state) {
        io.SaveItemsToFile(target, registry);
    }
}
BENCHMARK(SaveItemFile)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor: read the bytes and count the records.
void ReadAndCountWithMemmem(benchmark::State& state) {
    const auto& file = File();
    for (auto _ : state) {
        // The file is read on every iteration, so the floor includes reading the bytes as well as
        // scanning them.
        const std::string bytes = testing::ReadBytes(file);
        std::size_t count = 0;
        const char* position = bytes.data();
        const char* end = bytes.data() + bytes.size();
        while (const void* found =
                   memmem(position, static_cast<std::size_t>(end - position), "<item", 5)) {
            ++count;
            // The search resumes just past the 5 matched bytes, so each occurrence is counted
            // once. Any tag that begins with "<item" also counts.
            position = static_cast<const char*>(found) + 5;
        }
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(ReadAndCountWithMemmem)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace vorlin::bench
