#include "store/item.h"

#include "text/escaping.h"
#include "text/number_text.h"

namespace vorlin {

namespace {

const char16_t* BoolToText(bool value) {
    return value ? u"True" : u"False";
}

void AppendAttribute(std::u16string& line, std::u16string_view name, std::u16string_view value) {
    line.push_back(u' ');
    line.append(name);
    line += u"=\"";
    line.append(value);
    line.push_back(u'"');
}

}  // namespace

TItem::TItem(TDateTime now) : pTimeStamp(now) {}

TItem::TItem(TDateTime now, std::u16string name, std::u16string replacement)
    : pName(std::move(name)), pReplacement(std::move(replacement)), pTimeStamp(now) {}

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

std::u16string TItem::ToXML() const {
    std::u16string line = u"<item";
    line.reserve(256 + pReplacement.size());
    AppendAttribute(line, u"key", IntToText(pKey));
    AppendAttribute(line, u"cursorpos", IntToText(pCursorPos));
    AppendAttribute(line, u"name", StringToXML(pName));
    AppendAttribute(line, u"mnemonic", StringToXML(pMnemonic));
    AppendAttribute(line, u"folder", pFolder);
    AppendAttribute(line, u"fuzzykey", IntToText(pFuzzyKey));
    AppendAttribute(line, u"kind", IntToText(pKind));
    AppendAttribute(line, u"trigger", CharSetToText(pTrigger));
    AppendAttribute(line, u"casesensitive", BoolToText(pCaseSensitive));
    AppendAttribute(line, u"eraseinput", BoolToText(pEraseInput));
    AppendAttribute(line, u"iconindex", IntToText(pIconIndex));
    AppendAttribute(line, u"regex", BoolToText(pRegEx));
    AppendAttribute(line, u"replacement", StringToXML(pReplacement));
    AppendAttribute(line, u"completion", StringToXML(pCompletion));
    AppendAttribute(line, u"run", pRun);
    AppendAttribute(line, u"runparameters", pRunParameters);
    AppendAttribute(line, u"status", IntToText(pStatus));
    AppendAttribute(line, u"timestamp", FormatDateTime(pTimeStamp));
    AppendAttribute(line, u"usage", IntToText(pCount));
    line += u" />";
    return line;
}

}  // namespace vorlin
