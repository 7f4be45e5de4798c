/*
 * Moves the writing of data files onto one worker thread. Create returns a CollectingWriter that
 * only gathers bytes, and its Commit calls Queue. Under mutex_, Queue merges the job into a
 * waiting job for the same target or appends it. Run takes one job at a time, writes it through
 * files_ with the lock released, and signals idle_ when the queue drains; the destructor sets
 * stopping_ and joins.
 */
#include "persist/background_file_writer.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace vorlin {

class BackgroundFileWriter::CollectingWriter final : public DurableFileWriter {
  public:
    CollectingWriter(BackgroundFileWriter& owner, Job job) : owner_(owner), job_(std::move(job)) {}

    void Write(std::string_view bytes) override { job_.bytes.append(bytes); }
    // Hands the collected job to the owner and returns without touching the disk.
    void Commit() override { owner_.Queue(std::move(job_)); }

  private:
    BackgroundFileWriter& owner_;
    Job job_;
};

BackgroundFileWriter::BackgroundFileWriter(DurableFiles& files, FailureReport on_failure)
    : files_(files), on_failure_(std::move(on_failure)), worker_([this] { Run(); }) {}

BackgroundFileWriter::~BackgroundFileWriter() {
    {
        const std::lock_guard lock(mutex_);
        // stopping_ is set under the lock, so Run cannot miss it between checking its condition
        // and starting to wait.
        stopping_ = true;
    }
    work_.notify_one();
    worker_.join();
}

std::unique_ptr<DurableFileWriter> BackgroundFileWriter::Create(
    const std::filesystem::path& target, const std::optional<std::filesystem::path>& backup) {
    return std::make_unique<CollectingWriter>(*this, Job{target, backup, {}});
}

void BackgroundFileWriter::Queue(Job job) {
    {
        const std::lock_guard lock(mutex_);
        // Targets are compared as paths element by element, so the same file under two spellings
        // is queued twice.
        const auto waiting = std::find_if(queue_.begin(), queue_.end(), [&job](const Job& queued) {
            return queued.target == job.target;
        });
        if (waiting != queue_.end()) {
            // Not started yet: only the newer version needs writing. The older one's wish
            // for a backup stays, so the previous file still becomes the backup.
            waiting->bytes = std::move(job.bytes);
            if (!waiting->backup) {
                waiting->backup = std::move(job.backup);
            }
        } else {
            queue_.push_back(std::move(job));
        }
    }
    work_.notify_one();
}

void BackgroundFileWriter::WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void BackgroundFileWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // The worker wakes for new work or for stopping, but it returns only once the queue is
        // empty, so files still queued are written before the destructor's join completes.
        work_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) {
            return;  // stopping, and everything is written
        }
        Job job = std::move(queue_.front());
        queue_.pop_front();
        // busy_ covers the unlocked write, so WaitUntilIdle does not return while a job taken off
        // the queue is still being written.
        busy_ = true;
        lock.unlock();
        Write(job);
        lock.lock();
        busy_ = false;
        if (queue_.empty()) {
            idle_.notify_all();
        }
    }
}

void BackgroundFileWriter::Write(const Job& job) {
    try {
        const auto writer = files_.Create(job.target, job.backup);
        writer->Write(job.bytes);
        writer->Commit();
    } catch (const std::exception& error) {
        if (on_failure_) {
            on_failure_(error.what());
        }
    }
}

}  // namespace vorlin
