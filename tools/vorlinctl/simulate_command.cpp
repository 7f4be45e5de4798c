// vorlinctl simulate: a dry run of the engine against a virtual text field.
#include <sstream>

#include "commands.h"
#include "data_session.h"
#include "simulation/simulator.h"
#include "text/utf.h"

namespace vorlin::cli {

namespace {

std::string Printable(std::u16string_view text) {
    std::string printed;
    for (const char character : Utf16ToUtf8(text)) {
        if (character == '\n') {
            printed += "\\n";
        } else {
            printed.push_back(character);
        }
    }
    return printed;
}

std::string Joined(const std::vector<std::u16string>& parts) {
    std::string joined;
    for (const std::u16string& part : parts) {
        if (!joined.empty()) {
            joined += " | ";
        }
        joined += Printable(part);
    }
    return joined;
}

}  // namespace

int SimulateCommand(const CommandContext& context, Arguments arguments) {
    const ParsedArguments parsed(arguments, {"now", "show"}, {"observe-only"});
    const std::u16string& script = parsed.SingleOperand("SCRIPT");
    DataSession session(context.data_folder);
    session.Load();

    ManualClock clock(session.clock.Now());
    if (const auto now = parsed.Value("now")) {
        const auto parsed_now = ParseDateTime(*now);
        if (!parsed_now) {
            throw UsageError("--now needs \"yyyy-mm-dd hh:nn:ss\", not \"" + Utf16ToUtf8(*now) +
                             "\"");
        }
        clock.Set(*parsed_now);
    }
    std::vector<std::string> shown;
    if (const auto show = parsed.Value("show")) {
        std::stringstream names(Utf16ToUtf8(*show));
        for (std::string name; std::getline(names, name, ',');) {
            if (name != "caret" && name != "popup" && name != "clipboard" && name != "launched" &&
                name != "stats") {
                throw UsageError(
                    "--show knows caret, popup, clipboard, launched and stats, not \"" + name +
                    "\"");
            }
            shown.push_back(name);
        }
    }
    const auto steps = simulation::ParseScript(script);

    // The run counts into the statistics as typing would, but nothing is saved.
    TStats stats(clock);
    simulation::Simulator simulator(session.registry, session.options, stats, clock,
                                    parsed.Flag("observe-only"));
    simulator.Run(steps);

    context.out << Printable(simulator.Field().Text()) << '\n';
    for (const std::string& name : shown) {
        context.out << name << ": ";
        if (name == "caret") {
            context.out << simulator.Field().Caret();
        } else if (name == "popup") {
            context.out << Joined(simulator.PopupEntries());
        } else if (name == "clipboard") {
            context.out << Printable(simulator.ClipboardText());
        } else if (name == "launched") {
            context.out << Joined(simulator.Launched());
        } else {
            const TStat* today = stats.Current;
            context.out << "made " << (today ? today->KeyStrokesMade : 0) << ", saved "
                        << (today ? today->KeyStrokesSaved : 0) << ", triggers "
                        << (today ? today->Triggers : 0);
        }
        context.out << '\n';
    }
    return 0;
}

}  // namespace vorlin::cli
