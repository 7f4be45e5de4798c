/*
 * Runs a caller's work on a std::thread and reports back on the owner's thread through a polling
 * QTimer. Start resets the shared JobControl and flags, launches the thread and starts polling.
 * Poll forwards each change of progress and, once done_ is set, joins the thread, clears running_
 * and emits Finished with any caught error text.
 */
#include "ui/views/background_job.h"

#include <exception>

namespace vorlin {

namespace {

constexpr int kPollInterval = 50;  // milliseconds

}  // namespace

BackgroundJob::BackgroundJob(QObject* parent) : QObject(parent) {
    poll_.setInterval(kPollInterval);
    connect(&poll_, &QTimer::timeout, this, &BackgroundJob::Poll);
}

BackgroundJob::~BackgroundJob() {
    control_.stop_ = true;
    Join();
}

bool BackgroundJob::Start(std::function<void(JobControl&)> work) {
    if (running_) {
        return false;
    }
    // Assigning a new thread to a std::thread that is still joinable calls std::terminate, so any
    // earlier thread is joined first.
    Join();
    control_.stop_ = false;
    control_.progress_ = 0;
    done_ = false;
    error_.clear();
    last_progress_ = -1;
    running_ = true;
    thread_ = std::thread([this, work = std::move(work)] {
        try {
            work(control_);
        } catch (const std::exception& error) {
            // error_ is written only here on the worker thread, before done_ is published; Poll
            // reads it only after seeing done_.
            error_ = error.what();
        } catch (...) {
            error_ = "unknown error";
        }
        // This release store pairs with Poll's acquire load, so the error_ written above is
        // visible once Poll sees done_ as true.
        done_.store(true, std::memory_order_release);
    });
    poll_.start();
    return true;
}

void BackgroundJob::Stop() {
    control_.stop_ = true;
}

void BackgroundJob::Join() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

void BackgroundJob::Poll() {
    const int progress = control_.progress_.load(std::memory_order_relaxed);
    // Progress is emitted only on change, so a work that reports the same percent on every step
    // gives one signal per distinct value.
    if (progress != last_progress_) {
        last_progress_ = progress;
        emit Progress(progress);
    }
    if (!done_.load(std::memory_order_acquire)) {
        return;
    }
    // The timer stops before the join, so no later tick can run Poll again on a thread that is
    // already joined.
    poll_.stop();
    Join();
    running_ = false;
    emit Finished(QString::fromLocal8Bit(error_.c_str()));
}

}  // namespace vorlin
