/*
 * Wraps PCRE2 for the program's patterns. The constructor converts a UTF-16 pattern to UTF-8,
 * compiles it with fixed options and tries JIT. It then attaches a match context with the limits
 * below and match data sized for the pattern, all held in Compiled. Matches, Test and Find all run
 * that one code and match data against UTF-8 subjects, so calls on one pattern must not overlap.
 */
#include "text/regex.h"

#include <pcre2.h>

#include "text/utf.h"

namespace vorlin {

namespace {

// Generous for any trigger a user writes against a typed word of at most 255 characters,
// yet a runaway pattern gives up within a fraction of a millisecond.
constexpr std::uint32_t kMatchLimit = 50'000;
// The depth limit bounds backtracking depth, and the heap limit, counted in kibibytes, bounds the
// memory one match may take.
constexpr std::uint32_t kDepthLimit = 1'000;
constexpr std::uint32_t kHeapLimitKibibytes = 2'048;

// A negative length means PCRE2 could not put a message for this code into the buffer, so the
// number is reported instead.
std::string ErrorMessage(int error_code) {
    PCRE2_UCHAR buffer[256];
    const int length = pcre2_get_error_message(error_code, buffer, sizeof buffer);
    if (length < 0) {
        return "unknown PCRE2 error " + std::to_string(error_code);
    }
    return std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
}

}  // namespace

RegexError::RegexError(std::size_t offset, const std::string& message)
    : std::runtime_error(message), offset_(offset) {}

// Owns the three PCRE2 objects and frees them on destruction; PCRE2's free functions accept the
// null left when the constructor throws before creating them.
struct RegexPattern::Compiled {
    pcre2_code* code = nullptr;
    pcre2_match_context* match_context = nullptr;
    pcre2_match_data* match_data = nullptr;
    // Reused by Matches so that repeated matches convert into the same allocation; it is mutable
    // because Matches is const.
    mutable std::string subject_buffer;

    ~Compiled() {
        pcre2_match_data_free(match_data);
        pcre2_match_context_free(match_context);
        pcre2_code_free(code);
    }

    // Runs one match; returns the number of captured pairs, or 0 for no match (limits,
    // JIT stack exhaustion and every other failure included).
    int Run(std::string_view subject, std::size_t start_offset) const {
        // PCRE2_NO_UTF_CHECK skips validation, so the subject must be valid UTF-8 and start_offset
        // must sit on a character boundary.
        const int result = pcre2_match(
            code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), start_offset,
            PCRE2_NOTEMPTY | PCRE2_NO_UTF_CHECK, match_data, match_context);
        return result > 0 ? result : 0;
    }
};

RegexPattern::RegexPattern(std::u16string_view pattern) : compiled_(std::make_unique<Compiled>()) {
    const std::string utf8 = Utf16ToUtf8(pattern);
    pcre2_compile_context* compile_context = pcre2_compile_context_create(nullptr);
    pcre2_set_newline(compile_context, PCRE2_NEWLINE_ANYCRLF);
    int error_code = 0;
    PCRE2_SIZE error_offset = 0;
    compiled_->code =
        pcre2_compile(reinterpret_cast<PCRE2_SPTR>(utf8.data()), utf8.size(),
                      PCRE2_UTF | PCRE2_DOTALL, &error_code, &error_offset, compile_context);
    pcre2_compile_context_free(compile_context);
    if (compiled_->code == nullptr) {
        // PCRE2 reports a byte offset; the user thinks in characters.
        std::size_t offset = 0;
        // Counts bytes that are not UTF-8 continuation bytes (10xxxxxx) before the reported
        // offset, so each character counts once. For "ä[" with byte offset 3, the two bytes of "ä"
        // count once and "[" once, giving 2.
        for (std::size_t index = 0; index < error_offset && index < utf8.size(); ++index) {
            if ((static_cast<unsigned char>(utf8[index]) & 0xC0) != 0x80) {
                ++offset;
            }
        }
        throw RegexError(offset, ErrorMessage(error_code));
    }
    // Without JIT support the interpreter runs the same pattern, only slower.
    pcre2_jit_compile(compiled_->code, PCRE2_JIT_COMPLETE);
    compiled_->match_context = pcre2_match_context_create(nullptr);
    pcre2_set_match_limit(compiled_->match_context, kMatchLimit);
    pcre2_set_depth_limit(compiled_->match_context, kDepthLimit);
    pcre2_set_heap_limit(compiled_->match_context, kHeapLimitKibibytes);
    // Sized from the pattern, so the output vector holds a pair for the whole match and one for
    // every capture group.
    compiled_->match_data = pcre2_match_data_create_from_pattern(compiled_->code, nullptr);
}

RegexPattern::~RegexPattern() = default;
// These members are defined here, where Compiled is complete, because deleting through unique_ptr
// needs the full type. A moved-from pattern holds null and must not be matched again.
RegexPattern::RegexPattern(RegexPattern&&) noexcept = default;
RegexPattern& RegexPattern::operator=(RegexPattern&&) noexcept = default;

bool RegexPattern::Matches(std::u16string_view subject) const {
    std::string& buffer = compiled_->subject_buffer;
    buffer.clear();
    // AppendUtf8 writes a lone surrogate as U+FFFD, so the buffer is always valid UTF-8 for the
    // unchecked match.
    AppendUtf8(buffer, subject);
    return compiled_->Run(buffer, 0) > 0;
}

RegexPattern::Outcome RegexPattern::Test(std::string_view utf8_subject) const {
    const int result = pcre2_match(
        compiled_->code, reinterpret_cast<PCRE2_SPTR>(utf8_subject.data()), utf8_subject.size(), 0,
        PCRE2_NOTEMPTY | PCRE2_NO_UTF_CHECK, compiled_->match_data, compiled_->match_context);
    // Unlike Run, Test keeps failures apart. Only PCRE2_ERROR_NOMATCH is NoMatch; any other
    // negative code, such as a hit match or depth limit, is Failed.
    if (result >= 0) {
        return Outcome::Match;
    }
    return result == PCRE2_ERROR_NOMATCH ? Outcome::NoMatch : Outcome::Failed;
}

std::optional<RegexPattern::Match> RegexPattern::Find(std::string_view subject,
                                                      std::size_t start_offset) const {
    // An offset past the end is no match rather than PCRE2's bad-offset error. An offset equal to
    // the size also finds nothing, since empty matches are refused.
    if (start_offset > subject.size()) {
        return std::nullopt;
    }
    const int pairs = compiled_->Run(subject, start_offset);
    if (pairs == 0) {
        return std::nullopt;
    }
    const PCRE2_SIZE* vector = pcre2_get_ovector_pointer(compiled_->match_data);
    Match match;
    match.start = vector[0];
    match.end = vector[1];
    // Gives one entry per group of the pattern, whether or not it took part, so groups[i] is group
    // i + 1.
    std::uint32_t capture_count = 0;
    pcre2_pattern_info(compiled_->code, PCRE2_INFO_CAPTURECOUNT, &capture_count);
    for (std::uint32_t group = 1; group <= capture_count; ++group) {
        // pcre2_match returns one more than the highest group it set. Groups at or past `pairs`,
        // and unset groups below it, become nullopt. For "(a)|(b)" against "b", pairs is 3, group
        // 1 is unset and group 2 holds bytes 0 to 1.
        if (static_cast<int>(group) < pairs && vector[2 * group] != PCRE2_UNSET) {
            match.groups.emplace_back(std::make_pair(vector[2 * group], vector[2 * group + 1]));
        } else {
            match.groups.emplace_back(std::nullopt);
        }
    }
    return match;
}

}  // namespace vorlin
