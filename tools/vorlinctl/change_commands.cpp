// The commands that change the data: the two imports, backup and restore.
#include <string>

#include "commands.h"
#include "data_session.h"
#include "persist/archive.h"
#include "persist/data_folder.h"
#include "persist/import.h"
#include "text/utf.h"

namespace vorlin::cli {

namespace {

// Gives the token a clipboard that is always empty.
class NoClipboard final : public ClipboardReader {
  public:
    std::u16string ReadClipboardText() override { return {}; }
};

// Asks on the terminal; anything but an answer starting with "y" is no.
bool Confirm(const CommandContext& context, const std::string& question) {
    // Flushing puts the question on screen before the read blocks.
    context.out << question << " [y/N] " << std::flush;
    std::string answer;
    // End of input, such as a closed pipe, counts as no.
    if (!std::getline(context.in, answer)) {
        return false;
    }
    return !answer.empty() && (answer.front() == 'y' || answer.front() == 'Y');
}

}  // namespace

// The data is saved even when nothing was filed, and only then are the counts printed. A note on
// skipped lines appears only when that count is above zero.
int ImportListCommand(const CommandContext& context, Arguments arguments) {
    const ParsedArguments parsed(arguments, {});
    const std::filesystem::path file(parsed.SingleOperand("FILE"));
    DataSession session(context.data_folder);
    session.Load();
    const ListImportResult result =
        ImportReplacementList(file, session.registry, session.clock.Now());
    session.Save();
    context.out << result.filed << " replacements imported";
    if (result.discarded > 0) {
        context.out << ", " << result.discarded << " lines skipped (trigger already filed)";
    }
    if (result.without_trigger > 0) {
        context.out << ", " << result.without_trigger
                    << " lines skipped (no blank after a trigger)";
    }
    context.out << '\n';
    return 0;
}

int ImportWordsCommand(const CommandContext& context, Arguments arguments) {
    // The defaults of 7 and 3 match the window's minimums. A length below 6 or a count below 1 is
    // a usage error, raised before any data loads.
    const ParsedArguments parsed(arguments, {"min-length", "min-count", "prepend", "append"});
    const std::filesystem::path file(parsed.SingleOperand("FILE"));
    const int minimum_length = parsed.Number("min-length", 7);
    const int minimum_count = parsed.Number("min-count", 3);
    if (minimum_length < 6 || minimum_count < 1) {
        throw UsageError("--min-length is at least 6 and --min-count at least 1");
    }
    DataSession session(context.data_folder);
    session.Load();
    NoClipboard clipboard;
    LocaleSettings locale;
    TToken token(session.clock, clipboard, locale);
    std::vector<std::u16string> words;
    // Only the text of each harvested word is kept.
    for (HarvestedWord& word :
         HarvestWords(token, ReadTextFile(file), minimum_length, minimum_count)) {
        words.push_back(std::move(word.word));
    }
    const int imported =
        AddWordsAsCompletions(session.registry, words, parsed.Value("prepend").value_or(u""),
                              parsed.Value("append").value_or(u""), false, session.clock.Now());
    session.Save();
    context.out << imported << " words and phrases imported\n";
    return 0;
}

int BackupCommand(const CommandContext& context, Arguments arguments) {
    const ParsedArguments parsed(arguments, {});
    const std::filesystem::path target(parsed.SingleOperand("DIR"));
    DataSession session(context.data_folder);
    session.Load();
    // The target folder is recorded as BackupPath, and the data is saved before the archive is
    // written. The archive's path is then printed.
    session.options.BackupPath = target.u16string();
    session.Save();
    const std::filesystem::path archive =
        WriteBackupArchive(session.Folder(), target, session.clock.Now());
    context.out << archive.string() << '\n';
    return 0;
}

int RestoreCommand(const CommandContext& context, Arguments arguments) {
    // --yes is a flag. It skips both the overall question and every per-file question.
    const ParsedArguments parsed(arguments, {}, {"yes"});
    const std::filesystem::path archive(parsed.SingleOperand("ZIP"));
    const bool ask = !parsed.Flag("yes");
    DataSession session(context.data_folder);
    // A missing archive gives no time, which stops the command before anything is asked or
    // extracted.
    const auto made = FileTimeForRestore(archive);
    if (!made) {
        throw std::runtime_error("cannot find " + archive.string());
    }
    if (ask) {
        // The time of the automatic archive, which may be absent, goes into the question next to
        // the backup's own time.
        const auto last_saved = FileTimeForRestore(session.FilePath(kAutomaticArchiveName));
        if (!Confirm(context, Utf16ToUtf8(RestoreQuestion(*made, last_saved)))) {
            context.out << "nothing restored\n";
            return 0;
        }
    }
    const auto restored =
        ExtractArchive(archive, session.Folder(), [&](const std::u16string& name) {
            return !ask || Confirm(context, "Replace existing file " + Utf16ToUtf8(name) + "?");
        });
    for (const std::u16string& name : restored) {
        context.out << "restored " << Utf16ToUtf8(name) << '\n';
    }
    return 0;
}

}  // namespace vorlin::cli
