/*
 * Passes the backup path on only for the first save of each target in this run; later saves go
 * through without a backup.
 */
#include "persist/first_save_backup.h"

namespace vorlin {

std::unique_ptr<DurableFileWriter> FirstSaveBackupFiles::Create(
    const std::filesystem::path& target, const std::optional<std::filesystem::path>& backup) {
    bool first = false;
    if (backup) {
        const std::lock_guard lock(mutex_);
        // Normalizing makes spellings such as a/./b.xml count as one file; insert returns true
        // only the first time.
        first = backed_up_.insert(target.lexically_normal()).second;
    }
    return files_.Create(target, first ? backup : std::nullopt);
}

}  // namespace vorlin
