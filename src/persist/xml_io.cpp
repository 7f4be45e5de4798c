/*
 * Loads and saves each kind of data file. Every loader hands the records of one element name from
 * ReadRecords to a callback that builds them into the registry, the stats or the options, and
 * notes what it loaded and dropped, with lines, in a LoadReport; filters come back as plain rows.
 * Every saver writes the root element around its record lines through a RecordFileWriter and calls
 * Commit last, the only step that puts the file in place. The item file goes through
 * ItemFileWriter, whose Step walks the sections in kItemSections order a slice at a time;
 * SaveItemsToFile runs it with an unbounded slice.
 */
#include "persist/xml_io.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

#include "persist/data_folder.h"
#include "persist/item_records.h"
#include "persist/record.h"
#include "persist/record_file.h"

namespace vorlin {

namespace {

constexpr std::string_view kRoot = "vorlin";

// The section tags of the item file, in file order.
constexpr std::pair<TListHandler::ItemSection, std::string_view> kItemSections[] = {
    {TListHandler::ItemSection::Replacements, "replacements"},
    {TListHandler::ItemSection::Runs, "runs"},
    {TListHandler::ItemSection::Specials, "specials"},
    {TListHandler::ItemSection::Completions, "completions"},
    {TListHandler::ItemSection::Candidates, "candidates"},
};

// Each tag goes out as a line of its own, so every record line sits between its section's opening
// and closing lines.
void WriteTag(RecordFileWriter& writer, std::string_view name, bool closing) {
    std::string tag = closing ? "</" : "<";
    tag += name;
    tag += '>';
    writer.Line(tag);
}

// "<vorlin>", a section with its lines, "</vorlin>".
void WriteSectionFile(DurableFiles& files, const std::filesystem::path& file,
                      std::string_view section, const std::vector<std::u16string>& lines) {
    // Should any step throw before Commit, the writer is dropped and the file already in place
    // stays as it was.
    RecordFileWriter writer(files, file, BackupPath(file));
    WriteTag(writer, kRoot, false);
    WriteTag(writer, section, false);
    for (const std::u16string& line : lines) {
        writer.Line(line);
    }
    WriteTag(writer, section, true);
    WriteTag(writer, kRoot, true);
    writer.Commit();
}

// Maps the locale's decimal separator to '.', rejects any non-ASCII unit, drops leading spaces and
// requires from_chars to take every remaining character: with ',' as separator " 12,50" reads as
// 12.5, while "12,50" with '.' as separator fails at the comma.
std::optional<double> ReadDecimal(std::u16string text, char16_t decimal_separator) {
    std::string ascii;
    for (const char16_t unit : text) {
        if (unit == decimal_separator) {
            ascii.push_back('.');
        } else if (unit < 0x80) {
            ascii.push_back(static_cast<char>(unit));
        } else {
            return std::nullopt;
        }
    }
    while (!ascii.empty() && ascii.front() == ' ') {
        ascii.erase(ascii.begin());
    }
    double value = 0;
    const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (result.ec != std::errc() || result.ptr != ascii.data() + ascii.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

LoadReport TXMLIO::LoadItemsFromFile(const std::filesystem::path& file,
                                     TListHandler& registry) const {
    LoadReport report;
    // One time for the whole load, so every record is read against the same moment.
    const TDateTime now = clock_.Now();
    // Counted by kind number and named once at the end: items come by the hundred thousand.
    std::array<int, ikFastReplace + 1> loaded{};
    report.file_found =
        ReadRecords(file, "item", [&](const XmlElement& element, FileEncoding encoding) {
            ItemRecord record = ReadItemRecord(element, encoding, now);
            // ReadItemRecord built no item: its own reason is recorded and nothing is filed.
            if (!record.item) {
                report.dropped.push_back({element.line, record.drop_reason});
                return;
            }
            TItem& item = *record.item;
            // Copied before record.item is moved into the registry, so the counting below never
            // reads the item.
            const TItemKind kind = item.pKind;
            bool filed = false;
            // The reason recorded when a case below files nothing without naming its own.
            std::string_view reason = "an item with the same key is already filed";
            switch (kind) {
                case ikReplacement:
                case ikFastReplace:
                    // The pattern is registered even when the replacement itself is then refused.
                    if (item.pRegEx) {
                        registry.AddRegEx(item.pMnemonic);
                    }
                    filed = registry.AddReplacement(std::move(record.item)) != nullptr;
                    break;
                case ikCandidate:
                    // Completions come first in the file: a candidate promoted since is stale.
                    if (registry.IsCompletion(item.pName) != nullptr) {
                        reason = "a completion of that name is already filed";
                    } else {
                        // Set after the call, and read only when filing failed.
                        filed = registry.AddCandidate(std::move(record.item));
                        reason =
                            "a candidate with the same key is already filed (its count was raised)";
                    }
                    break;
                case ikCompletion:
                    filed = registry.AddCompletion(std::move(record.item)) != nullptr;
                    break;
                case ikRun:
                    filed = registry.AddRun(std::move(record.item)) != nullptr;
                    break;
                case ikCalculator:
                case ikFind:
                    filed = registry.AddSpecial(std::move(record.item)) != nullptr;
                    break;
                default:
                    // A kind number outside the cases is reported with its value and leaves loaded
                    // untouched.
                    report.dropped.push_back(
                        {element.line,
                         "kind " + std::to_string(static_cast<int>(kind)) + " names no item kind"});
                    return;
            }
            if (filed) {
                ++loaded[kind];
            } else {
                report.dropped.push_back({element.line, std::string(reason)});
            }
        });
    // Counts by kind number turn into names here; += lets kinds that share a name add up.
    for (std::size_t kind = 0; kind < loaded.size(); ++kind) {
        if (loaded[kind] > 0) {
            report.loaded[KindName(static_cast<TItemKind>(kind))] += loaded[kind];
        }
    }
    return report;
}

ItemFileWriter::ItemFileWriter(DurableFiles& files, const std::filesystem::path& file,
                               const TListHandler& registry)
    : writer_(std::make_unique<RecordFileWriter>(files, file, BackupPath(file))),
      registry_(registry) {
    // Only the root's opening tag is written now; the sections follow through Step.
    WriteTag(*writer_, kRoot, false);
}

ItemFileWriter::~ItemFileWriter() = default;

bool ItemFileWriter::Step(std::size_t records) {
    while (!done_ && records > 0) {
        // Every section is closed: the root is closed and Commit puts the file in place, after
        // which Step writes nothing and keeps returning true.
        if (section_ == std::size(kItemSections)) {
            WriteTag(*writer_, kRoot, true);
            writer_->Commit();
            done_ = true;
            break;
        }
        const auto& [section, tag] = kItemSections[section_];
        if (!section_open_) {
            WriteTag(*writer_, tag, false);
            section_open_ = true;
            // A new section starts from its first key, not after a key of the section before.
            after_.reset();
        }
        std::size_t written = 0;
        // A key back means the budget ran out within this section and the next slice resumes after
        // it; none means the section has no more records.
        after_ = registry_.WriteItemRecordsAfter(section, after_, records,
                                                 [this, &written](std::string_view line) {
                                                     writer_->Line(line);
                                                     ++written;
                                                 });
        if (after_) {
            break;  // the slice is used up; the next one goes on after that key
        }
        WriteTag(*writer_, tag, true);
        section_open_ = false;
        ++section_;
        // What is left of the budget goes on to the next section: asked for 100 records with 30
        // replacements left, those 30 are written, the section closed and up to 70 runs follow.
        // min keeps the count from wrapping.
        records -= std::min(records, written);
    }
    return done_;
}

void TXMLIO::SaveItemsToFile(const std::filesystem::path& file,
                             const TListHandler& registry) const {
    ItemFileWriter writer(files_, file, registry);
    // Step is called until it reports the file complete and in place; if it throws, the writer is
    // dropped and no file is put in place.
    while (!writer.Step(std::numeric_limits<std::size_t>::max())) {
    }
}

LoadReport TXMLIO::LoadAppsFromFile(const std::filesystem::path& file,
                                    TListHandler& registry) const {
    LoadReport report;
    report.file_found =
        ReadRecords(file, "app", [&](const XmlElement& element, FileEncoding encoding) {
            const RecordReader record(element, encoding);
            const std::u16string path = record.AsIs("path");
            if (path.empty()) {
                report.dropped.push_back({element.line, "the path is missing or empty"});
                return;
            }
            registry.AddApp(path,
                            static_cast<TApplicationAction>(record.Number("action", 0, 2, 0)));
            ++report.loaded["app"];
        });
    return report;
}

void TXMLIO::SaveAppsToFile(const std::filesystem::path& file, const TListHandler& registry) const {
    WriteSectionFile(files_, file, "apps", registry.AppsToXML());
}

LoadReport TXMLIO::LoadStatsFromFile(const std::filesystem::path& file, TStats& stats) const {
    LoadReport report;
    report.file_found =
        ReadRecords(file, "stat", [&](const XmlElement& element, FileEncoding encoding) {
            const RecordReader record(element, encoding);
            const auto date = ParseDate(record.Text("date"));
            if (!date) {
                report.dropped.push_back({element.line, "the date is missing or does not convert"});
                return;
            }
            auto stat = std::make_unique<TStat>(*date);
            // Counts are clamped to 0 through 2147483647, the range TStats::Update also keeps them
            // in.
            stat->KeyStrokesMade = record.Number("keystrokesmade", 0, 2147483647, 0);
            stat->KeyStrokesSaved = record.Number("keystrokessaved", 0, 2147483647, 0);
            stat->Triggers = record.Number("triggers", 0, 2147483647, 0);
            // Add makes each day current in turn, so the last stat record of the file becomes the
            // day new counts go to.
            stats.Add(std::move(stat));
            ++report.loaded["stat"];
        });
    return report;
}

void TXMLIO::SaveStatsToFile(const std::filesystem::path& file, const TStats& stats) const {
    WriteSectionFile(files_, file, "stats", stats.ToXML());
}

LoadReport TXMLIO::LoadOptionsFromFile(const std::filesystem::path& file, TOptions& options) const {
    LoadReport report;
    const TDateTime now = clock_.Now();
    report.file_found =
        ReadRecords(file, "options", [&](const XmlElement& element, FileEncoding encoding) {
            // Every "options" element is handed to ReadFrom in file order with the one load time.
            options.ReadFrom(element, encoding, now);
            ++report.loaded["options"];
        });
    return report;
}

void TXMLIO::SaveOptionsToFile(const std::filesystem::path& file, const TOptions& options) const {
    // No backup path: the options and filters files keep no ".bak".
    RecordFileWriter writer(files_, file, std::nullopt);
    WriteTag(writer, kRoot, false);
    writer.Line(options.ToXML());
    WriteTag(writer, kRoot, true);
    writer.Commit();
}

std::vector<FilterRowSettings> TXMLIO::LoadFiltersFromFile(const std::filesystem::path& file,
                                                           char16_t decimal_separator) const {
    std::vector<FilterRowSettings> rows;
    // No report here: a missing file simply gives no rows.
    ReadRecords(file, "filter", [&](const XmlElement& element, FileEncoding encoding) {
        const RecordReader record(element, encoding);
        FilterRowSettings row;
        row.tag = record.Number("tag", 0, 2147483647, 0);
        // The indexes clamp into -1 to 9, with -1 also the default.
        row.field = record.Number("ii1", -1, 9, -1);
        row.comparison = record.Number("ii2", -1, 9, -1);
        row.value = record.Number("ii3", -1, 9, -1);
        row.number = record.Number("se1", 1, 2147483647, 1);
        // A date that does not read under the separator given becomes 0.
        row.date = ReadDecimal(record.Text("dt1"), decimal_separator).value_or(0);
        row.text = record.AsIs("e1");
        rows.push_back(std::move(row));
    });
    return rows;
}

void TXMLIO::SaveFiltersToFile(const std::filesystem::path& file,
                               const std::vector<FilterRowSettings>& rows,
                               char16_t decimal_separator) const {
    RecordFileWriter writer(files_, file, std::nullopt);
    WriteTag(writer, kRoot, false);
    WriteTag(writer, "filters", false);
    for (const FilterRowSettings& row : rows) {
        RecordWriter record(u"filter");
        record.Number(u"tag", row.tag);
        record.Number(u"ii1", row.field);
        record.Number(u"ii2", row.comparison);
        record.Number(u"ii3", row.value);
        record.Number(u"se1", row.number);
        // Written with two decimals, so 1.256 is stored as "1.26"; read back under a different
        // separator the text fails ReadDecimal and loads as 0.
        record.Text(u"dt1", FixedTwoDecimals(row.date, decimal_separator));
        record.Text(u"e1", AsIsToXML(row.text));
        writer.Line(record.Finish());
    }
    WriteTag(writer, "filters", true);
    WriteTag(writer, kRoot, true);
    writer.Commit();
}

}  // namespace vorlin
