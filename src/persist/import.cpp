/*
 * Loads text files and turns their contents into list items. ReadTextFile reads a whole file and
 * decodes it. ImportReplacementList splits that text into lines of the form mnemonic, blanks,
 * replacement, and files each as a case-sensitive replacement item. HarvestWords collects long,
 * repeated words from text, filtered by length and count. AddWordsAsCompletions files chosen words
 * as completion items.
 */
#include "persist/import.h"

#include <fstream>
#include <stdexcept>

#include "store/keys.h"
#include "text/code_page.h"

namespace vorlin {

namespace {

// CR, LF and CRLF each end a line; for example, u"a\r\nb\rc" gives "a", "b" and "c". A final break
// adds no empty last line, but an empty line between breaks is kept. The views point into text,
// which must outlive them.
std::vector<std::u16string_view> SplitLines(std::u16string_view text) {
    std::vector<std::u16string_view> lines;
    std::size_t start = 0;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] == u'\r' || text[index] == u'\n') {
            lines.push_back(text.substr(start, index - start));
            if (text[index] == u'\r' && index + 1 < text.size() && text[index + 1] == u'\n') {
                ++index;
            }
            start = index + 1;
        }
    }
    if (start < text.size()) {
        lines.push_back(text.substr(start));
    }
    return lines;
}

}  // namespace

std::u16string ReadTextFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        throw std::runtime_error("Cannot open " + file.string());
    }
    std::string bytes;
    char chunk[1 << 16];
    // The loop runs once more after the last full block: read fails at end of file, but gcount
    // still holds the bytes it took.
    while (stream.read(chunk, sizeof chunk) || stream.gcount() > 0) {
        bytes.append(chunk, static_cast<std::size_t>(stream.gcount()));
    }
    if (stream.bad()) {
        throw std::runtime_error("Cannot read " + file.string());
    }
    return DecodeTextFile(bytes);
}

ListImportResult ImportReplacementList(const std::filesystem::path& file, TListHandler& registry,
                                       TDateTime now) {
    const std::u16string text = ReadTextFile(file);
    // Every imported item is filed under the file's name, extension included.
    const std::u16string folder = file.filename().u16string();
    ListImportResult result;
    for (const std::u16string_view line : SplitLines(text)) {
        // Empty lines are skipped without being counted, so lines counts only the non-empty ones.
        if (line.empty()) {
            continue;
        }
        ++result.lines;
        const std::size_t blank = line.find(u' ');
        // A line with no blank, or one that starts with a blank, has no mnemonic and is counted as
        // without a trigger.
        if (blank == std::u16string_view::npos || blank == 0) {
            ++result.without_trigger;
            continue;
        }
        auto item = std::make_unique<TItem>(now);
        item->pFolder = folder;
        item->pCaseSensitive = true;
        item->pKind = ikReplacement;
        // Tab, carriage return and space, given as character codes.
        item->pTrigger = {9, 13, 32};
        item->pCount = 1;
        item->pMnemonic = line.substr(0, blank);
        // Any run of blanks after the mnemonic is skipped; a line such as u"btw   " files an empty
        // replacement.
        const std::size_t rest = line.find_first_not_of(u' ', blank);
        item->pReplacement = rest == std::u16string_view::npos ? std::u16string()
                                                               : std::u16string(line.substr(rest));
        item->pName = item->pMnemonic;
        item->pKey = TextKey(item->pMnemonic);
        // A null return means the registry did not take the item, and it is counted as discarded.
        if (registry.AddReplacement(std::move(item)) != nullptr) {
            ++result.filed;
        } else {
            ++result.discarded;
        }
    }
    return result;
}

namespace {

// Harvested words shorter or rarer than asked for are left out.
std::vector<HarvestedWord> KeepWords(std::vector<HarvestedWord> words, int minimum_length,
                                     int minimum_count) {
    std::vector<HarvestedWord> kept;
    for (HarvestedWord& word : words) {
        // Example: with minimum_length 8 and minimum_count 3, a 9-letter word seen 3 times is
        // kept, and a 7-letter word is dropped however often it occurs.
        if (static_cast<int>(word.word.size()) >= minimum_length && word.count >= minimum_count) {
            kept.push_back(std::move(word));
        }
    }
    return kept;
}

// The harvest always looks for runs of at least six word characters; the shortest word
// kept is a filter on its result.
constexpr int kHarvestWordLength = 6;

}  // namespace

std::vector<HarvestedWord> HarvestWords(TToken& token, std::u16string_view text, int minimum_length,
                                        int minimum_count, const TToken::ProgressReport& progress) {
    // Words are harvested at six characters or more whatever minimum_length is, so a minimum below
    // six never yields a shorter word.
    return KeepWords(token.GetWordsOfInterest(text, kHarvestWordLength, progress), minimum_length,
                     minimum_count);
}

std::optional<WordHarvest> HarvestWords(std::u16string_view text, int minimum_length,
                                        int minimum_count, const HarvestStepCheck& step) {
    auto words = HarvestWordsOfInterest(text, kHarvestWordLength, step);
    // When the harvest yields no result, nullopt is passed on; otherwise candidates counts the
    // words before KeepWords filters them.
    if (!words) {
        return std::nullopt;
    }
    WordHarvest harvest;
    harvest.candidates = words->size();
    harvest.words = KeepWords(std::move(*words), minimum_length, minimum_count);
    return harvest;
}

int AddWordsAsCompletions(TListHandler& registry, const std::vector<std::u16string>& words,
                          std::u16string_view prepend, std::u16string_view append,
                          bool case_sensitive, TDateTime now) {
    // Each word is framed by prepend and append, and that one text serves as the item's name, its
    // mnemonic and the source of its key.
    for (const std::u16string& word : words) {
        auto item = std::make_unique<TItem>(now);
        item->pName = std::u16string(prepend) + word + std::u16string(append);
        item->pMnemonic = item->pName;
        item->pKey = TextKey(item->pName);
        item->pKind = ikCompletion;
        item->pFolder = u"Imported";
        item->pCaseSensitive = case_sensitive;
        item->pCount = 1;
        registry.AddCompletion(std::move(item));
    }
    // Returns the number of words offered, whatever AddCompletion did with each.
    return static_cast<int>(words.size());
}

}  // namespace vorlin
