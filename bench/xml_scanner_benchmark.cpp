// The data-file scanner over an item file of 400,000 records (~160 MB), the size of the
// largest installations, against a bare memmem count of the records as the floor; and the
// scanner over damaged input, whose time must grow linearly with the size.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <string_view>

#include "persist/xml_scanner.h"

namespace vorlin::bench {
namespace {

constexpr std::size_t kRecords = 400'000;

std::string MakeItemFile() {
    std::string file = "<vorlin>\r\n<replacements>\r\n";
    file.reserve(kRecords * 420);
    for (std::size_t index = 0; index < kRecords; ++index) {
        const std::string number = std::to_string(1'922'512'606 + index * 7919);
        file += "<item key=\"" + number + "\" cursorpos=\"-1\" name=\"abc" + number +
                "\" mnemonic=\"abc\" folder=\"Imported\" fuzzykey=\"0\" kind=\"2\" "
                "trigger=\"9,13,32\" casesensitive=\"False\" eraseinput=\"False\" "
                "iconindex=\"6\" regex=\"False\" replacement=\"\" completion=\"\" run=\"\" "
                "runparameters=\"\" status=\"0\" timestamp=\"2012-05-04 13:20:06\" "
                "usage=\"3\" />\r\n";
    }
    file += "</replacements>\r\n</vorlin>\r\n";
    return file;
}

const std::string& ItemFile() {
    static const std::string file = MakeItemFile();
    return file;
}

void ScanItemFile(benchmark::State& state) {
    const std::string& file = ItemFile();
    std::size_t items = 0;
    for (auto _ : state) {
        XmlScanner scanner(file);
        XmlElement element;
        items = 0;
        while (scanner.Next(element)) {
            items += element.name == "item";
            benchmark::DoNotOptimize(element.attributes.data());
        }
        benchmark::DoNotOptimize(items);
    }
    state.counters["records"] = static_cast<double>(items);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(ScanItemFile)->Unit(benchmark::kMillisecond);

void CountItemTagsWithMemmem(benchmark::State& state) {
    const std::string& file = ItemFile();
    constexpr std::string_view kTag = "<item";
    std::size_t items = 0;
    for (auto _ : state) {
        items = 0;
        const char* at = file.data();
        const char* const end = file.data() + file.size();
        while (const void* found = memmem(at, end - at, kTag.data(), kTag.size())) {
            ++items;
            at = static_cast<const char*>(found) + kTag.size();
        }
        benchmark::DoNotOptimize(items);
    }
    state.counters["records"] = static_cast<double>(items);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(CountItemTagsWithMemmem)->Unit(benchmark::kMillisecond);

// Damage of every kind the scanner forgives, repeated: tags cut off by the next tag,
// unquoted and missing values, stray "<", unclosed quotes and an unclosed comment at the end.
void ScanDamagedInput(benchmark::State& state) {
    constexpr std::string_view kDamage =
        "<item name=\"a\"\r\n<a b c=d e=f/g <<x/ <a='1' b=\"<c d='2' </e <!x <a b=\"q\" ";
    std::string document;
    while (document.size() < static_cast<std::size_t>(state.range(0))) {
        document += kDamage;
    }
    document += "<!-- \"'";
    for (auto _ : state) {
        XmlScanner scanner(document);
        XmlElement element;
        std::size_t elements = 0;
        while (scanner.Next(element)) {
            ++elements;
        }
        benchmark::DoNotOptimize(elements);
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document.size()));
}
BENCHMARK(ScanDamagedInput)->RangeMultiplier(8)->Range(1 << 12, 1 << 24)->Complexity();

}  // namespace
}  // namespace vorlin::bench
