#pragma once

#include <string>
#include <string_view>

namespace vorlin {

// Escapes a text for an attribute value of the data files. The result holds only the
// characters 32 to 125 and references "&#x...;". "<" and ">" come out escaped twice
// ("&#x26;#x3C;"), which XMLToString undoes because it decodes again after every step.
std::u16string StringToXML(std::u16string_view text);

// Decodes every "&#x...;" reference, first to last, replacing all occurrences of each
// reference at once and searching again, so that references produced by decoding are
// decoded too. Each reference is one UTF-16 code unit (its number modulo 65536), so a
// character outside the basic plane written as its two surrogates reads back whole.
// A reference whose number is not hexadecimal ("&#xZZ;", "&#x;") stays as text: the
// escaping above writes such a sequence for any text that holds "&#x" before a ";" (an
// HTML snippet, say), and refusing it would lose the whole item on the next start.
// Takes time in proportion to the text's length, however many references it holds: a
// crafted or damaged data file must not hold up the start.
std::u16string XMLToString(std::u16string_view text);

// Texts the data files hold "as is" (folders, programs, parameters, paths, filter texts)
// were written in the 8-bit code page without escaping, so characters the code page lacks
// were lost and a double quote broke the file. AsIsToXML keeps the plain characters and
// writes only those as references "&#x...;": a code unit the code page lacks, the double
// quote, and an ampersand that starts "&#x" (so that a reference typed as text survives).
// XMLToAsIs decodes exactly those references and leaves every other text alone, so files
// written without this escaping read as before.
std::u16string AsIsToXML(std::u16string_view text);
std::u16string XMLToAsIs(std::u16string_view text);

}  // namespace vorlin
