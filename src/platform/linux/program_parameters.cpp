#include "platform/linux/program_parameters.h"

namespace vorlin {

std::vector<std::u16string> SplitProgramParameters(std::u16string_view parameters) {
    std::vector<std::u16string> arguments;
    std::u16string argument;
    bool in_argument = false;
    bool quoted = false;
    std::size_t at = 0;
    while (at < parameters.size()) {
        const char16_t character = parameters[at];
        if (character == u'\\') {
            std::size_t backslashes = 0;
            while (at < parameters.size() && parameters[at] == u'\\') {
                ++backslashes;
                ++at;
            }
            in_argument = true;
            if (at < parameters.size() && parameters[at] == u'"') {
                argument.append(backslashes / 2, u'\\');
                if (backslashes % 2 == 1) {
                    argument.push_back(u'"');
                    ++at;
                }
                // With an even count the quote groups, on the next turn.
            } else {
                argument.append(backslashes, u'\\');
            }
            continue;
        }
        if (character == u'"') {
            in_argument = true;
            if (quoted && at + 1 < parameters.size() && parameters[at + 1] == u'"') {
                argument.push_back(u'"');
                at += 2;
                continue;
            }
            quoted = !quoted;
        } else if ((character == u' ' || character == u'\t') && !quoted) {
            if (in_argument) {
                arguments.push_back(std::move(argument));
                argument.clear();
                in_argument = false;
            }
        } else {
            argument.push_back(character);
            in_argument = true;
        }
        ++at;
    }
    if (in_argument) {
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

}  // namespace vorlin
