#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "persist/options.h"
#include "platform/ports.h"
#include "store/list_handler.h"

namespace vorlin {

enum class MessageKind { Information, Warning, Question, Error };

// The dialogs the management window's commands ask and tell through. The window's
// implementation shows the system's message boxes and file dialogs; tests answer from a
// script.
class ManagementDialogs {
  public:
    virtual ~ManagementDialogs() = default;
    // A folder, offered starting at `start` (may be empty); nothing when cancelled.
    virtual std::optional<std::filesystem::path> ChooseFolder(
        const std::filesystem::path& start) = 0;
    // A file to open or to write, offered with one filter ("Zip files", "*.zip"); nothing
    // when cancelled. A file to write gets `suffix` when typed without one.
    virtual std::optional<std::filesystem::path> ChooseFileToOpen(std::u16string_view title,
                                                                  std::u16string_view filter_name,
                                                                  std::u16string_view pattern) = 0;
    virtual std::optional<std::filesystem::path> ChooseFileToSave(std::u16string_view title,
                                                                  std::u16string_view filter_name,
                                                                  std::u16string_view pattern,
                                                                  std::u16string_view suffix) = 0;
    // A message with an OK button.
    virtual void Tell(MessageKind kind, std::u16string_view text) = 0;
    // A question with Yes and No; true for Yes. An empty title is the program's.
    virtual bool Ask(MessageKind kind, std::u16string_view title, std::u16string_view text) = 0;
};

// What backup and restore need from the running program.
class DataKeeper {
  public:
    virtual ~DataKeeper() = default;
    // Writes the four data files now, as the program does at its end; throws when a file
    // cannot be written.
    virtual void SaveNow() = 0;
    // No save may touch the data files until ResumeSaves: a restore replaces them.
    virtual void HoldSaves() = 0;
    virtual void ResumeSaves() = 0;
    // The restored files are read at the next start: the program ends without saving the
    // data it holds over them.
    virtual void EndWithoutSaving() = 0;
};

// Tools "Backup": asks for a folder (the last one offered first), writes the data files,
// archives them there as Vorlin_Backup_yyyy-mm-dd.zip, says where, and remembers the folder
// in the options. Cancelled, it writes nothing; a failure is shown and changes no option.
void BackupData(ManagementDialogs& dialogs, DataKeeper& keeper, TOptions& options,
                const std::filesystem::path& data_folder, TDateTime now);

// Tools "Restore": warns, asks for a backup archive, asks whether to overwrite the data
// (telling when the archive was made and when the data was last saved), extracts the
// archive into the data folder asking before each existing file is replaced, and ends the
// program without saving. Cancelled at any question, it changes nothing; a damaged archive
// is shown as an error and the program goes on with the data it holds.
void RestoreData(ManagementDialogs& dialogs, DataKeeper& keeper,
                 const std::filesystem::path& data_folder);

// File "Export to CSV" and "Export to XML": every item into a file the user names, the CSV
// as `vorlinctl export --format csv` writes it, the XML as an item file.
enum class ExportFormat { Csv, Xml };
void ExportItems(ManagementDialogs& dialogs, const TListHandler& registry, DurableFiles& files,
                 const Clock& clock, ExportFormat format);

// A path as the user reads it in a message: with the platform's own separators.
std::u16string DisplayPath(const std::filesystem::path& path);

}  // namespace vorlin
