// vorlinctl simulate: a dry run of the engine against a virtual text field.
#include <iterator>
#include <ostream>
#include <sstream>

#include "commands.h"
#include "data_session.h"
#include "simulation/simulator.h"
#include "text/utf.h"

namespace vorlin::cli {

namespace {

// Only line breaks are escaped, so each shown value stays on one output line; tabs and other
// characters pass as UTF-8.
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

// Parts are separated by " | "; an empty list gives an empty string.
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

// What --show can add after the text, one line each, in the order asked for.
struct ShownDetail {
    const char* name;
    void (*print)(std::ostream& out, const simulation::Simulator& simulator, const TStats& stats);
};

// The order of this table sets the order of names in the --show error message; printing follows
// the order given to --show.
constexpr ShownDetail kShownDetails[] = {
    {"caret", [](std::ostream& out, const simulation::Simulator& simulator,
                 const TStats&) { out << simulator.Field().Caret(); }},
    {"popup", [](std::ostream& out, const simulation::Simulator& simulator,
                 const TStats&) { out << Joined(simulator.PopupEntries()); }},
    {"clipboard", [](std::ostream& out, const simulation::Simulator& simulator,
                     const TStats&) { out << Printable(simulator.ClipboardText()); }},
    {"launched", [](std::ostream& out, const simulation::Simulator& simulator,
                    const TStats&) { out << Joined(simulator.Launched()); }},
    {"stats",
     [](std::ostream& out, const simulation::Simulator&, const TStats& stats) {
         // Current is null when the run counted nothing, since the command clears it before
         // running; the figures are then shown as 0.
         const TStat* today = stats.Current;
         out << "made " << (today ? today->KeyStrokesMade : 0) << ", saved "
             << (today ? today->KeyStrokesSaved : 0) << ", triggers " << stats.GetTriggers();
     }},
};

// An unknown name is a usage error listing the five known names: index 0 gets no separator,
// indices 1 to 3 get ", " and index 4 gets " and ", giving "caret, popup, clipboard, launched and
// stats".
const ShownDetail& FindShownDetail(const std::string& name) {
    for (const ShownDetail& detail : kShownDetails) {
        if (name == detail.name) {
            return detail;
        }
    }
    std::string known;
    for (std::size_t index = 0; index < std::size(kShownDetails); ++index) {
        if (index > 0) {
            known += index + 1 < std::size(kShownDetails) ? ", " : " and ";
        }
        known += kShownDetails[index].name;
    }
    throw UsageError("--show knows " + known + ", not \"" + name + "\"");
}

}  // namespace

int SimulateCommand(const CommandContext& context, Arguments arguments) {
    const ParsedArguments parsed(arguments, {"now", "show"}, {"observe-only"});
    // The script must be the one and only operand.
    const std::u16string& script = parsed.SingleOperand("SCRIPT");
    const DataSession session(context.data_folder);
    // The simulated clock starts at the real current time unless --now sets it.
    ManualClock clock(session.clock.Now());
    if (const auto now = parsed.Value("now")) {
        const auto parsed_now = ParseDateTime(*now);
        if (!parsed_now) {
            throw UsageError("--now needs \"yyyy-mm-dd hh:nn:ss\", not \"" + Utf16ToUtf8(*now) +
                             "\"");
        }
        clock.Set(*parsed_now);
    }
    std::vector<const ShownDetail*> shown;
    if (const auto show = parsed.Value("show")) {
        std::stringstream names(Utf16ToUtf8(*show));
        // Names are split on commas; an empty name between two commas is a usage error, while a
        // trailing comma adds nothing.
        for (std::string name; std::getline(names, name, ',');) {
            shown.push_back(&FindShownDetail(name));
        }
    }
    // The script is parsed before the simulator is built, so a script error is reported before any
    // data is loaded.
    const auto steps = simulation::ParseScript(script);

    simulation::Simulator simulator(session.Folder(), clock, parsed.Flag("observe-only"));
    // The simulator loads the data files itself from the session's folder; an unreadable file
    // stops the command.
    ThrowOnUnreadableFile(simulator.Core().LoadDataFiles());
    // The run counts into the statistics as typing would, from nothing, so the figures are
    // the script's own; nothing is saved.
    TStats& stats = simulator.Core().Stats();
    stats.List.clear();
    stats.Current = nullptr;
    simulator.Run(steps);

    // The first output line is the final text of the field, then one "name: value" line for each
    // detail asked for.
    context.out << Printable(simulator.Field().Text()) << '\n';
    for (const ShownDetail* detail : shown) {
        context.out << detail->name << ": ";
        detail->print(context.out, simulator, stats);
        context.out << '\n';
    }
    return 0;
}

}  // namespace vorlin::cli
