#pragma once

#include <string>
#include <vector>

#include "platform/ports.h"

namespace vorlin {

// What the diagnostic log file says about the program and the machine. It describes the
// set-up only: no typed text, no item and no path of the user's ever goes into it.
struct LogFacts {
    std::u16string build;            // "1.3.5.118"
    TDateTime date = 0;              // today
    std::u16string language;         // English name; empty when it cannot be read
    std::u16string country;          // English name; empty when it cannot be read
    std::u16string keyboard_layout;  // the active layout's name
    std::u16string hooked_layout;    // the layout the key map was built for
    int min_delay = 0;               // the Advanced page's settings
    int max_delay = 0;
    int fuzzy_matching = 0;
};

// The log file's lines, in order: "Build: ", "Date: ", "Locale: ", "Keyboard Layout: ",
// "Hooked Keyboard Layout: ", then the Advanced page's "Typing Delay: " and
// "Fuzzy Matching: ".
std::vector<std::u16string> GatherLogInfo(const LogFacts& facts);

inline constexpr char16_t kLogCreatedMessage[] =
    u"Log file has been created. \r\n\r\nNo personal or private data is stored in this file.";
inline constexpr char16_t kLogFailedMessage[] =
    u"Unable to create the log file. \r\n\r\nPlease make sure you have selected a folder which "
    u"is writable.";

}  // namespace vorlin
