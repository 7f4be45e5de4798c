/*
 * Builds a complete set of program data for window tests in a temporary folder: a manual clock
 * fixed at one moment, options, the item registry, statistics, a token, durable files and XML I/O,
 * plus an empty clipboard, a settable list of running programs and scripted prompts. File adds one
 * item to the registry by kind, and OptionsParts hands the members to the options window.
 * Declaration order matters: registry, stats, token and io are built from clock, options,
 * clipboard, locale and files, so each of those must be declared above its user.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "persist/options.h"
#include "persist/stats.h"
#include "persist/xml_io.h"
#include "platform/persistence_services.h"
#include "store/keys.h"
#include "store/list_handler.h"
#include "support/temporary_folder.h"
#include "text/clock.h"
#include "text/date_time.h"
#include "text/token.h"
#include "ui/scripted_prompts.h"
#include "ui/views/options_window.h"

namespace vorlin::testing {

// Reports the clipboard as always empty.
class NoClipboard final : public ClipboardReader {
  public:
    std::u16string ReadClipboardText() override { return {}; }
};

// Returns whatever paths the test put into paths, as a fresh copy on each call.
class FixedPrograms final : public RunningPrograms {
  public:
    std::vector<std::u16string> ProgramPaths() override { return paths; }
    std::vector<std::u16string> paths;
};

// The program's data as the management windows see it, in a folder of its own, with the
// real files and a scripted user.
struct WindowFixture {
    // Every item and every log fact is stamped from this clock, so results never depend on the
    // real time.
    WindowFixture() : clock(EncodeDateTime(2012, 5, 4, 13, 20, 7)) {}

    // The key comes from the name for completions and from the mnemonic for every other kind.
    // Calculator and find items are filed as specials, and any kind not named in the switch is
    // filed as a replacement. The registry's pointer to the filed item is returned.
    TItem* File(TItemKind kind, std::u16string name, std::u16string mnemonic,
                TItemStatus status = isActive, int count = 1) {
        auto item = std::make_unique<TItem>(clock.Now());
        item->pKind = kind;
        item->pName = name;
        item->pMnemonic = mnemonic;
        item->pKey = TextKey(kind == ikCompletion ? name : mnemonic);
        item->pStatus = status;
        item->pCount = count;
        switch (kind) {
            case ikCompletion:
                return registry.AddCompletion(std::move(item));
            case ikRun:
                return registry.AddRun(std::move(item));
            case ikCalculator:
            case ikFind:
                return registry.AddSpecial(std::move(item));
            default:
                return registry.AddReplacement(std::move(item));
        }
    }

    // The lambda reads clock.Now() when it is called, so the log facts carry the clock's time at
    // that moment rather than at the call to OptionsParts.
    OptionsWindowParts OptionsParts() {
        return OptionsWindowParts{options,
                                  registry,
                                  stats,
                                  token,
                                  nullptr,
                                  programs,
                                  *files,
                                  folder.Path(),
                                  clock,
                                  prompts,
                                  QStringLiteral("1.3.5.118"),
                                  [this] {
                                      LogFacts facts;
                                      facts.build = u"1.3.5.118";
                                      facts.date = clock.Now();
                                      facts.language = u"English";
                                      return facts;
                                  }};
    }

    TemporaryFolder folder;
    ManualClock clock;
    TOptions options;
    TListHandler registry{options, clock};
    TStats stats{clock};
    NoClipboard clipboard;
    LocaleSettings locale;
    TToken token{clock, clipboard, locale};
    // io, just below, dereferences files while it is being built, so files must stay declared
    // ahead of it.
    std::unique_ptr<DurableFiles> files = MakeDurableFiles();
    TXMLIO io{*files, clock};
    FixedPrograms programs;
    ScriptedPrompts prompts;
};

}  // namespace vorlin::testing
