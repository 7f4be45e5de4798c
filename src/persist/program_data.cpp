#include "persist/program_data.h"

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
        file.load_failed = false;
        return reader(FilePath(file.name));
    } catch (const std::exception& error) {
        file.load_failed = true;
        LoadReport report;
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

void ProgramData::Save() const {
    if (!items_file_.load_failed) {
        io.SaveItemsToFile(FilePath(items_file_.name), registry);
    }
    if (!apps_file_.load_failed) {
        io.SaveAppsToFile(FilePath(apps_file_.name), registry);
    }
    if (!stats_file_.load_failed) {
        io.SaveStatsToFile(FilePath(stats_file_.name), stats);
    }
    if (!options_file_.load_failed) {
        io.SaveOptionsToFile(FilePath(options_file_.name), options);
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

}  // namespace vorlin
