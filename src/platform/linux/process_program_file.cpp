#include "platform/linux/process_program_file.h"

#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

#include "text/utf.h"

namespace vorlin {

std::u16string ProgramFileOfProcess(int process_id) {
    if (process_id <= 0) {
        return {};
    }
    const std::string link = "/proc/" + std::to_string(process_id) + "/exe";
    // readlink does not say whether the buffer was large enough; a result that fills it may
    // have been cut, so the buffer grows until the path fits with room to spare.
    std::vector<char> buffer(512);
    for (;;) {
        const ssize_t length = readlink(link.c_str(), buffer.data(), buffer.size());
        if (length < 0) {
            return {};
        }
        if (static_cast<std::size_t>(length) < buffer.size()) {
            std::string_view path(buffer.data(), static_cast<std::size_t>(length));
            constexpr std::string_view kReplaced = " (deleted)";
            if (path.ends_with(kReplaced)) {
                path.remove_suffix(kReplaced.size());
            }
            try {
                return Utf8ToUtf16(path);
            } catch (const Utf8Error&) {
                return {};  // no rule can name it either
            }
        }
        if (buffer.size() >= 65536) {
            return {};
        }
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace vorlin
