#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/list_handler.h"
#include "text/token.h"

namespace vorlin {

// What the replacement-list import did.
struct ListImportResult {
    int lines = 0;            // non-empty lines read
    int filed = 0;            // replacements filed
    int discarded = 0;        // lines whose trigger was already filed (the first filed wins)
    int without_trigger = 0;  // lines without a blank, which name no trigger
};

// Reads a text file of "trigger replacement" lines (see ReadTextFile) and files a case-sensitive
// replacement per non-empty line: the trigger is the text before the first blank, the replacement
// the rest after the blanks that follow it. A line without a blank names no trigger and is skipped:
// filed with an empty trigger it would fire at every press of Space on an empty word, and the next
// start would drop it. The items go into a folder named after the file. Throws std::runtime_error
// when the file cannot be read.
ListImportResult ImportReplacementList(const std::filesystem::path& file, TListHandler& registry,
                                       TDateTime now);

// The words a text offers for import: runs of at least 6 word characters, counted without
// regard to case, kept when at least `minimum_length` long and seen `minimum_count` times,
// in sorted order.
std::vector<HarvestedWord> HarvestWords(TToken& token, std::u16string_view text, int minimum_length,
                                        int minimum_count,
                                        const TToken::ProgressReport& progress = {});
// The same for a caller on a worker thread: `step` hears every run of word characters
// counted and stops the harvest by answering false, which makes the result nothing. Also
// says how many distinct words were found before the minimums were applied.
struct WordHarvest {
    std::vector<HarvestedWord> words;
    std::size_t candidates = 0;
};
std::optional<WordHarvest> HarvestWords(std::u16string_view text, int minimum_length,
                                        int minimum_count, const HarvestStepCheck& step);

// Files each word, with `prepend` and `append` around it, as a completion in the folder
// "Imported"; returns how many were offered (a key already filed discards the new one but
// is counted all the same, as the import always reported).
int AddWordsAsCompletions(TListHandler& registry, const std::vector<std::u16string>& words,
                          std::u16string_view prepend, std::u16string_view append,
                          bool case_sensitive, TDateTime now);

// A text file as the imports read it: UTF-8 when it starts with the UTF-8 byte order mark
// or is valid UTF-8, otherwise Windows-1252. Throws std::runtime_error when the file cannot
// be read.
std::u16string ReadTextFile(const std::filesystem::path& file);

}  // namespace vorlin
