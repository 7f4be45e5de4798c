#include "engine/program_core.h"

#include <utility>

#include "persist/archive.h"
#include "text/utf.h"

namespace vorlin {

ProgramCore::ProgramCore(const DesktopPorts& ports, std::filesystem::path data_folder)
    : ports_(ports),
      popup_(ports.popup_view),
      sound_(ports.sound_output ? std::make_unique<TSoundThing>(*ports.sound_output) : nullptr),
      data_(std::move(data_folder), ports.files, ports.clock),
      token_(ports.clock, ports.clipboard, ports.locale),
      key_map_(ports.layout),
      delay_random_(std::random_device{}()),
      typer_(key_map_, ports.injector, ports.pump, ports.held_modifiers,
             [this] { return GetDelay(data_.options, delay_random_); }),
      engine_(EngineParts{data_.registry, token_, data_.stats, data_.options, calculator_, popup_,
                          sound_.get(), typer_, ports.injector, ports.hook, ports.clipboard,
                          ports.launcher, ports.foreground, ports.caret, ports.pump, ports.clock,
                          ports.locale}) {
    ApplyOptions();
}

ProgramCore::~ProgramCore() = default;

DataFolderReport ProgramCore::LoadDataFiles(const std::function<void(int)>& progress) {
    DataFolderReport report = data_.Load(progress);
    ApplyOptions();
    return report;
}

void ProgramCore::ApplyOptions() {
    popup_.UpdateColours(data_.options);
    popup_.UpdateFont(data_.options);
    if (sound_) {
        sound_->LoadSound(std::filesystem::path(data_.options.BeepOnPopupFile), tstPopup);
        sound_->LoadSound(std::filesystem::path(data_.options.BeepOnReplaceFile), tstReplace);
    }
}

void ProgramCore::SaveDataFiles() {
    data_.Save();
}

void ProgramCore::WriteAutomaticArchive() {
    vorlin::WriteAutomaticArchive(data_.Folder(), Utf16ToUtf8(data_.options.ArchivePassword));
}

void ProgramCore::RebuildKeyMap() {
    key_map_ = TKMKeyMap(ports_.layout);
}

}  // namespace vorlin
