// Feeds arbitrary bytes to the data-file scanner. Beyond the sanitizers' checks it asserts
// what the readers rely on: every name and value is a view into the document, names are
// never empty and hold no byte that ends a name, tags come in document order right after
// their "<", line numbers agree with a plain recount, and the scan ends.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "persist/xml_scanner.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool Within(std::string_view part, std::string_view document) {
    return part.data() >= document.data() &&
           part.data() + part.size() <= document.data() + document.size();
}

bool IsPlainName(std::string_view name) {
    return !name.empty() && name.find_first_of(" \t\r\n/>=<") == std::string_view::npos;
}

// Counts line ends in [from, to) the slow way: CR LF, LF and a lone CR each end a line.
std::size_t LineEnds(std::string_view document, std::size_t from, std::size_t to) {
    std::size_t count = 0;
    for (std::size_t at = from; at < to; ++at) {
        if (document[at] == '\n') {
            ++count;
        } else if (document[at] == '\r' &&
                   (at + 1 == document.size() || document[at + 1] != '\n')) {
            ++count;
        }
    }
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view document(reinterpret_cast<const char*>(data), size);
    vorlin::XmlScanner scanner(document);
    vorlin::XmlElement element;
    std::size_t elements = 0;
    std::size_t previous_tag = 0;
    std::size_t line = 1;
    std::size_t end_of_last = 0;
    while (scanner.Next(element)) {
        end_of_last = scanner.Position();
        // Each element takes at least "<" and one byte of name.
        ++elements;
        Require(elements * 2 <= size);
        Require(Within(element.name, document) && IsPlainName(element.name));
        const auto tag = static_cast<std::size_t>(element.name.data() - document.data()) - 1;
        Require(document[tag] == '<');
        Require(elements == 1 || tag > previous_tag);
        line += LineEnds(document, previous_tag, tag);
        Require(element.line == line);
        previous_tag = tag;
        const char* previous_end = element.name.data() + element.name.size();
        for (const vorlin::XmlAttribute& attribute : element.attributes) {
            Require(Within(attribute.name, document) && IsPlainName(attribute.name));
            Require(Within(attribute.value, document));
            Require(attribute.name.data() >= previous_end);
            Require(attribute.value.data() >= attribute.name.data() + attribute.name.size());
            previous_end = attribute.value.data() + attribute.value.size();
            // The first attribute of a name wins, and it stands no later than this one.
            const auto found = element.Attribute(attribute.name);
            Require(found.has_value() && found->data() <= attribute.value.data());
        }
    }
    Require(element.name.empty() && element.attributes.empty());
    // Where a reader that holds the file in pieces starts the next piece.
    Require(scanner.LineAt(end_of_last) == line + LineEnds(document, previous_tag, end_of_last));
    Require(!scanner.Next(element));
    return 0;
}
