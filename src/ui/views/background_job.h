#pragma once

#include <QObject>
#include <QTimer>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace vorlin {

// What a job's work sees while it runs on its worker thread: whether it was asked to stop,
// and where to leave its progress (0 to 100).
class JobControl {
  public:
    bool StopRequested() const { return stop_.load(std::memory_order_relaxed); }
    void SetProgress(int percent) { progress_.store(percent, std::memory_order_relaxed); }

  private:
    friend class BackgroundJob;
    std::atomic<bool> stop_{false};
    std::atomic<int> progress_{0};
};

// Runs one piece of work on a worker thread, so the window stays responsive. The window
// polls it: Progress follows the work's reports, and Finished comes on the window's thread
// once the work has ended (with the error text when it threw). The work must not touch
// anything the window's thread uses meanwhile. Destroying the job stops the work and waits
// for it.
class BackgroundJob final : public QObject {
    Q_OBJECT

  public:
    explicit BackgroundJob(QObject* parent = nullptr);
    ~BackgroundJob() override;

    // Starts the work; false when a work is still running.
    bool Start(std::function<void(JobControl&)> work);
    // Asks the work to stop at its next look; Finished still follows.
    void Stop();
    bool Running() const { return running_; }

  signals:
    void Progress(int percent);
    // `error` is empty when the work ended normally (stopped or not).
    void Finished(const QString& error);

  private:
    void Poll();
    void Join();

    JobControl control_;
    std::atomic<bool> done_{false};
    std::string error_;
    std::thread thread_;
    QTimer poll_;
    bool running_ = false;
    int last_progress_ = -1;
};

}  // namespace vorlin
