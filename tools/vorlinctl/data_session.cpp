#include "data_session.h"

#include "persist/data_folder.h"
#include "platform/persistence_services.h"

namespace vorlin::cli {

DataSession::DataSession(const std::optional<std::filesystem::path>& data_folder)
    : files(MakeDurableFiles()), io(*files, clock) {
    const auto locator = MakeDataFolderLocator();
    folder_ = DataFilePath(kItemFileName, data_folder.value_or(std::filesystem::path()), *locator)
                  .parent_path();
}

std::filesystem::path DataSession::FilePath(std::u16string_view name) const {
    return folder_ / std::filesystem::path(std::u16string(name));
}

void DataSession::Load() {
    items_report = io.LoadItemsFromFile(FilePath(kItemFileName), registry);
    apps_report = io.LoadAppsFromFile(FilePath(kAppFileName), registry);
    stats_report = io.LoadStatsFromFile(FilePath(kStatsFileName), stats);
    options_report = io.LoadOptionsFromFile(FilePath(kOptionsFileName), options);
}

void DataSession::Save() {
    io.SaveItemsToFile(FilePath(kItemFileName), registry);
    io.SaveAppsToFile(FilePath(kAppFileName), registry);
    io.SaveStatsToFile(FilePath(kStatsFileName), stats);
    io.SaveOptionsToFile(FilePath(kOptionsFileName), options);
}

}  // namespace vorlin::cli
