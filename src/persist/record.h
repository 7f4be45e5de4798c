/*
 * Builds and reads the attributes of single-element record lines. RecordWriter appends each name
 * and value as given, so callers must escape values first. RecordReader fetches attributes by name
 * from a scanned element and decodes them with the file's encoding.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "persist/value_readers.h"
#include "persist/xml_scanner.h"
#include "text/escaping.h"
#include "text/number_text.h"

namespace vorlin {

// Writes the attributes of one record line in order: ` name="value"` each, then " />".
class RecordWriter {
  public:
    // Example: RecordWriter(u"options"), then Text(u"popupfont", u"Tahoma"), then Finish gives
    // <options popupfont="Tahoma" />.
    explicit RecordWriter(const char16_t* element) : line_(u"<") { line_ += element; }

    void Text(std::u16string_view name, std::u16string_view value) {
        line_ += u' ';
        line_ += name;
        line_ += u"=\"";
        line_ += value;
        line_ += u'"';
    }
    void Number(std::u16string_view name, std::int64_t value) { Text(name, IntToText(value)); }
    void Flag(std::u16string_view name, bool value) { Text(name, BoolToText(value)); }
    // Finish returns a copy with the close appended and leaves the line unchanged.
    std::u16string Finish() { return line_ + u" />"; }

  private:
    std::u16string line_;
};

// Reads the attributes of one record, each by its exact name.
class RecordReader {
  public:
    RecordReader(const XmlElement& element, FileEncoding encoding)
        : element_(element), encoding_(encoding) {}

    std::u16string Text(std::string_view name) const {
        return AttributeText(element_.Attribute(name), encoding_);
    }
    std::int32_t Number(std::string_view name, std::int32_t minimum, std::int32_t maximum,
                        std::int32_t default_value) const {
        return AttributeNumber(element_.Attribute(name), minimum, maximum, default_value);
    }
    bool Flag(std::string_view name) const { return AttributeFlag(element_.Attribute(name)); }
    std::u16string AsIs(std::string_view name) const { return XMLToAsIs(Text(name)); }

  private:
    // The reader keeps only a reference, so the element must outlive it.
    const XmlElement& element_;
    FileEncoding encoding_;
};

}  // namespace vorlin
