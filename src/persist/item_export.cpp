/*
 * Turns the registry's items into CSV. ItemsInFileOrder gathers them section by section,
 * StatusName and CsvField shape single fields, WriteItemsAsCsv writes the header and one row per
 * item to any stream, and ExportItemsAsCsv points that at a file and turns a failed write into an
 * exception.
 */
#include "persist/item_export.h"

#include <fstream>
#include <stdexcept>

#include "text/date_time.h"
#include "text/utf.h"

namespace vorlin {

std::vector<const TItem*> ItemsInFileOrder(const TListHandler& registry) {
    // One vector is handed to each section getter in turn, so rows come out as replacements, runs,
    // specials, completions, then candidates; the return only converts the pointers to const.
    std::vector<TItem*> items;
    registry.GetReplacementList(items);
    registry.GetRunList(items);
    registry.GetSpecialList(items);
    registry.GetCompletionList(items);
    registry.GetCandidateList(items);
    return {items.begin(), items.end()};
}

std::string StatusName(TItemStatus status) {
    switch (status) {
        case isActive:
            return "active";
        case isBlocked:
            return "blocked";
        default:
            return std::to_string(static_cast<int>(status));
    }
}

std::string CsvField(std::string_view text) {
    // Text without a comma, quote, CR or LF passes unchanged; otherwise each quote is doubled and
    // the whole is wrapped, so a,b becomes "a,b" and say "hi" becomes "say ""hi""".
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string field = "\"";
    for (const char character : text) {
        if (character == '"') {
            field.push_back('"');
        }
        field.push_back(character);
    }
    field.push_back('"');
    return field;
}

void WriteItemsAsCsv(std::ostream& out, const TListHandler& registry) {
    out << "kind,key,name,mnemonic,folder,status,usage,replacement,completion,run,runparameters,"
           "trigger,casesensitive,eraseinput,regex,cursorpos,iconindex,fuzzykey,timestamp\r\n";
    // Text fields are converted to UTF-8 and then quoted; the trigger character set is first
    // turned into text and goes the same way.
    const auto text = [](std::u16string_view value) { return CsvField(Utf16ToUtf8(value)); };
    const auto flag = [](bool value) { return value ? "True" : "False"; };
    for (const TItem* item : ItemsInFileOrder(registry)) {
        out << KindName(item->pKind) << ',' << item->pKey << ',' << text(item->pName) << ','
            << text(item->pMnemonic) << ',' << text(item->pFolder) << ','
            << StatusName(item->pStatus) << ',' << item->pCount << ',' << text(item->pReplacement)
            << ',' << text(item->pCompletion) << ',' << text(item->pRun) << ','
            << text(item->pRunParameters) << ','
            << CsvField(Utf16ToUtf8(CharSetToText(item->pTrigger))) << ','
            << flag(item->pCaseSensitive) << ',' << flag(item->pEraseInput) << ','
            << flag(item->pRegEx) << ',' << item->pCursorPos << ',' << item->pIconIndex << ','
            << item->pFuzzyKey << ',' << Utf16ToUtf8(FormatDateTime(item->pTimeStamp)) << "\r\n";
    }
}

void ExportItemsAsCsv(const std::filesystem::path& file, const TListHandler& registry) {
    std::ofstream stream(file, std::ios::binary);
    WriteItemsAsCsv(stream, registry);
    stream.close();
    // The state is checked after close, so a file that never opened, a failed write and a failed
    // final flush all end in the exception.
    if (!stream) {
        throw std::runtime_error("cannot write \"" + Utf16ToUtf8(file.u16string()) + "\"");
    }
}

}  // namespace vorlin
