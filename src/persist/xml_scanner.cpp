/*
 * Pulls start and empty-element tags with their attributes out of an XML document without building
 * a tree, checking nesting or decoding entities. Names and values are views into the document's
 * bytes, so the document must outlive them, and each Next call overwrites the element passed in.
 * Next jumps from one '<' to the next, skips comments, CDATA sections, processing instructions,
 * DOCTYPE declarations, end tags and stray '<' in text, and returns the next tag read by
 * ReadStartTag and ReadValue. position_ only moves forward, and LineAt counts line breaks only
 * from counted_to_ onward, so it must be asked about increasing offsets, as Next does.
 */
#include "persist/xml_scanner.h"

#include <array>
#include <cstring>

namespace vorlin {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsWhitespace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A table rather than a chain of comparisons: names make up much of a record.
constexpr std::array<bool, 256> MakeNameEndTable() {
    std::array<bool, 256> table{};
    // '=' and '<' end a name as well, so "a=b" splits at '=' and a tag cut short by the next '<'
    // stops there.
    for (const unsigned char c : std::string_view(" \t\r\n/>=<")) {
        table[c] = true;
    }
    return table;
}
constexpr std::array<bool, 256> kEndsName = MakeNameEndTable();

bool EndsName(char c) {
    return kEndsName[static_cast<unsigned char>(c)];
}

// The position of the first byte at or after from, or npos.
std::size_t Find(std::string_view document, std::size_t from, char byte) {
    if (from >= document.size()) {
        return std::string_view::npos;
    }
    const void* found = std::memchr(document.data() + from, byte, document.size() - from);
    return found == nullptr
               ? std::string_view::npos
               : static_cast<std::size_t>(static_cast<const char*>(found) - document.data());
}

// "<!DOCTYPE" in any case: hand-written files are not always upper-case.
bool IsDoctype(std::string_view text) {
    constexpr std::string_view kDoctype = "<!DOCTYPE";
    if (text.size() < kDoctype.size()) {
        return false;
    }
    for (std::size_t index = 0; index < kDoctype.size(); ++index) {
        const char c = text[index];
        // Only ASCII lower-case letters are raised, so "<!doctype" and "<!DocType" match as well.
        const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        if (upper != kDoctype[index]) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<std::string_view> XmlElement::Attribute(std::string_view wanted) const {
    for (const XmlAttribute& attribute : attributes) {
        if (attribute.name == wanted) {
            // The first attribute of a name wins; later duplicates are never returned.
            return attribute.value;
        }
    }
    return std::nullopt;
}

// Defined here so that the hot loops of ReadStartTag inline them.
inline void XmlScanner::SkipWhitespace() {
    while (position_ < document_.size() && IsWhitespace(document_[position_])) {
        ++position_;
    }
}

inline std::size_t XmlScanner::NameEnd(std::size_t from) const {
    while (from < document_.size() && !EndsName(document_[from])) {
        ++from;
    }
    return from;
}

XmlScanner::XmlScanner(std::string_view document, std::size_t first_line)
    : document_(document), line_(first_line) {
    // The mark holds no line break, so counted_to_ moves past it with position_ and LineAt never
    // rescans it; first_line numbers the document's first line.
    if (document_.starts_with(kByteOrderMark)) {
        position_ = kByteOrderMark.size();
        counted_to_ = position_;
    }
}

bool XmlScanner::Next(XmlElement& element) {
    const std::size_t size = document_.size();
    while (position_ < size) {
        position_ = Find(document_, position_, '<');
        if (position_ == std::string_view::npos) {
            position_ = size;
            break;
        }
        const std::string_view rest = document_.substr(position_);
        // A '<' as the last byte starts nothing and ends the scan.
        if (rest.size() < 2) {
            position_ = size;
            break;
        }
        const char second = rest[1];
        if (second == '!') {
            if (rest.starts_with("<!--")) {
                position_ += 4;
                // An unclosed comment, CDATA section or processing instruction swallows the rest
                // of the document.
                SkipPast("-->");
            } else if (rest.starts_with("<![CDATA[")) {
                position_ += 9;
                SkipPast("]]>");
            } else if (IsDoctype(rest)) {
                SkipDoctype();
            } else {
                // Any other "<!" declaration is skipped up to its '>', or up to the next '<' when
                // one comes first.
                SkipToTagEnd(position_ + 2);
            }
        } else if (second == '?') {
            position_ += 2;
            SkipPast("?>");
        } else if (second == '/') {
            // End tags are skipped without checking that they match a start tag.
            SkipToTagEnd(position_ + 2);
        } else if (EndsName(second)) {
            // As in "a < b": a second byte that ends names cannot start a tag, so only the '<' is
            // passed.
            ++position_;  // a "<" in text
        } else {
            const std::size_t tag_start = position_;
            // On failure position_ stands at the '<' that cut the tag short, or at the end, so the
            // loop drops this tag and goes on with the next.
            if (ReadStartTag(element)) {
                element.line = LineAt(tag_start);
                return true;
            }
        }
    }
    // Cleared so a caller never sees the last element again after the scan ends.
    element.name = {};
    element.attributes.clear();
    element.line = 0;
    return false;
}

bool XmlScanner::ReadStartTag(XmlElement& element) {
    const std::size_t size = document_.size();
    ++position_;
    const std::size_t name_end = NameEnd(position_);
    element.name = document_.substr(position_, name_end - position_);
    element.attributes.clear();
    position_ = name_end;
    for (;;) {
        SkipWhitespace();
        if (position_ >= size) {
            return false;
        }
        const char c = document_[position_];
        if (c == '>') {
            ++position_;
            return true;
        }
        // A '/' not followed by '>' is passed over as stray.
        if (c == '/') {
            ++position_;
            if (position_ < size && document_[position_] == '>') {
                ++position_;
                return true;
            }
            continue;
        }
        // A '<' inside a tag means the tag was cut short; position_ stays on it so Next reads it
        // as the next tag.
        if (c == '<') {
            return false;
        }
        std::string_view name;
        // A value with no name before it, as in "= x", is read and then thrown away.
        if (c != '=') {
            const std::size_t end = NameEnd(position_);
            name = document_.substr(position_, end - position_);
            position_ = end;
            SkipWhitespace();
        }
        // An attribute with no '=', as in "<item hidden>", gets an empty value.
        std::string_view value = document_.substr(position_, 0);
        if (position_ < size && document_[position_] == '=') {
            ++position_;
            SkipWhitespace();
            // An unreadable value, one at the end or with no closing quote, abandons the whole
            // tag.
            if (!ReadValue(value)) {
                return false;
            }
        }
        if (!name.empty()) {
            element.attributes.push_back({name, value});
        }
    }
}

bool XmlScanner::ReadValue(std::string_view& value) {
    const std::size_t size = document_.size();
    if (position_ >= size) {
        return false;
    }
    const char first = document_[position_];
    // A quoted value ends only at the same quote, so it may hold '<', '>', the other quote and
    // line breaks.
    if (first == '"' || first == '\'') {
        ++position_;
        const std::size_t close_at = Find(document_, position_, first);
        if (close_at == std::string_view::npos) {
            // No later quote of this kind exists, so this search fails at most once per
            // kind and the scan stays linear.
            return false;
        }
        value = document_.substr(position_, close_at - position_);
        position_ = close_at + 1;
        return true;
    }
    // An unquoted value runs to whitespace, '>', '<' or "/>": a=1/> gives "1", while a=x/y keeps
    // "x/y".
    std::size_t end = position_;
    while (end < size) {
        const char c = document_[end];
        if (IsWhitespace(c) || c == '>' || c == '<' ||
            (c == '/' && end + 1 < size && document_[end + 1] == '>')) {
            break;
        }
        ++end;
    }
    value = document_.substr(position_, end - position_);
    position_ = end;
    return true;
}

std::size_t XmlScanner::LineAt(std::size_t offset) {
    if (offset <= counted_to_) {
        // Counted already, or within the byte order mark, which holds no line break.
        return line_;
    }
    const char* const begin = document_.data();
    const char* const document_end = begin + document_.size();
    const char* const from = begin + counted_to_;
    const char* const to = begin + offset;
    // For "a\r\nb\rc" up to the 'c' at offset 5, the LF adds one line, the CR before it adds none
    // and the lone CR at offset 4 adds one: two in all.
    for (const char* at = from;
         (at = static_cast<const char*>(std::memchr(at, '\n', to - at))) != nullptr; ++at) {
        ++line_;
    }
    // A CR counts when it stands alone; the LF of a CR LF was counted above.
    for (const char* at = from;
         (at = static_cast<const char*>(std::memchr(at, '\r', to - at))) != nullptr; ++at) {
        // A CR whose LF lies at offset itself is not counted now; that LF adds the line when a
        // later call reaches past it.
        if (at + 1 == document_end || at[1] != '\n') {
            ++line_;
        }
    }
    counted_to_ = offset;
    return line_;
}

void XmlScanner::SkipPast(std::string_view terminator) {
    const std::size_t found = document_.find(terminator, position_);
    // A missing terminator moves to the end, ending the scan.
    position_ = found == std::string_view::npos ? document_.size() : found + terminator.size();
}

void XmlScanner::SkipToTagEnd(std::size_t from) {
    while (from < document_.size()) {
        const char c = document_[from];
        if (c == '>') {
            position_ = from + 1;
            return;
        }
        if (c == '<') {
            // Stops before a '<' so the tag it starts is still read.
            position_ = from;
            return;
        }
        ++from;
    }
    position_ = document_.size();
}

void XmlScanner::SkipDoctype() {
    const std::size_t size = document_.size();
    // Starts after "<!"; quoted strings are jumped over whole, and brackets track the internal
    // subset so that a '>' inside it does not end the declaration.
    std::size_t at = position_ + 2;
    std::size_t subset_depth = 0;
    while (at < size) {
        const char c = document_[at];
        if (c == '"' || c == '\'') {
            const std::size_t close = document_.find(c, at + 1);
            if (close == std::string_view::npos) {
                // An unclosed quote, comment or processing instruction leaves the scan at the end
                // of the document.
                break;
            }
            at = close + 1;
            continue;
        }
        if (c == '[') {
            ++subset_depth;
        } else if (c == ']') {
            // An unmatched ']' is ignored rather than driving the depth below zero.
            if (subset_depth > 0) {
                --subset_depth;
            }
        } else if (c == '>') {
            if (subset_depth == 0) {
                position_ = at + 1;
                return;
            }
        } else if (c == '<') {
            if (subset_depth == 0) {
                position_ = at;  // a declaration cut short before the root element
                return;
            }
            // Comments and processing instructions in the internal subset may hold quotes
            // and brackets that mean nothing.
            const std::string_view rest = document_.substr(at);
            std::string_view opener;
            std::string_view terminator;
            if (rest.starts_with("<!--")) {
                opener = "<!--";
                terminator = "-->";
            } else if (rest.starts_with("<?")) {
                opener = "<?";
                terminator = "?>";
            }
            if (!terminator.empty()) {
                const std::size_t close = document_.find(terminator, at + opener.size());
                if (close == std::string_view::npos) {
                    break;
                }
                at = close + terminator.size();
                continue;
            }
        }
        ++at;
    }
    position_ = size;
}

}  // namespace vorlin
