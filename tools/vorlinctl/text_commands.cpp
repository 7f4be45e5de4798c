/*
 * Handlers for the text commands of the command-line tool. Each handler checks its arguments,
 * writes one result line per input to context.out and returns the exit code. The single-argument
 * commands get their TEXT through SingleText, which throws UsageError on a wrong count. Write
 * converts UTF-16 results to UTF-8 for the stream.
 */
#include "calc/calculator.h"
#include "calc/result_format.h"
#include "commands.h"
#include "store/keys.h"
#include "store/phonetic.h"
#include "text/escaping.h"
#include "text/utf.h"

namespace vorlin::cli {

namespace {

const std::u16string& SingleText(Arguments arguments, const char* command) {
    // Zero TEXTs and two or more are rejected alike, and the message names the command.
    if (arguments.size() != 1) {
        throw UsageError(std::string(command) + " takes exactly one TEXT");
    }
    return arguments[0];
}

}  // namespace

void Write(std::ostream& stream, std::u16string_view text) {
    stream << Utf16ToUtf8(text);
}

int HashCommand(const CommandContext& context, Arguments arguments) {
    context.out << KeyHash(SingleText(arguments, "hash")) << '\n';
    return 0;
}

int KeyCommand(const CommandContext& context, Arguments arguments) {
    context.out << TextKey(SingleText(arguments, "key")) << '\n';
    return 0;
}

int PhoneticCommand(const CommandContext& context, Arguments arguments) {
    const std::u16string& text = SingleText(arguments, "phonetic");
    Write(context.out, PhoneticCode(text));
    // The phonetic code and the phonetic key share one line, separated by a tab.
    context.out << '\t' << PhoneticKey(text) << '\n';
    return 0;
}

int CalcCommand(const CommandContext& context, Arguments arguments) {
    if (arguments.empty()) {
        throw UsageError("calc takes at least one EXPR");
    }
    // One calculator for all arguments, so that variables carry over.
    TCalculator calculator;
    for (const std::u16string& expression : arguments) {
        // Each expression replaces the previous one on the same calculator, and results are
        // printed one per line in argument order.
        calculator.FExpression = expression;
        try {
            Write(context.out, FormatCalculatorResult(calculator.Evaluate(), u'.'));
            context.out << '\n';
        } catch (const std::runtime_error& error) {
            // The output stream is flushed before the error is written, so that earlier results
            // come before the message when both streams share a terminal. The first failing
            // expression stops the rest and makes the exit code 1.
            context.out.flush();
            context.err << error.what() << '\n';
            return 1;
        }
    }
    return 0;
}

int EscapeCommand(const CommandContext& context, Arguments arguments) {
    Write(context.out, StringToXML(SingleText(arguments, "escape")));
    context.out << '\n';
    return 0;
}

int UnescapeCommand(const CommandContext& context, Arguments arguments) {
    Write(context.out, XMLToString(SingleText(arguments, "unescape")));
    context.out << '\n';
    return 0;
}

}  // namespace vorlin::cli
