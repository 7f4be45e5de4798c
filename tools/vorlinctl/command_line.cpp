#include "command_line.h"

#include <functional>
#include <span>

#include "commands.h"
#include "text/utf.h"

namespace vorlin::cli {

namespace {

struct Command {
    const char* name;
    const char* synopsis;
    std::function<int(const CommandContext&, Arguments)> run;
};

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {"hash", "hash TEXT            the 32-bit key hash of TEXT", HashCommand},
        {"key", "key TEXT             the item key of TEXT (hash of its lower-cased form)",
         KeyCommand},
        {"phonetic", "phonetic TEXT        the phonetic code of TEXT, a tab, and its key",
         PhoneticCommand},
        {"calc", "calc EXPR...         evaluates each EXPR in turn (variables carry over)",
         CalcCommand},
        {"escape", "escape TEXT          TEXT escaped for an attribute of the data files",
         EscapeCommand},
        {"unescape", "unescape TEXT        the text an escaped attribute value stands for",
         UnescapeCommand},
    };
    return commands;
}

void PrintUsage(std::ostream& stream) {
    stream << "usage: vorlinctl COMMAND [ARGUMENTS]\n\ncommands:\n";
    for (const Command& command : Commands()) {
        stream << "  " << command.synopsis << '\n';
    }
    stream << "  help                 this text\n";
}

}  // namespace

int RunCommandLine(const std::vector<std::u16string>& arguments, std::ostream& out,
                   std::ostream& err) {
    if (arguments.empty()) {
        PrintUsage(err);
        return 1;
    }
    const std::string name = Utf16ToUtf8(arguments[0]);
    if (name == "help" || name == "--help" || name == "-h") {
        PrintUsage(out);
        return 0;
    }
    for (const Command& command : Commands()) {
        if (name == command.name) {
            const CommandContext context{out, err};
            try {
                return command.run(context, std::span(arguments).subspan(1));
            } catch (const UsageError& error) {
                err << "vorlinctl: " << error.what() << "\n(see 'vorlinctl help')\n";
                return 1;
            }
        }
    }
    err << "vorlinctl: unknown command '" << name << "' (see 'vorlinctl help')\n";
    return 1;
}

}  // namespace vorlin::cli
