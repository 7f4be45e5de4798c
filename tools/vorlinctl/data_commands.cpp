// The commands that read and report the data files: list, check, export and stats.
#include "commands.h"
#include "data_session.h"
#include "persist/data_folder.h"
#include "persist/item_export.h"
#include "text/code_page.h"
#include "text/date_time.h"
#include "text/utf.h"

namespace vorlin::cli {

namespace {

// A field of a tab-separated line: tabs, line breaks and backslashes written as escapes.
std::string TabField(std::u16string_view text) {
    // The text is converted to UTF-8 first and escaped byte by byte; bytes of multi-byte sequences
    // never equal these four characters, so they pass unchanged. For example, "a<tab>b" becomes
    // the four characters a, \, t, b.
    std::string field;
    for (const char character : Utf16ToUtf8(text)) {
        switch (character) {
            case '\t':
                field += "\\t";
                break;
            case '\n':
                field += "\\n";
                break;
            case '\r':
                field += "\\r";
                break;
            // A backslash is doubled so that an escape in the output cannot be confused with a
            // literal backslash followed by t, n or r.
            case '\\':
                field += "\\\\";
                break;
            default:
                field.push_back(character);
        }
    }
    return field;
}

// Compares the UTF-8 name with KindName of each of the seven kinds, exactly and case-sensitively;
// an unmatched name gives nullopt.
std::optional<TItemKind> ParseKind(std::u16string_view name) {
    for (const TItemKind kind :
         {ikReplacement, ikCandidate, ikCompletion, ikRun, ikCalculator, ikFind, ikFastReplace}) {
        if (Utf16ToUtf8(name) == KindName(kind)) {
            return kind;
        }
    }
    return std::nullopt;
}

// Data-file writing into a stream, for an export to standard output.
class StreamFiles final : public DurableFiles {
  public:
    explicit StreamFiles(std::ostream& out) : out_(out) {}
    // Both paths are ignored: every writer it creates writes to the same stream, and Commit only
    // flushes it.
    std::unique_ptr<DurableFileWriter> Create(
        const std::filesystem::path&, const std::optional<std::filesystem::path>&) override {
        class Writer final : public DurableFileWriter {
          public:
            explicit Writer(std::ostream& out) : out_(out) {}
            void Write(std::string_view bytes) override {
                out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            }
            void Commit() override { out_.flush(); }

          private:
            std::ostream& out_;
        };
        return std::make_unique<Writer>(out_);
    }

  private:
    std::ostream& out_;
};

// A missing file gets one line and an unreadable one its failure text; only a readable file lists
// its loaded counts per kind, then the dropped count and each dropped line with its reason.
void PrintReport(std::ostream& out, std::u16string_view file, const LoadReport& report) {
    Write(out, file);
    if (!report.file_found) {
        out << ": not found\n";
        return;
    }
    out << '\n';
    if (!report.failure.empty()) {
        out << "  cannot be read: " << report.failure << '\n';
        return;
    }
    for (const auto& [kind, count] : report.loaded) {
        out << "  loaded " << kind << ": " << count << '\n';
    }
    out << "  dropped: " << report.dropped.size() << '\n';
    for (const auto& drop : report.dropped) {
        out << "    line " << drop.line << ": " << drop.reason << '\n';
    }
}

}  // namespace

int ListCommand(const CommandContext& context, Arguments arguments) {
    // --kind is the only value option, so any other argument is an operand and is rejected below.
    const ParsedArguments parsed(arguments, {"kind"});
    if (!parsed.Operands().empty()) {
        throw UsageError("list takes no operands");
    }
    std::optional<TItemKind> kind;
    if (const auto name = parsed.Value("kind")) {
        kind = ParseKind(*name);
        if (!kind) {
            throw UsageError(
                "unknown kind '" + Utf16ToUtf8(*name) +
                "' (replacement, candidate, completion, run, calculator, find, fastreplace)");
        }
    }
    DataSession session(context.data_folder);
    // Load throws when a file is unreadable, so a broken file ends the command instead of listing
    // partial data.
    session.Load();
    for (const TItem* item : ItemsInFileOrder(session.registry)) {
        if (kind && item->pKind != *kind) {
            continue;
        }
        // One tab-separated line per item: kind, key, name, mnemonic, folder, status and count;
        // the name, mnemonic and folder go through TabField.
        context.out << KindName(item->pKind) << '\t' << item->pKey << '\t' << TabField(item->pName)
                    << '\t' << TabField(item->pMnemonic) << '\t' << TabField(item->pFolder) << '\t'
                    << StatusName(item->pStatus) << '\t' << item->pCount << '\n';
    }
    return 0;
}

int CheckCommand(const CommandContext& context, Arguments arguments) {
    if (!arguments.empty()) {
        throw UsageError("check takes no arguments");
    }
    DataSession session(context.data_folder);
    // LoadAndReport does not throw on an unreadable file, so check can describe every file,
    // readable or not.
    const DataFolderReport report = session.LoadAndReport();
    context.out << "data folder: " << session.Folder().string() << '\n';
    PrintReport(context.out, kItemFileName, report.items);
    PrintReport(context.out, kAppFileName, report.apps);
    PrintReport(context.out, kStatsFileName, report.stats);
    PrintReport(context.out, kOptionsFileName, report.options);
    return 0;
}

int ExportCommand(const CommandContext& context, Arguments arguments) {
    const ParsedArguments parsed(arguments, {"format"});
    const auto format = parsed.Value("format");
    // --format is required and must be exactly csv or xml.
    if (!format || (*format != u"csv" && *format != u"xml")) {
        throw UsageError("export needs --format csv or --format xml");
    }
    if (parsed.Operands().size() > 1) {
        throw UsageError("export takes at most one FILE");
    }
    DataSession session(context.data_folder);
    session.Load();
    // With no FILE operand the export goes to standard output; with one, to that file.
    if (*format == u"csv") {
        if (parsed.Operands().empty()) {
            WriteItemsAsCsv(context.out, session.registry);
        } else {
            ExportItemsAsCsv(std::filesystem::path(parsed.Operands().front()), session.registry);
        }
        return 0;
    }
    if (parsed.Operands().empty()) {
        // An XML export to standard output uses a TXMLIO over StreamFiles, so the "-" path is
        // ignored and the bytes reach context.out.
        StreamFiles stream(context.out);
        TXMLIO(stream, session.clock).SaveItemsToFile("-", session.registry);
    } else {
        session.io.SaveItemsToFile(std::filesystem::path(parsed.Operands().front()),
                                   session.registry);
    }
    return 0;
}

int StatsCommand(const CommandContext& context, Arguments arguments) {
    if (!arguments.empty()) {
        throw UsageError("stats takes no arguments");
    }
    DataSession session(context.data_folder);
    session.Load();
    // Totals are summed in 64 bits across all days; the last line starts with "total" in place of
    // a date.
    std::int64_t made = 0;
    std::int64_t saved = 0;
    std::int64_t triggers = 0;
    for (const auto& day : session.stats.GetStatsList()) {
        context.out << Utf16ToUtf8(FormatDate(day->Date)) << '\t' << day->KeyStrokesMade << '\t'
                    << day->KeyStrokesSaved << '\t' << day->Triggers << '\n';
        made += day->KeyStrokesMade;
        saved += day->KeyStrokesSaved;
        triggers += day->Triggers;
    }
    context.out << "total\t" << made << '\t' << saved << '\t' << triggers << '\n';
    return 0;
}

}  // namespace vorlin::cli
