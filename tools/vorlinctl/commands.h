#pragma once

#include <ostream>
#include <span>
#include <stdexcept>
#include <string>

namespace vorlin::cli {

// A command-line mistake: reported with the usage hint, exit status 1.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct CommandContext {
    std::ostream& out;
    std::ostream& err;
};

using Arguments = std::span<const std::u16string>;

// The text and calculator commands.
int HashCommand(const CommandContext& context, Arguments arguments);
int KeyCommand(const CommandContext& context, Arguments arguments);
int PhoneticCommand(const CommandContext& context, Arguments arguments);
int CalcCommand(const CommandContext& context, Arguments arguments);
int EscapeCommand(const CommandContext& context, Arguments arguments);
int UnescapeCommand(const CommandContext& context, Arguments arguments);

// Writes UTF-16 text as UTF-8.
void Write(std::ostream& stream, std::u16string_view text);

}  // namespace vorlin::cli
