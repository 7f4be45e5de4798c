// The keyboard layer's costs: reading a layout at start-up, decoding one hooked keystroke
// (on the path of every key the user types), and preparing the keystrokes of a paragraph.
#include <benchmark/benchmark.h>

#include <string>

#include "keyboard/key_decoder.h"
#include "keyboard/key_map.h"
#include "keyboard/key_typer.h"
#include "keyboard/us_layout.h"

namespace vorlin::bench {
namespace {

// Each call passes its arguments to DoNotOptimize so the calls are not optimised away. Events and
// sleeps do nothing, which leaves only the typer's own work in the timing.
class DiscardingDesktop final : public KeyInjector, public EventPump {
  public:
    void SendKey(std::uint8_t virtual_key, std::uint8_t scan_code, bool key_up) override {
        benchmark::DoNotOptimize(virtual_key + scan_code + key_up);
    }
    void SendUnicode(char16_t unit, bool key_up) override {
        benchmark::DoNotOptimize(unit + key_up);
    }
    void ProcessPendingEvents() override {}
    void Sleep(int milliseconds) override { benchmark::DoNotOptimize(milliseconds); }
};

// Both statics are built on the first call and shared by the decode and typing benchmarks, so
// building the map is not timed there.
const TKMKeyMap& UsMap() {
    static UsLayoutTranslator layout;
    static const TKMKeyMap map(layout);
    return map;
}

void BM_BuildKeyMap(benchmark::State& state) {
    UsLayoutTranslator layout;
    for (auto _ : state) {
        // The map is built inside the loop so each iteration times a whole construction. Reading
        // Slot('A') keeps the map in use.
        TKMKeyMap map(layout);
        benchmark::DoNotOptimize(map.Slot('A'));
    }
}
BENCHMARK(BM_BuildKeyMap)->Unit(benchmark::kMillisecond);

void BM_DecodeLetterPressAndRelease(benchmark::State& state) {
    KeyDecoder decoder(UsMap());
    TKbDllHookStruct record;
    record.vkCode = 'E';
    // The scan code is taken from the map so the record matches what the layout gives for 'E'.
    record.scanCode = UsMap().Slot('E')->ScanCode();
    const ModifierKeys shift{false, true, true, false, false};
    for (auto _ : state) {
        // Each iteration decodes a press and then a release, so the time per iteration covers two
        // decodes.
        benchmark::DoNotOptimize(decoder.Decode(record, kKeyDownMessage, false, shift));
        benchmark::DoNotOptimize(decoder.Decode(record, kKeyUpMessage, false, shift));
    }
}
BENCHMARK(BM_DecodeLetterPressAndRelease);

void BM_TypeParagraph(benchmark::State& state) {
    DiscardingDesktop desktop;
    NoHeldModifierKeys no_modifiers;
    KeyTyper typer(UsMap(), desktop, desktop, no_modifiers, [] { return 0; });
    const std::u16string paragraph =
        u"Dear Ms. Lindqvist, thank you for your order #4711 of 12 May. The parts (3 x "
        u"\u00E9tui, 2 x case) ship today; the invoice follows by e-mail.\r\n";
    for (auto _ : state) {
        typer.TypeText(paragraph);
    }
    // Items are the paragraph's UTF-16 units, so the reported rate is per character typed. The
    // paragraph mixes letters, digits, punctuation, one accented letter and a CR LF.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(paragraph.size()));
}
BENCHMARK(BM_TypeParagraph);

}  // namespace
}  // namespace vorlin::bench
