#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace vorlin {

struct XmlAttribute {
    std::string_view name;
    std::string_view value;  // the raw text between the quotes, nothing decoded
};

struct XmlElement {
    std::string_view name;
    std::vector<XmlAttribute> attributes;  // in document order
    std::size_t line = 0;                  // 1-based line of the tag's "<"

    // The raw value of the first attribute with exactly this name (case-sensitive), or
    // nothing. A linear search: records have a few dozen attributes at most.
    std::optional<std::string_view> Attribute(std::string_view name) const;
};

// Finds the start tags and empty-element tags of a data file held in memory, in document
// order, with their names and raw attributes. The nesting is ignored: the readers look for
// their one record name wherever it stands. Comments, processing instructions, CDATA
// sections, a document type declaration (internal subset included), text and end tags are
// passed over. The bytes are not decoded: names and values are views into the document,
// which must outlive the elements.
//
// The data files are written by us, but users edit them and files get cut short, so the
// scanner never rejects a document and reads damage the way a forgiving reader would:
//
// - Names run up to whitespace (space, tab, CR, LF), "/", ">", "=" or "<"; every other byte
//   belongs to the name. A "<" not followed by a name ("a < b", "<>", "<=") is text.
// - Attribute values may be quoted with " or ' and run to the next quote of the same kind,
//   whatever stands between (">", "<", the other quote, line ends). Whitespace around "=" is
//   allowed.
// - A value without quotes runs up to whitespace, ">", "/>" or "<" ("a=b/c" keeps the
//   slash). An attribute without "=" has the empty value; so has "a=" right before the end
//   of the tag. A value after "=" without a name is dropped. Missing blanks between
//   attributes do not matter (a="1"b="2"), and a "/" that does not end the tag is ignored.
// - A tag that is cut off yields nothing rather than half an element: at the end of the
//   document, and at a "<" outside quotes (a line cut short must not swallow the record on
//   the next line); scanning goes on at that "<". A value whose closing quote never comes
//   cuts its tag off at the opening quote, and scanning goes on after it.
// - An end tag ends at ">" and, like a start tag, is cut off by a "<"; so do other "<!"
//   declarations. A "<!DOCTYPE" (in any case) skips quoted literals and an internal subset
//   in brackets, with the comments and processing instructions inside it.
// - A comment, processing instruction, CDATA section or declaration that is never closed
//   takes the rest of the document, as it would in any XML reader.
// - A UTF-8 byte order mark counts only as the very first bytes of the document; anywhere
//   else it is ordinary text or part of a name or value.
// - Lines end at CR LF, LF or a lone CR.
//
// Each byte is looked at a bounded number of times, so any input is scanned in linear time;
// nothing is allocated per byte, and the element's attribute vector keeps its capacity from
// one call to the next.
class XmlScanner {
  public:
    // first_line is the line the document starts on: a reader that holds a file piece by
    // piece gives each piece the line where the previous one stopped.
    explicit XmlScanner(std::string_view document, std::size_t first_line = 1);

    // The next start tag or empty-element tag, wherever it stands; false at the end.
    bool Next(XmlElement& element);

    // Where the scan stands in the document: after Next gave an element, just past its
    // end. A reader that holds only part of a file resumes there once more is read.
    std::size_t Position() const { return position_; }

    // The line of the byte at offset. Lines are counted once, onwards from the last tag
    // reported, so offset must not lie before that tag.
    std::size_t LineAt(std::size_t offset);

  private:
    // Each of these leaves position_ where the scan goes on. ReadStartTag and ReadValue
    // return false for a tag that is cut off.
    bool ReadStartTag(XmlElement& element);
    bool ReadValue(std::string_view& value);
    void SkipPast(std::string_view terminator);
    void SkipToTagEnd(std::size_t from);
    void SkipDoctype();
    void SkipWhitespace();
    std::size_t NameEnd(std::size_t from) const;

    std::string_view document_;
    std::size_t position_ = 0;
    // Lines are counted lazily, up to the tags reported and the offsets asked for.
    std::size_t counted_to_ = 0;
    std::size_t line_;
};

}  // namespace vorlin
