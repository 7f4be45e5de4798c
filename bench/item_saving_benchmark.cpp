// Saving the item file soon after an edit, with 10,000 and 100,000 items: what the main
// thread spends making the file's bytes, what a save costs that also writes and flushes the
// file to disk there, and what the main thread spends when a worker writes the file.
#include <benchmark/benchmark.h>

#include "bench_data.h"
#include "persist/background_file_writer.h"
#include "persist/program_data.h"
#include "persist/xml_io.h"
#include "platform/persistence_services.h"
#include "support/temporary_folder.h"

namespace vorlin::bench {
namespace {

// Collects the bytes of a file and drops them: the cost of making the file alone.
class DiscardingFiles final : public DurableFiles {
  public:
    std::unique_ptr<DurableFileWriter> Create(
        const std::filesystem::path&, const std::optional<std::filesystem::path>&) override {
        class Writer final : public DurableFileWriter {
          public:
            void Write(std::string_view bytes) override { bytes_.append(bytes); }
            void Commit() override { benchmark::DoNotOptimize(bytes_.data()); }

          private:
            std::string bytes_;
        };
        return std::make_unique<Writer>();
    }
};

// Replacements and completions in 300 folders, as a well-used registry holds them.
struct Registry {
    explicit Registry(std::size_t count) : clock(45000.5), registry(options, clock) {
        WordMaker maker(17);
        const auto names = DistinctWords(maker, count, true);
        for (std::size_t index = 0; index < names.size(); ++index) {
            const bool completion = index % 3 == 2;
            auto item = MakeItem(completion ? ikCompletion : ikReplacement, names[index]);
            item->pFolder =
                u"Folder " + std::u16string(1, static_cast<char16_t>(u'A' + index % 26)) +
                u"\\Part " + std::u16string(1, static_cast<char16_t>(u'a' + index % 12));
            if (completion) {
                item->pReplacement.clear();
                registry.AddCompletion(std::move(item));
            } else {
                registry.AddReplacement(std::move(item));
            }
        }
    }
    ManualClock clock;
    TOptions options;
    TListHandler registry;
};

void MakeItemFileBytes(benchmark::State& state) {
    const Registry data(static_cast<std::size_t>(state.range(0)));
    DiscardingFiles files;
    const TXMLIO io(files, data.clock);
    for (auto _ : state) {
        io.SaveItemsToFile("Vorlin.xml", data.registry);
    }
}
BENCHMARK(MakeItemFileBytes)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void SaveItemFileOnTheMainThread(benchmark::State& state) {
    const Registry data(static_cast<std::size_t>(state.range(0)));
    const testing::TemporaryFolder folder;
    const auto files = MakeDurableFiles();
    const TXMLIO io(*files, data.clock);
    for (auto _ : state) {
        io.SaveItemsToFile(folder / "Vorlin.xml", data.registry);
    }
}
BENCHMARK(SaveItemFileOnTheMainThread)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void SaveItemFileThroughTheWorker(benchmark::State& state) {
    const Registry data(static_cast<std::size_t>(state.range(0)));
    const testing::TemporaryFolder folder;
    const auto files = MakeDurableFiles();
    BackgroundFileWriter writer(*files, {});
    const TXMLIO io(writer, data.clock);
    for (auto _ : state) {
        io.SaveItemsToFile(folder / "Vorlin.xml", data.registry);
        state.PauseTiming();
        writer.WaitUntilIdle();
        state.ResumeTiming();
    }
}
BENCHMARK(SaveItemFileThroughTheWorker)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// What the main thread spends per slice of a save soon after an edit: each iteration is one
// slice of 400 records (the slice the program uses), the files going to a worker.
void OneSliceOfASaveInSlices(benchmark::State& state) {
    const Registry data(static_cast<std::size_t>(state.range(0)));
    const testing::TemporaryFolder folder;
    const auto files = MakeDurableFiles();
    BackgroundFileWriter writer(*files, {});
    ProgramData program(folder.Path(), writer, data.clock);
    // The registry of the benchmark's data stands in for the program's: copy its items.
    std::vector<TItem*> items;
    data.registry.GetReplacementList(items);
    data.registry.GetCompletionList(items);
    for (const TItem* item : items) {
        auto copy = std::make_unique<TItem>(0);
        copy->Assign(*item);
        if (copy->pKind == ikCompletion) {
            program.registry.AddCompletion(std::move(copy));
        } else {
            program.registry.AddReplacement(std::move(copy));
        }
    }
    auto save = std::make_unique<DataSaveInSlices>(program, writer, data.clock);
    std::int64_t slices = 0;
    for (auto _ : state) {
        if (save->Step(400)) {
            state.PauseTiming();
            writer.WaitUntilIdle();
            save = std::make_unique<DataSaveInSlices>(program, writer, data.clock);
            state.ResumeTiming();
        }
        ++slices;
    }
    state.counters["slices_per_save"] = static_cast<double>(state.range(0)) / 400.0 + 1;
    benchmark::DoNotOptimize(slices);
}
BENCHMARK(OneSliceOfASaveInSlices)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vorlin::bench
