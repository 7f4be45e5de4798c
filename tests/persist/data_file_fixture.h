#pragma once

#include <gtest/gtest.h>

#include "persist/xml_io.h"
#include "platform/persistence_services.h"
#include "store/keys.h"
#include "support/temporary_folder.h"

namespace vorlin::testing {

// A data folder, the real file services of the platform, a fixed clock, and helpers that
// make items the way the editor does.
class DataFileTest : public ::testing::Test {
  protected:
    std::unique_ptr<TItem> MakeItem(TItemKind kind, std::u16string trigger,
                                    std::u16string text = u"") {
        auto item = std::make_unique<TItem>(EncodeDateTime(2012, 5, 4, 13, 20, 6), trigger,
                                            std::move(text));
        item->pKind = kind;
        item->pMnemonic = trigger;
        item->pKey = TextKey(trigger);
        item->pCount = 1;
        item->pIconIndex = 6;
        item->pTrigger = {9, 13, 32};
        return item;
    }

    // Writes `body` between "<vorlin>" lines as a data file and returns its path.
    std::filesystem::path FileWith(std::string_view name, std::string_view body) {
        const auto path = folder / name;
        WriteBytes(path, std::string("<vorlin>\r\n") + std::string(body) + "</vorlin>\r\n");
        return path;
    }

    TemporaryFolder folder;
    std::unique_ptr<DurableFiles> files = MakeDurableFiles();
    ManualClock clock{EncodeDateTime(2026, 12, 12, 9, 30)};
    TXMLIO io{*files, clock};
    TOptions options;
    TListHandler registry{options, clock};
};

}  // namespace vorlin::testing
