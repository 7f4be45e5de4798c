// Feeds arbitrary bytes to every data-file reader. Beyond the sanitizers' checks it asserts
// that our own output reads back as written: saving what a file loads, loading that and
// saving again settles on the same bytes, so no text is escaped one way and read another.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "persist/xml_io.h"
#include "support/temporary_folder.h"

namespace {

using namespace vorlin;

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

using testing::ReadBytes;
using testing::WriteBytes;

// Writes files directly: the fuzzer checks what is written, not how durably, and flushing to
// disk would slow it a hundredfold.
class PlainFiles final : public DurableFiles {
  public:
    std::unique_ptr<DurableFileWriter> Create(
        const std::filesystem::path& target, const std::optional<std::filesystem::path>&) override {
        class Writer final : public DurableFileWriter {
          public:
            explicit Writer(const std::filesystem::path& target)
                : stream_(target, std::ios::binary | std::ios::trunc) {}
            void Write(std::string_view bytes) override {
                stream_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            }
            void Commit() override { stream_.close(); }

          private:
            std::ofstream stream_;
        };
        return std::make_unique<Writer>(target);
    }
};

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        // Memory-backed when the system offers it: the files are written thousands of times.
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        auto path = base / ("vorlin-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static PlainFiles files;
    const ManualClock clock(EncodeDateTime(2026, 12, 12, 9, 30));
    const TXMLIO io(files, clock);
    const auto input = Folder() / "input.xml";
    WriteBytes(input, std::string_view(reinterpret_cast<const char*>(data), size));

    TOptions options;
    io.LoadOptionsFromFile(input, options);
    TStats stats(clock);
    io.LoadStatsFromFile(input, stats);
    io.LoadFiltersFromFile(input);

    TOptions item_options;  // items load before the options, with the initial values
    TListHandler registry(item_options, clock);
    io.LoadItemsFromFile(input, registry);
    io.LoadAppsFromFile(input, registry);

    // A text that holds a written-out reference ("&#x3C;") reads back decoded, one layer
    // at a time, so our own output may change on the first readings; it must settle.
    const auto first = Folder() / "first.xml";
    const auto second = Folder() / "second.xml";
    io.SaveItemsToFile(first, registry);
    bool settled = false;
    for (int round = 0; round < 6 && !settled; ++round) {
        TListHandler reloaded(item_options, clock);
        io.LoadItemsFromFile(first, reloaded);
        io.SaveItemsToFile(second, reloaded);
        settled = ReadBytes(first) == ReadBytes(second);
        std::filesystem::rename(second, first);
    }
    Require(settled);

    io.SaveAppsToFile(first, registry);
    TListHandler apps(item_options, clock);
    io.LoadAppsFromFile(first, apps);
    io.SaveAppsToFile(second, apps);
    Require(ReadBytes(first) == ReadBytes(second));

    // Some initial values of the options lie outside what the file accepts, so a first
    // save may change on reading; from then on the options must stay put.
    io.SaveOptionsToFile(first, options);
    TOptions options_read;
    io.LoadOptionsFromFile(first, options_read);
    io.SaveOptionsToFile(first, options_read);
    TOptions options_again;
    io.LoadOptionsFromFile(first, options_again);
    io.SaveOptionsToFile(second, options_again);
    Require(ReadBytes(first) == ReadBytes(second));
    return 0;
}
