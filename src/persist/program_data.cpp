/*
 * Holds one data folder's four files and their load state. Load reads items, applications,
 * statistics and options in turn through LoadFile, which records whether each failed. Save and
 * DataSaveInSlices then consult that state, through load_failed and FilesNotSaved, to skip the
 * files that failed.
 */
#include "persist/program_data.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "persist/data_folder.h"

namespace vorlin {

ProgramData::ProgramData(std::filesystem::path folder, DurableFiles& files, const Clock& clock)
    : registry(options, clock),
      stats(clock),
      io(files, clock),
      folder_(std::move(folder)),
      items_file_{kItemFileName},
      apps_file_{kAppFileName},
      stats_file_{kStatsFileName},
      options_file_{kOptionsFileName} {}

std::filesystem::path ProgramData::FilePath(std::u16string_view name) const {
    return folder_ / std::filesystem::path(std::u16string(name));
}

template <typename Reader>
LoadReport ProgramData::LoadFile(DataFile& file, Reader&& reader) {
    try {
        // The flag is cleared before each read, so a later Load that succeeds makes the file
        // savable again.
        file.load_failed = false;
        return reader(FilePath(file.name));
    } catch (const std::exception& error) {
        file.load_failed = true;
        LoadReport report;
        // A read that throws counts as a found file with a failure; only std::exception is caught.
        report.file_found = true;
        report.failure = error.what();
        return report;
    }
}

DataFolderReport ProgramData::Load(const std::function<void(int)>& progress) {
    const auto reached = [&progress](int percent) {
        if (progress) {
            progress(percent);
        }
    };
    DataFolderReport report;
    report.items = LoadFile(items_file_, [this](const std::filesystem::path& path) {
        return io.LoadItemsFromFile(path, registry);
    });
    reached(75);
    report.apps = LoadFile(apps_file_, [this](const std::filesystem::path& path) {
        return io.LoadAppsFromFile(path, registry);
    });
    reached(80);
    report.stats = LoadFile(stats_file_, [this](const std::filesystem::path& path) {
        return io.LoadStatsFromFile(path, stats);
    });
    reached(95);
    report.options = LoadFile(options_file_, [this](const std::filesystem::path& path) {
        return io.LoadOptionsFromFile(path, options);
    });
    return report;
}

void ProgramData::Save(const TXMLIO& writer) const {
    // Files are written in load order, each only when it loaded. An exception from one write
    // leaves the later files unwritten.
    if (!items_file_.load_failed) {
        writer.SaveItemsToFile(FilePath(items_file_.name), registry);
    }
    if (!apps_file_.load_failed) {
        writer.SaveAppsToFile(FilePath(apps_file_.name), registry);
    }
    if (!stats_file_.load_failed) {
        writer.SaveStatsToFile(FilePath(stats_file_.name), stats);
    }
    if (!options_file_.load_failed) {
        writer.SaveOptionsToFile(FilePath(options_file_.name), options);
    }
}

std::vector<std::u16string> ProgramData::FilesNotSaved() const {
    std::vector<std::u16string> names;
    for (const DataFile* file : {&items_file_, &apps_file_, &stats_file_, &options_file_}) {
        if (file->load_failed) {
            names.emplace_back(file->name);
        }
    }
    return names;
}

DataSaveInSlices::DataSaveInSlices(const ProgramData& data, DurableFiles& files, const Clock& clock)
    : data_(data), writer_(files, clock), not_saved_(data.FilesNotSaved()) {
    // The item writer exists only when the item file is to be saved; without it, Step goes
    // straight to the three small files.
    if (Saved(kItemFileName)) {
        items_.emplace(files, data.FilePath(kItemFileName), data.registry);
    }
}

bool DataSaveInSlices::Saved(std::u16string_view name) const {
    return std::find(not_saved_.begin(), not_saved_.end(), name) == not_saved_.end();
}

bool DataSaveInSlices::Step(std::size_t records) {
    // Once the files are written, further calls return true without writing again.
    if (done_) {
        return true;
    }
    // False from the item writer means records remain; the small files wait until it reports them
    // all made.
    if (items_ && !items_->Step(records)) {
        return false;
    }
    if (Saved(kAppFileName)) {
        writer_.SaveAppsToFile(data_.FilePath(kAppFileName), data_.registry);
    }
    if (Saved(kStatsFileName)) {
        writer_.SaveStatsToFile(data_.FilePath(kStatsFileName), data_.stats);
    }
    if (Saved(kOptionsFileName)) {
        writer_.SaveOptionsToFile(data_.FilePath(kOptionsFileName), data_.options);
    }
    done_ = true;
    return true;
}

}  // namespace vorlin
