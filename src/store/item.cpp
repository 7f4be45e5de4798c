/*
 * Writes an item's record line for the item file and copies items field by field. AppendXML builds
 * an 8-bit line one attribute at a time in a fixed order, each as name="value". Text fields are
 * first escaped by StringToXML, AsIsToXML or CharSetToText and then written via AppendWindows1252;
 * numbers go through to_chars and flags become True or False. ToXML builds the same line and
 * decodes it back to UTF-16. KindName maps each kind value to its listing name.
 */
#include "store/item.h"

#include <charconv>
#include <iterator>

#include "text/code_page.h"
#include "text/escaping.h"

namespace vorlin {

namespace {

const char* BoolToText(bool value) {
    return value ? "True" : "False";
}

void AppendNumber(std::string& line, std::int64_t value) {
    // The longest int64, -9223372036854775808, has 20 characters. to_chars writes no terminator,
    // so only the characters up to result.ptr are appended.
    char digits[24];
    const auto result = std::to_chars(std::begin(digits), std::end(digits), value);
    line.append(digits, result.ptr);
}

// ` name="` ... `"`; the value is written by `write`.
template <typename Write>
void AppendAttribute(std::string& line, std::string_view name, Write&& write) {
    line.push_back(' ');
    line.append(name);
    line += "=\"";
    // The value is written between the quotes, so each helper writes only the value itself.
    write();
    line.push_back('"');
}

void AppendText(std::string& line, std::string_view name, std::u16string_view escaped) {
    AppendAttribute(line, name, [&] { AppendWindows1252(line, escaped); });
}

void AppendNumberAttribute(std::string& line, std::string_view name, std::int64_t value) {
    AppendAttribute(line, name, [&] { AppendNumber(line, value); });
}

void AppendFlag(std::string& line, std::string_view name, bool value) {
    AppendAttribute(line, name, [&] { line.append(BoolToText(value)); });
}

}  // namespace

const char* KindName(TItemKind kind) {
    switch (kind) {
        case ikReplacement:
            return "replacement";
        case ikCandidate:
            return "candidate";
        case ikCompletion:
            return "completion";
        case ikRun:
            return "run";
        case ikCalculator:
            return "calculator";
        case ikFind:
            return "find";
        case ikFastReplace:
            return "fastreplace";
    }
    // Reached for a value no case names, such as 3 read from the item file.
    return "unknown";
}

// Every other field takes its in-class default.
TItem::TItem(TDateTime now) : pTimeStamp(now) {}

TItem::TItem(TDateTime now, std::u16string name, std::u16string replacement)
    : pName(std::move(name)), pReplacement(std::move(replacement)), pTimeStamp(now) {}

// The left and right links and bal are not copied, so the target keeps its place in any tree it is
// linked into.
void TItem::Assign(const TItem& item) {
    pKey = item.pKey;
    pCount = item.pCount;
    pCaseSensitive = item.pCaseSensitive;
    pCompletion = item.pCompletion;
    pCursorPos = item.pCursorPos;
    pEraseInput = item.pEraseInput;
    pFolder = item.pFolder;
    pFuzzyKey = item.pFuzzyKey;
    pIconIndex = item.pIconIndex;
    pKind = item.pKind;
    pMnemonic = item.pMnemonic;
    pName = item.pName;
    pPurge = item.pPurge;
    pReplacement = item.pReplacement;
    pRegEx = item.pRegEx;
    pRun = item.pRun;
    pRunParameters = item.pRunParameters;
    pStatus = item.pStatus;
    pTimeStamp = item.pTimeStamp;
    pTrigger = item.pTrigger;
}

void TItem::AppendXML(std::string& line) const {
    // Kind and status are passed as int64, so they are written as digits, not characters.
    line += "<item";
    AppendNumberAttribute(line, "key", pKey);
    AppendNumberAttribute(line, "cursorpos", pCursorPos);
    AppendText(line, "name", StringToXML(pName));
    AppendText(line, "mnemonic", StringToXML(pMnemonic));
    AppendText(line, "folder", AsIsToXML(pFolder));
    AppendNumberAttribute(line, "fuzzykey", pFuzzyKey);
    AppendNumberAttribute(line, "kind", pKind);
    AppendText(line, "trigger", CharSetToText(pTrigger));
    AppendFlag(line, "casesensitive", pCaseSensitive);
    AppendFlag(line, "eraseinput", pEraseInput);
    AppendNumberAttribute(line, "iconindex", pIconIndex);
    AppendFlag(line, "regex", pRegEx);
    AppendText(line, "replacement", StringToXML(pReplacement));
    AppendText(line, "completion", StringToXML(pCompletion));
    AppendText(line, "run", AsIsToXML(pRun));
    AppendText(line, "runparameters", AsIsToXML(pRunParameters));
    AppendNumberAttribute(line, "status", pStatus);
    AppendText(line, "timestamp", FormatDateTime(pTimeStamp));
    AppendNumberAttribute(line, "usage", pCount);
    // The record is self-closing, and no line break is added.
    line += " />";
}

std::u16string TItem::ToXML() const {
    std::string line;
    AppendXML(line);
    // The 8-bit line is decoded back to UTF-16, so ToXML returns the same text AppendXML writes.
    return DecodeWindows1252(line);
}

}  // namespace vorlin
