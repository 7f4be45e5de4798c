#include "text/escaping.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "text/ascii.h"
#include "text/code_page.h"

namespace vorlin {

namespace {

constexpr std::u16string_view kReferenceStart = u"&#x";

void AppendHexReference(std::u16string& out, std::uint32_t value) {
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    out += kReferenceStart;
    char16_t digits[8];
    int count = 0;
    do {
        digits[count++] = kDigits[value & 0xF];
        value >>= 4;
    } while (value != 0);
    while (count > 0) {
        out.push_back(digits[--count]);
    }
    out.push_back(u';');
}

// The number of a reference, read as a 32-bit hexadecimal integer; nothing when it is
// not one.
std::optional<char16_t> ReferenceValue(std::u16string_view digits) {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char16_t unit : digits) {
        const int digit = HexDigitValue(unit);
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * 16 + static_cast<std::uint64_t>(digit);
        if (value > 0xFFFF'FFFF) {
            return std::nullopt;
        }
    }
    return static_cast<char16_t>(value & 0xFFFF);
}

}  // namespace

std::u16string StringToXML(std::u16string_view text) {
    std::u16string result;
    result.reserve(text.size() + text.size() / 4);
    for (const char16_t unit : text) {
        switch (unit) {
            case u'<':
                result += u"&#x26;#x3C;";
                break;
            case u'>':
                result += u"&#x26;#x3E;";
                break;
            case u'&':
                result += u"&#x26;";
                break;
            case u'%':
                result += u"&#x25;";
                break;
            case u'"':
                result += u"&#x22;";
                break;
            case u'\r':
                result += u"&#xD;";
                break;
            case u'\n':
                result += u"&#xA;";
                break;
            case u'\t':
                result += u"&#x9;";
                break;
            default:
                if (unit >= 126) {
                    AppendHexReference(result, unit);
                } else if (unit >= 32) {
                    result.push_back(unit);
                }
                // Other control characters cannot stand in an attribute and are dropped.
                break;
        }
    }
    return result;
}

namespace {

// Decoding references left to right in one pass, with the result of replacing every
// occurrence of a reference at once and searching again from where it stood.
//
// The rule this follows: find the first "&#x" (not before `floor_`, which passes over
// references that are not hexadecimal, nor more than two characters before the last
// decoded one), take it up to the next ";", and when it is hexadecimal replace every
// occurrence of that reference from there on by its character; then search again. Done
// literally that costs a pass over the rest of the text per distinct reference.
//
// Here the text is read once into `out_`, and a replacement is made only where the search
// stands. The other occurrences are replaced when the reading reaches them: an occurrence
// still in the text as written is replaced when its reference was decoded before (it was
// there all along); one formed later, from characters that such replacements put in its
// place, is replaced when its reference was decoded after it was formed. So every unit of
// `out_` remembers where it came from, and a replaced one when, counted in decodings.
class ReferenceDecoder {
  public:
    explicit ReferenceDecoder(std::u16string_view text) : text_(text) {}

    std::u16string Decode() {
        out_.reserve(text_.size());
        std::size_t position = 0;
        while (position < text_.size()) {
            if (text_[position] == u'&' && !decoded_.empty()) {
                const std::size_t end = ReferenceEnd(text_, position);
                if (end != 0) {
                    const auto found = decoded_.find(text_.substr(position, end - position));
                    if (found != decoded_.end()) {
                        Push({found->second.unit, Origin::Replaced, found->second.first});
                        position = end;
                        continue;
                    }
                }
            }
            Push({text_[position++], Origin::Written, 0});
        }
        std::u16string result;
        result.reserve(out_.size());
        for (const Unit& unit : out_) {
            result.push_back(unit.character);
        }
        return result;
    }

  private:
    enum class Origin : std::uint8_t {
        Written,   // as the text has it
        Replaced,  // an occurrence replaced beyond where the search stood
        Decoded,   // decoded where the search stood
    };
    struct Unit {
        char16_t character;
        Origin origin;
        std::uint32_t decoding;  // for Replaced: the decoding that put it there
    };
    // A decoded reference: its unit and when it was decoded, first and again (it is decoded
    // again when an occurrence formed later is met).
    struct Decoded {
        char16_t unit = 0;
        std::uint32_t first = 0;
        std::vector<std::uint32_t> again;

        // The first decoding after `time`, or 0 when there was none.
        std::uint32_t After(std::uint32_t time) const {
            if (first > time) {
                return first;
            }
            const auto since = std::upper_bound(again.begin(), again.end(), time);
            return since == again.end() ? 0 : *since;
        }
    };

    // The end of a hexadecimal reference "&#x...;" at `start`, or 0.
    static std::size_t ReferenceEnd(std::u16string_view text, std::size_t start) {
        if (!text.substr(start).starts_with(kReferenceStart)) {
            return 0;
        }
        std::size_t index = start + kReferenceStart.size();
        while (index < text.size() && HexDigitValue(text[index]) >= 0) {
            ++index;
        }
        if (index >= text.size() || text[index] != u';') {
            return 0;
        }
        const std::u16string_view digits =
            text.substr(start + kReferenceStart.size(), index - start - kReferenceStart.size());
        return ReferenceValue(digits) ? index + 1 : 0;
    }

    std::u16string Text(std::size_t from, std::size_t to) const {
        std::u16string text;
        text.reserve(to - from);
        for (std::size_t index = from; index < to; ++index) {
            text.push_back(out_[index].character);
        }
        return text;
    }

    // The value of the digits between a "&#x" at `start` and a ";" at `end`, when they are
    // a hexadecimal number.
    std::optional<char16_t> ValueBetween(std::size_t start, std::size_t end) const {
        const std::size_t first = start + kReferenceStart.size();
        return first < end ? ReferenceValue(Text(first, end)) : std::nullopt;
    }

    void Push(Unit unit) {
        out_.push_back(unit);
        for (;;) {
            const Unit& last = out_.back();
            if (last.character == u';' && last.origin != Origin::Decoded) {
                if (ReplaceFormedOccurrence()) {
                    continue;
                }
                DecodeAtSemicolon();
            }
            break;
        }
        // A "&#x" at the end is where a reference may begin.
        const std::size_t size = out_.size();
        if (size >= 3 && out_[size - 3].character == u'&' && out_[size - 2].character == u'#' &&
            out_[size - 1].character == u'x' && size - 3 >= floor_ &&
            (pending_.size() == pending_head_ || pending_.back() < size - 3)) {
            pending_.push_back(size - 3);
        }
    }

    // The reference that the ";" just read ends, when it was formed beyond the search from
    // characters that replacements put there, and its reference was decoded since: it is
    // replaced too.
    bool ReplaceFormedOccurrence() {
        const std::size_t end = out_.size() - 1;
        std::size_t index = end;
        std::uint32_t formed = 0;
        bool replaced_inside = false;
        const auto note = [&](const Unit& unit) {
            if (unit.origin == Origin::Replaced) {
                replaced_inside = true;
                formed = std::max(formed, unit.decoding);
            }
            return unit.origin != Origin::Decoded;
        };
        while (index > 0 && HexDigitValue(out_[index - 1].character) >= 0) {
            if (!note(out_[--index])) {
                return false;
            }
        }
        if (index == end || index < 3 || out_[index - 1].character != u'x' ||
            out_[index - 2].character != u'#' || out_[index - 3].character != u'&') {
            return false;
        }
        const std::size_t start = index - 3;
        for (std::size_t inside = start; inside < start + 3; ++inside) {
            if (!note(out_[inside])) {
                return false;
            }
        }
        note(out_[end]);
        if (!replaced_inside || !ValueBetween(start, end)) {
            return false;
        }
        const auto found = decoded_.find(Text(start, end + 1));
        if (found == decoded_.end()) {
            return false;
        }
        const std::uint32_t since = found->second.After(formed);
        if (since == 0) {
            return false;
        }
        out_.resize(start);
        out_.push_back({found->second.unit, Origin::Replaced, since});
        while (pending_.size() > pending_head_ && pending_.back() >= start) {
            pending_.pop_back();
        }
        return true;
    }

    // A ";" ends the reference of every "&#x" still waiting: those that are not
    // hexadecimal are passed over for good, and a hexadecimal one (only the last can be) is
    // decoded.
    void DecodeAtSemicolon() {
        const std::size_t end = out_.size() - 1;
        while (pending_head_ < pending_.size()) {
            const std::size_t start = pending_[pending_head_++];
            const auto character = ValueBetween(start, end);
            if (!character) {
                floor_ = start + 1;
                continue;
            }
            Decoded& decoded = decoded_[Text(start, end + 1)];
            decoded.unit = *character;
            ++decodings_;
            if (decoded.first == 0) {
                decoded.first = decodings_;
            } else {
                decoded.again.push_back(decodings_);
            }
            out_.resize(start);
            out_.push_back({*character, Origin::Decoded, 0});
            break;
        }
        pending_.clear();
        pending_head_ = 0;
    }

    std::u16string_view text_;
    std::vector<Unit> out_;
    // Where "&#x" stands in `out_`, first to last, waiting for the ";" that ends it.
    std::vector<std::size_t> pending_;
    std::size_t pending_head_ = 0;
    std::size_t floor_ = 0;
    std::uint32_t decodings_ = 0;
    // Looked up by the text of a reference, without copying it.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view text) const {
            return std::hash<std::u16string_view>{}(text);
        }
    };
    std::unordered_map<std::u16string, Decoded, TextHash, std::equal_to<>> decoded_;
};

}  // namespace

std::u16string XMLToString(std::u16string_view text) {
    if (text.find(kReferenceStart) == std::u16string_view::npos) {
        return std::u16string(text);
    }
    return ReferenceDecoder(text).Decode();
}

namespace {

bool NeedsAsIsReference(char16_t unit) {
    return unit == u'"' || !ToWindows1252(unit).has_value();
}

// The value of a reference at the start of `text` ("&#x" hexadecimal digits ";") and its
// length, when it is one AsIsToXML writes.
std::optional<std::pair<char16_t, std::size_t>> AsIsReferenceAt(std::u16string_view text) {
    if (!text.starts_with(kReferenceStart)) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    std::size_t index = kReferenceStart.size();
    while (index < text.size() && index < kReferenceStart.size() + 4) {
        const int digit = HexDigitValue(text[index]);
        if (digit < 0) {
            break;
        }
        value = value * 16 + static_cast<std::uint32_t>(digit);
        ++index;
    }
    if (index == kReferenceStart.size() || index >= text.size() || text[index] != u';') {
        return std::nullopt;
    }
    const auto unit = static_cast<char16_t>(value);
    if (unit != u'&' && !NeedsAsIsReference(unit)) {
        return std::nullopt;
    }
    return std::make_pair(unit, index + 1);
}

}  // namespace

std::u16string AsIsToXML(std::u16string_view text) {
    std::u16string result;
    result.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char16_t unit = text[index];
        const bool starts_reference =
            unit == u'&' && text.substr(index).starts_with(kReferenceStart);
        if (starts_reference || NeedsAsIsReference(unit)) {
            AppendHexReference(result, unit);
        } else {
            result.push_back(unit);
        }
    }
    return result;
}

std::u16string XMLToAsIs(std::u16string_view text) {
    std::u16string result;
    result.reserve(text.size());
    std::size_t index = 0;
    while (index < text.size()) {
        if (text[index] == u'&') {
            if (const auto reference = AsIsReferenceAt(text.substr(index))) {
                result.push_back(reference->first);
                index += reference->second;
                continue;
            }
        }
        result.push_back(text[index++]);
    }
    return result;
}

}  // namespace vorlin
