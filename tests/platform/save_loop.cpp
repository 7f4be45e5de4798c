// Saves an item file over and over, alternating between two versions, until it is
// killed; the crash-safety test kills it at random moments.
#include <cstdlib>
#include <iostream>

#include "persist/xml_io.h"
#include "platform/persistence_services.h"
#include "store/keys.h"
#include "text/utf.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: save_loop FILE ITEMS\n";
        return 2;
    }
    using namespace vorlin;
    const std::filesystem::path file(argv[1]);
    const int items = std::atoi(argv[2]);
    ManualClock clock(45000.5);
    LearningOptions options;
    TListHandler first(options, clock);
    TListHandler second(options, clock);
    for (int index = 0; index <= items; ++index) {
        for (TListHandler* registry : {&first, &second}) {
            if (index == items && registry == &first) {
                continue;  // the second version has one item more
            }
            auto item = std::make_unique<TItem>(clock.Now());
            item->pName = AsciiToUtf16("trigger" + std::to_string(index));
            item->pMnemonic = item->pName;
            item->pReplacement = u"a replacement text that makes the file a good deal longer";
            item->pKey = TextKey(item->pName);
            item->pCount = 1;
            registry->AddReplacement(std::move(item));
        }
    }
    const auto files = MakeDurableFiles();
    const TXMLIO io(*files, clock);
    io.SaveItemsToFile(file, first);
    std::cout << "ready" << std::endl;
    for (;;) {
        io.SaveItemsToFile(file, second);
        io.SaveItemsToFile(file, first);
    }
}
