#pragma once

#include <string>

#include "persist/import.h"

namespace vorlin {

// The texts of the word import window.

// The text area's text before anything is opened or pasted.
inline constexpr char16_t kWordImportIntroduction[] =
    u"\n\n    Use the Open button, or paste your text here to have \n"
    u"    Vorlin scan it for frequently used words and phrases";
inline constexpr char16_t kWordImportNote[] =
    u"Please note, scanning a large file for all text patterns may take some time";

// "%d words (from %d candidates) in %0.2f seconds".
std::u16string WordImportSummary(int words, int candidates, double seconds);
// "%d words and phrases imported".
std::u16string WordsImportedMessage(int count);
// What the replacement-list import tells the user: nothing when every line was filed,
// otherwise how many were and which lines were passed over and why.
std::u16string ReplacementListReport(const ListImportResult& result);
// What the text area says when it shows only the beginning of a large file.
std::u16string LargeFileNote(int shown_characters, long long total_characters);

}  // namespace vorlin
