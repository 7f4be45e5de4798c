// Reading an X keyboard layout into the key map: done at start-up and again whenever the
// user switches layouts, so it must stay well below what a user notices.
#include <benchmark/benchmark.h>

#include "keyboard/key_map.h"
#include "platform/x11/xkb_key_translator.h"

namespace vorlin::bench {
namespace {

XkbLayoutNames Names(const char* layout, const char* variant) {
    XkbLayoutNames names;
    names.layout = layout;
    names.variant = variant;
    return names;
}

// The key map over a layout already read: the dead-key layouts ask the compose table for
// every key after every dead key.
void BM_BuildKeyMapFromXkbLayout(benchmark::State& state, const char* layout, const char* variant) {
    const auto translator = XkbKeyTranslator::FromNames(Names(layout, variant));
    for (auto _ : state) {
        TKMKeyMap map(*translator);
        benchmark::DoNotOptimize(map.Slot('A'));
    }
}
BENCHMARK_CAPTURE(BM_BuildKeyMapFromXkbLayout, us, "us", "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildKeyMapFromXkbLayout, us_intl, "us", "intl")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildKeyMapFromXkbLayout, de, "de", "")->Unit(benchmark::kMillisecond);

// Compiling a keymap from its names (the program reads the server's instead, which is
// cheaper) and the virtual-key assignment.
void BM_CompileXkbLayout(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(XkbKeyTranslator::FromNames(Names("de", "")));
    }
}
BENCHMARK(BM_CompileXkbLayout)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorlin::bench
