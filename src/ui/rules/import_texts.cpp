/*
 * Builds the word import window's messages by handing a template and its values, each already
 * turned into text, to FormatText. Counts go through NumberText, seconds through snprintf, and the
 * replacement-list report is put together one paragraph at a time.
 */
#include "ui/rules/import_texts.h"

#include <cstdio>

#include "text/utf.h"
#include "ui/rules/text_format.h"

namespace vorlin {

std::u16string WordImportSummary(int words, int candidates, double seconds) {
    char elapsed[32];
    // The seconds get exactly two decimals before the conversion to UTF-16: 0.5 gives "0.50" and
    // 1.456 gives "1.46". The 32-character buffer holds any such value of a plausible size.
    std::snprintf(elapsed, sizeof elapsed, "%0.2f", seconds);
    return FormatText(u"%d words (from %d candidates) in %s seconds",
                      {NumberText(words), NumberText(candidates), AsciiToUtf16(elapsed)});
}

std::u16string WordsImportedMessage(int count) {
    return FormatText(u"%d words and phrases imported", {NumberText(count)});
}

std::u16string ReplacementListReport(const ListImportResult& result) {
    // When no line was passed over, the report is empty. Otherwise it is built one paragraph at a
    // time. For 10 lines with 7 filed, 2 without a trigger and 1 discarded, it has three
    // paragraphs. With 2 without a trigger and none discarded, the last paragraph is left out.
    if (result.without_trigger == 0 && result.discarded == 0) {
        return {};
    }
    std::u16string report = FormatText(u"%d of %d lines were imported as replacements.",
                                       {NumberText(result.filed), NumberText(result.lines)});
    if (result.without_trigger > 0) {
        report += FormatText(
            u"\r\n\r\n%d lines hold no blank between a trigger and its text "
            u"and were passed over.",
            {NumberText(result.without_trigger)});
    }
    if (result.discarded > 0) {
        report += FormatText(
            u"\r\n\r\n%d lines name a trigger that was already in use; the "
            u"replacement filed first was kept.",
            {NumberText(result.discarded)});
    }
    return report;
}

// The total is a long long, so a file with more characters than an int holds is still counted
// correctly in the note.
std::u16string LargeFileNote(int shown_characters, long long total_characters) {
    return FormatText(u"The text area shows the first %d of %d characters; Begin scans them all.",
                      {NumberText(shown_characters), NumberText(total_characters)});
}

}  // namespace vorlin
