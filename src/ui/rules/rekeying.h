#pragma once

#include <functional>

#include "store/list_handler.h"

namespace vorlin {

// "Re-index textual database": every replacement, fast replace, run, calculator and find
// item gets the key of its trigger (TextKey of pMnemonic) and is filed again under it, so
// the key trees stay in order. An item whose new key is already taken in its tree keeps
// the key it had, so no item is ever lost.
struct ReKeyResult {
    int items = 0;    // items looked at
    int changed = 0;  // items filed under a new key
    int kept = 0;     // items that kept their key because the new one was taken
};

// `progress` hears (items done, items in all) after each item.
ReKeyResult ReKeyItems(TListHandler& registry,
                       const std::function<void(int done, int total)>& progress = {});

}  // namespace vorlin
