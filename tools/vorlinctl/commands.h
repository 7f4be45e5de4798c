#pragma once

#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace vorlin::cli {

// A command-line mistake: reported with the usage hint, exit status 1.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct CommandContext {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    // The data folder given with --data; the platform's data folder otherwise.
    std::optional<std::filesystem::path> data_folder;
};

using Arguments = std::span<const std::u16string>;

// The options and operands of one command: "--name value" pairs for the options it
// knows, "--name" alone for its flags, everything else an operand in order.
class ParsedArguments {
  public:
    ParsedArguments(Arguments arguments, std::initializer_list<const char*> value_options,
                    std::initializer_list<const char*> flag_options = {});

    std::optional<std::u16string> Value(const char* name) const;
    int Number(const char* name, int default_value) const;
    bool Flag(const char* name) const;
    const std::vector<std::u16string>& Operands() const { return operands_; }
    // The one operand, or a usage error naming it.
    const std::u16string& SingleOperand(const char* what) const;

  private:
    std::vector<std::pair<std::string, std::u16string>> values_;
    std::vector<std::string> flags_;
    std::vector<std::u16string> operands_;
};

// The text and calculator commands.
int HashCommand(const CommandContext& context, Arguments arguments);
int KeyCommand(const CommandContext& context, Arguments arguments);
int PhoneticCommand(const CommandContext& context, Arguments arguments);
int CalcCommand(const CommandContext& context, Arguments arguments);
int EscapeCommand(const CommandContext& context, Arguments arguments);
int UnescapeCommand(const CommandContext& context, Arguments arguments);

// The data commands.
int ListCommand(const CommandContext& context, Arguments arguments);
int CheckCommand(const CommandContext& context, Arguments arguments);
int ExportCommand(const CommandContext& context, Arguments arguments);
int StatsCommand(const CommandContext& context, Arguments arguments);
int ImportListCommand(const CommandContext& context, Arguments arguments);
int ImportWordsCommand(const CommandContext& context, Arguments arguments);
int BackupCommand(const CommandContext& context, Arguments arguments);
int RestoreCommand(const CommandContext& context, Arguments arguments);
int SimulateCommand(const CommandContext& context, Arguments arguments);

// Writes UTF-16 text as UTF-8.
void Write(std::ostream& stream, std::u16string_view text);

}  // namespace vorlin::cli
