#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/ports.h"

namespace vorlin {

// Data files written on a thread of their own. The caller's thread still makes a file's
// bytes (the data lives there and changes there), but writing them, flushing them to disk
// and putting the file in place happen on the worker, so the caller never waits for the
// disk. A file queued again before the worker reached it is written once, with the newer
// bytes. Each file is put in place crash-safely by the files it was given.
class BackgroundFileWriter final : public DurableFiles {
  public:
    // Called on the worker thread with a message naming the file and the reason, for each
    // file that could not be written; that file keeps its previous version.
    using FailureReport = std::function<void(const std::string& message)>;

    BackgroundFileWriter(DurableFiles& files, FailureReport on_failure);
    // Writes what is still queued, then stops the worker.
    ~BackgroundFileWriter() override;
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

    // A writer that collects the bytes; its Commit queues the file and returns at once.
    std::unique_ptr<DurableFileWriter> Create(
        const std::filesystem::path& target,
        const std::optional<std::filesystem::path>& backup) override;

    // Returns once every file committed so far is written (or has failed).
    void WaitUntilIdle();

  private:
    struct Job {
        std::filesystem::path target;
        std::optional<std::filesystem::path> backup;
        std::string bytes;
    };
    class CollectingWriter;

    void Queue(Job job);
    void Run();
    void Write(const Job& job);

    DurableFiles& files_;
    FailureReport on_failure_;
    std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable idle_;
    std::deque<Job> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace vorlin
