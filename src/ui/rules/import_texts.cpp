#include "ui/rules/import_texts.h"

#include <cstdio>

#include "text/utf.h"
#include "ui/rules/text_format.h"

namespace vorlin {

std::u16string WordImportSummary(int words, int candidates, double seconds) {
    char elapsed[32];
    std::snprintf(elapsed, sizeof elapsed, "%0.2f", seconds);
    return FormatText(u"%d words (from %d candidates) in %s seconds",
                      {NumberText(words), NumberText(candidates), AsciiToUtf16(elapsed)});
}

std::u16string WordsImportedMessage(int count) {
    return FormatText(u"%d words and phrases imported", {NumberText(count)});
}

std::u16string LargeFileNote(int shown_characters, long long total_characters) {
    return FormatText(u"The text area shows the first %d of %d characters; Begin scans them all.",
                      {NumberText(shown_characters), NumberText(total_characters)});
}

}  // namespace vorlin
