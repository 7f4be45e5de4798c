/*
 * Implements DurableFiles with one writer per save. At construction it creates a temporary file
 * with a unique name beside the target, and Write appends to it. Commit flushes and closes it,
 * links the old target to the backup name, renames the temporary file over the target and syncs
 * the folder. A writer destroyed without a successful Commit deletes its temporary file, so an
 * exception anywhere leaves the old target in place.
 */
#include "platform/linux/posix_durable_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <system_error>

namespace vorlin {

namespace {

[[noreturn]] void ThrowErrno(const std::string& what, const std::filesystem::path& path) {
    throw std::filesystem::filesystem_error(what, path,
                                            std::error_code(errno, std::generic_category()));
}

void SyncFolder(const std::filesystem::path& folder) {
    // An empty parent path, as for a bare file name, means the current folder.
    const int descriptor =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        // Not every file system can sync a folder; the rename is in place either way.
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

class PosixDurableFileWriter final : public DurableFileWriter {
  public:
    PosixDurableFileWriter(std::filesystem::path target,
                           std::optional<std::filesystem::path> backup)
        : target_(std::move(target)), backup_(std::move(backup)) {
        std::random_device random;
        // O_EXCL refuses a name that already exists. Only that failure tries another random
        // suffix, up to 16 times; any other error stops at once.
        for (int attempt = 0; attempt < 16 && descriptor_ < 0; ++attempt) {
            temporary_ = target_;
            temporary_ += ".tmp" + std::to_string(random() % 1'000'000);
            descriptor_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (descriptor_ < 0 && errno != EEXIST) {
                break;
            }
        }
        if (descriptor_ < 0) {
            ThrowErrno("cannot create a temporary file", temporary_);
        }
    }

    ~PosixDurableFileWriter() override {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
        // Until the rename succeeds the temporary file is removed, also after Commit threw
        // partway.
        if (!committed_) {
            ::unlink(temporary_.c_str());
        }
    }

    void Write(std::string_view bytes) override {
        while (!bytes.empty()) {
            const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
            if (written < 0) {
                if (errno == EINTR) {
                    continue;
                }
                ThrowErrno("cannot write", temporary_);
            }
            // write may take only part of the bytes; the loop goes on with the rest.
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
    }

    void Commit() override {
        // The data reaches the disk before the rename, so the target never names a file whose
        // contents are still only in memory.
        if (::fsync(descriptor_) != 0) {
            ThrowErrno("cannot flush to disk", temporary_);
        }
        const int result = ::close(descriptor_);
        // Cleared before the result is checked, so the destructor never closes the descriptor a
        // second time.
        descriptor_ = -1;
        if (result != 0) {
            ThrowErrno("cannot close", temporary_);
        }
        if (backup_) {
            MakeBackup();
        }
        if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
            ThrowErrno("cannot put the new file in place", target_);
        }
        committed_ = true;
        SyncFolder(target_.parent_path());
    }

  private:
    // The old file keeps its name while it also becomes the backup.
    void MakeBackup() {
        // No old target, as on a first save: nothing to back up.
        if (::access(target_.c_str(), F_OK) != 0) {
            return;
        }
        // link fails on an existing name, so the old backup goes first.
        if (::unlink(backup_->c_str()) != 0 && errno != ENOENT) {
            return;  // an old backup that cannot be replaced does not stop the save
        }
        if (::link(target_.c_str(), backup_->c_str()) != 0) {
            // A file system without hard links: a copy serves as well.
            std::error_code ignored;
            std::filesystem::copy_file(target_, *backup_,
                                       std::filesystem::copy_options::overwrite_existing, ignored);
        }
    }

    std::filesystem::path target_;
    std::optional<std::filesystem::path> backup_;
    std::filesystem::path temporary_;
    int descriptor_ = -1;
    bool committed_ = false;
};

}  // namespace

std::unique_ptr<DurableFileWriter> PosixDurableFiles::Create(
    const std::filesystem::path& target, const std::optional<std::filesystem::path>& backup) {
    return std::make_unique<PosixDurableFileWriter>(target, backup);
}

}  // namespace vorlin
