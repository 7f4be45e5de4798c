/*
 * Runs the vorlinctl command line. RunCommandLine removes every --data pair, looks the first
 * remaining word up in a fixed table of commands, and runs the match on the words after it,
 * passing the streams and the folder in a CommandContext. Commands read their words through
 * ParsedArguments, which splits them into operands, options with values and flags, and throws
 * UsageError for an unknown option or a missing value. RunCommandLine turns a UsageError into a
 * message pointing at help and any other exception into a plain message, both with exit code 1.
 * Otherwise it returns the command's own result.
 */
#include "command_line.h"

#include <functional>
#include <span>

#include "commands.h"
#include "text/utf.h"

namespace vorlin::cli {

namespace {

// The synopsis is printed verbatim in help, so multi-line entries carry their own indentation.
struct Command {
    const char* name;
    const char* synopsis;
    std::function<int(const CommandContext&, Arguments)> run;
};

const std::vector<Command>& Commands() {
    // The table is built once, on first use. Its order is the order help lists the commands in,
    // and a lookup takes the first matching name.
    static const std::vector<Command> commands = {
        {"hash", "hash TEXT                 the 32-bit key hash of TEXT", HashCommand},
        {"key", "key TEXT                  the item key of TEXT (hash of its lower-cased form)",
         KeyCommand},
        {"phonetic", "phonetic TEXT             the phonetic code of TEXT, a tab, and its key",
         PhoneticCommand},
        {"calc", "calc EXPR...              evaluates each EXPR in turn (variables carry over)",
         CalcCommand},
        {"escape", "escape TEXT               TEXT escaped for an attribute of the data files",
         EscapeCommand},
        {"unescape", "unescape TEXT             the text an escaped attribute value stands for",
         UnescapeCommand},
        {"list", "list [--kind K]           the filed items, one per line, tab-separated",
         ListCommand},
        {"check", "check                     loads every data file and reports what it dropped",
         CheckCommand},
        {"export", "export --format csv|xml [FILE]  all items as CSV or as an item file",
         ExportCommand},
        {"import-list", "import-list FILE          imports a replacement list, then saves",
         ImportListCommand},
        {"import-words",
         "import-words FILE [--min-length N] [--min-count N] [--prepend S] [--append S]\n"
         "                            adds the frequent words of FILE as completions, then saves",
         ImportWordsCommand},
        {"backup", "backup DIR                saves the data and writes the dated archive into DIR",
         BackupCommand},
        {"restore", "restore ZIP [--yes]       restores the data files from a backup archive",
         RestoreCommand},
        {"stats", "stats                     the usage statistics per day, then the totals",
         StatsCommand},
        {"simulate",
         "simulate [--observe-only] [--now \"yyyy-mm-dd hh:nn:ss\"] [--show "
         "caret,popup,clipboard,launched,stats] SCRIPT\n"
         "                            types SCRIPT into a virtual text field through the real "
         "engine\n"
         "                            ({Space} {Tab} {Enter} {Esc} {Back} {Del} {Left} {Right} "
         "{Up} {Down}\n"
         "                            {Home} {End} {Num0}..{Num9} {LWin} {RWin} {Shift} {Ctrl} "
         "{Alt}\n"
         "                            {wait:MS} {app:PATH}, {{ for a brace)",
         SimulateCommand},
    };
    return commands;
}

// Help's own entry is not in the table, so it is printed last, by hand.
void PrintUsage(std::ostream& stream) {
    stream << "usage: vorlinctl [--data DIR] COMMAND [ARGUMENTS]\n\n"
              "--data DIR names the data folder (default: the platform's data folder).\n\n"
              "commands:\n";
    for (const Command& command : Commands()) {
        stream << "  " << command.synopsis << '\n';
    }
    stream << "  help                      this text\n";
}

}  // namespace

int RunCommandLine(const std::vector<std::u16string>& arguments, std::istream& in,
                   std::ostream& out, std::ostream& err) {
    // "--data FOLDER" may stand before or after the command; the last one counts.
    std::optional<std::filesystem::path> data_folder;
    std::vector<std::u16string> rest;
    // A --data with no word after it ends with exit code 1 before any command runs. With "list
    // --data a --data b", rest is just "list" and the folder is b.
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        if (arguments[index] != u"--data") {
            rest.push_back(arguments[index]);
        } else if (index + 1 < arguments.size()) {
            data_folder = std::filesystem::path(arguments[++index]);
        } else {
            err << "vorlinctl: --data needs a folder\n";
            return 1;
        }
    }
    // With nothing left but --data, or with no words at all, usage goes to err with exit code 1.
    if (rest.empty()) {
        PrintUsage(err);
        return 1;
    }
    const std::string name = Utf16ToUtf8(rest.front());
    // Help is recognised only as the command word.
    if (name == "help" || name == "--help" || name == "-h") {
        PrintUsage(out);
        return 0;
    }
    for (const Command& command : Commands()) {
        if (name != command.name) {
            continue;
        }
        // data_folder stays empty unless --data was given, and it is passed on as it is.
        const CommandContext context{in, out, err, data_folder};
        try {
            // subspan(1) drops the command name. The span views rest, which outlives the call.
            return command.run(context, Arguments(rest).subspan(1));
        } catch (const UsageError& error) {
            err << "vorlinctl: " << error.what() << "\n(see 'vorlinctl help')\n";
            return 1;
        } catch (const std::exception& error) {
            // out is flushed first so that partial output comes before the error when both streams
            // reach the same terminal.
            out.flush();
            err << "vorlinctl: " << error.what() << '\n';
            return 1;
        }
    }
    err << "vorlinctl: unknown command '" << name << "' (see 'vorlinctl help')\n";
    return 1;
}

ParsedArguments::ParsedArguments(Arguments arguments,
                                 std::initializer_list<const char*> value_options,
                                 std::initializer_list<const char*> flag_options) {
    // Any argument starting with two dashes is read as an option name. A bare "--" gives an empty
    // name, which is reported as an unknown option.
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::u16string& argument = arguments[index];
        if (!argument.starts_with(u"--")) {
            operands_.push_back(argument);
            continue;
        }
        const std::string name = Utf16ToUtf8(argument.substr(2));
        bool known = false;
        // A value is always the next word, even one starting with dashes: "--prepend --x" gives
        // the value "--x".
        for (const char* option : value_options) {
            if (name == option) {
                if (index + 1 >= arguments.size()) {
                    throw UsageError("--" + name + " needs a value");
                }
                // A repeated option is stored each time, and Value returns the first.
                values_.emplace_back(name, arguments[++index]);
                known = true;
            }
        }
        for (const char* flag : flag_options) {
            if (name == flag) {
                flags_.push_back(name);
                known = true;
            }
        }
        if (!known) {
            throw UsageError("unknown option --" + name);
        }
    }
}

std::optional<std::u16string> ParsedArguments::Value(const char* name) const {
    for (const auto& [option, value] : values_) {
        if (option == name) {
            return value;
        }
    }
    return std::nullopt;
}

// The whole text must be a number. "12" gives 12, but "12x" stops after one character and is
// rejected, as are empty text and values outside the int range.
int ParsedArguments::Number(const char* name, int default_value) const {
    const auto value = Value(name);
    if (!value) {
        return default_value;
    }
    try {
        std::size_t used = 0;
        const std::string text = Utf16ToUtf8(*value);
        // stoi throws when there are no digits or the value overflows. The catch turns both into
        // the UsageError below.
        const int number = std::stoi(text, &used);
        if (used == text.size()) {
            return number;
        }
    } catch (const std::exception&) {
    }
    throw UsageError(std::string("--") + name + " needs a whole number");
}

bool ParsedArguments::Flag(const char* name) const {
    for (const std::string& flag : flags_) {
        if (flag == name) {
            return true;
        }
    }
    return false;
}

// Both zero operands and two or more are usage errors, for example "import-list a b".
const std::u16string& ParsedArguments::SingleOperand(const char* what) const {
    if (operands_.size() != 1) {
        throw UsageError(std::string("expected exactly one ") + what);
    }
    return operands_.front();
}

}  // namespace vorlin::cli
