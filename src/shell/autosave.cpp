/*
 * Drives the saves. Each change marks the data pending and, unless saves are held, restarts the
 * quiet timer and starts the deadline timer if it is idle. Whichever timer fires first calls
 * Start, which builds a DataSaveInSlices and runs it through a zero-interval timer, one Step of
 * kRecordsPerSlice records per turn of the event loop. HoldSaves, Stop and SaveNow drop any save
 * being sliced and wait for the worker. Write errors from the worker reach Failed through a queued
 * call on the main thread.
 */
#include "shell/autosave.h"

#include <exception>

namespace vorlin {

namespace {

constexpr int kQuietDelay = 2000;
constexpr int kLongestDelay = 5000;

}  // namespace

// The guard counts nested pump calls, so HandlingKeystroke stays true until the outermost call
// returns; its destructor also undoes the count if pump_ throws.
void WatchedEventPump::ProcessPendingEvents() {
    struct Depth {
        explicit Depth(int& depth) : depth_(depth) { ++depth_; }
        ~Depth() { --depth_; }
        int& depth_;
    } inside(depth_);
    pump_.ProcessPendingEvents();
}

AutoSave::AutoSave(ProgramData& data, DurableFiles& files, const Clock& clock,
                   std::function<bool()> handling_keystroke,
                   std::function<void()> end_without_saving)
    : data_(data),
      clock_(clock),
      handling_keystroke_(std::move(handling_keystroke)),
      end_without_saving_(std::move(end_without_saving)),
      writer_(files, [this](const std::string& message) {
          // On the worker thread: the message crosses to the main thread.
          QMetaObject::invokeMethod(
              this, [this, text = QString::fromLocal8Bit(message)] { emit Failed(text); },
              Qt::QueuedConnection);
      }) {
    quiet_.setSingleShot(true);
    quiet_.setInterval(kQuietDelay);
    deadline_.setSingleShot(true);
    deadline_.setInterval(kLongestDelay);
    // With interval 0 the timer fires on each turn of the event loop once pending events are done,
    // so slices run between events.
    slices_.setInterval(0);
    connect(&quiet_, &QTimer::timeout, this, &AutoSave::Start);
    connect(&deadline_, &QTimer::timeout, this, &AutoSave::Start);
    connect(&slices_, &QTimer::timeout, this, &AutoSave::Slice);
}

AutoSave::~AutoSave() = default;

// The quiet timer restarts on every change, but the deadline starts only once per unsaved batch.
// With an edit every second, quiet never fires and the deadline starts the save at 5000 ms.
void AutoSave::StartTimers() {
    quiet_.start();
    if (!deadline_.isActive()) {
        deadline_.start();
    }
}

void AutoSave::Schedule(bool filing) {
    if (stopped_) {
        return;
    }
    pending_ = true;
    // A save in progress may already have passed the filed items, so it is dropped; pending_ and
    // the timers start a fresh one.
    if (save_ && filing) {
        Abort();
    }
    if (!held_) {
        StartTimers();
    }
}

bool AutoSave::Busy() const {
    return pending_ || save_ != nullptr;
}

void AutoSave::Start() {
    if (held_ || stopped_ || save_) {
        return;  // a save under way starts the next one when it ends
    }
    quiet_.stop();
    deadline_.stop();
    // Cleared before the save, so a change that arrives during it sets pending_ again and Slice
    // can start another save at the end.
    pending_ = false;
    save_ = std::make_unique<DataSaveInSlices>(data_, writer_, clock_);
    slices_.start();
}

void AutoSave::Slice() {
    if (!save_) {
        slices_.stop();
        return;
    }
    if (handling_keystroke_ && handling_keystroke_()) {
        return;  // the next turn of the event loop tries again
    }
    try {
        // Step answers false while records remain. When it answers true or throws, the save is
        // over and is dropped, and an error is only reported through Failed.
        if (!save_->Step(kRecordsPerSlice)) {
            return;
        }
    } catch (const std::exception& error) {
        emit Failed(QString::fromLocal8Bit(error.what()));
    }
    save_.reset();
    slices_.stop();
    // If a timer still runs, its own Start will begin the save. If both fired while save_ was set,
    // Start returned early, so the save starts here.
    if (pending_ && !quiet_.isActive() && !deadline_.isActive()) {
        Start();  // changes came while saving and their time has come
    }
}

void AutoSave::Abort() {
    save_.reset();  // nothing of it was queued for writing yet
    slices_.stop();
}

void AutoSave::Stop() {
    // Set first, so Schedule ignores every later change.
    stopped_ = true;
    Abort();
    quiet_.stop();
    deadline_.stop();
    writer_.WaitUntilIdle();
}

void AutoSave::SaveNow() {
    Abort();
    quiet_.stop();
    deadline_.stop();
    // The worker's queued files finish before this thread writes its own.
    writer_.WaitUntilIdle();
    data_.Save();
    // Reached only if Save does not throw; after a failure the change stays pending.
    pending_ = false;
}

void AutoSave::HoldSaves() {
    // While held, Start does nothing and Schedule only sets pending_; ResumeSaves starts the
    // timers for what came in meanwhile.
    held_ = true;
    Abort();
    quiet_.stop();
    deadline_.stop();
    writer_.WaitUntilIdle();
}

void AutoSave::ResumeSaves() {
    held_ = false;
    if (pending_) {
        StartTimers();
    }
}

void AutoSave::EndWithoutSaving() {
    // No later change starts a save; ending the program is left to the callback, if one was given.
    stopped_ = true;
    if (end_without_saving_) {
        end_without_saving_();
    }
}

}  // namespace vorlin
