#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

#include "persist/background_file_writer.h"
#include "persist/program_data.h"
#include "platform/ports.h"
#include "ui/rules/data_commands.h"

namespace vorlin {

// The event pump the engine types through, watched: while it runs, the engine is in the
// middle of handling a keystroke (typing an expansion lets pending events run).
class WatchedEventPump final : public EventPump {
  public:
    explicit WatchedEventPump(EventPump& pump) : pump_(pump) {}

    void ProcessPendingEvents() override;
    void Sleep(int milliseconds) override { pump_.Sleep(milliseconds); }
    bool HandlingKeystroke() const { return depth_ > 0; }

  private:
    EventPump& pump_;
    int depth_ = 0;
};

// Saving soon after edits, so that an edit survives the program being killed a few seconds
// later, without ever holding up typing: the files are made a slice of records at a time
// between events (never while the engine handles a keystroke), and a worker thread writes
// them to disk. A save starts once the changes have settled for two seconds, and at the
// latest five seconds after the first change it has not saved.
class AutoSave final : public QObject, public DataKeeper {
    Q_OBJECT

  public:
    // `handling_keystroke` tells when no slice may run; `end_without_saving` ends the
    // program after a restore.
    AutoSave(ProgramData& data, DurableFiles& files, const Clock& clock,
             std::function<bool()> handling_keystroke, std::function<void()> end_without_saving);
    ~AutoSave() override;

    // The data changed. `filing`: items were filed or taken out, so a save in progress,
    // which may have passed them by, starts over.
    void Schedule(bool filing = true);
    // Whether a change is waiting to be saved, or a save is under way.
    bool Busy() const;
    // Stops saving soon after edits and waits until the worker has written what it has.
    void Stop();

    // Writes the data files now on this thread, after whatever the worker still writes;
    // throws when a file cannot be written.
    void SaveNow() override;
    void HoldSaves() override;
    void ResumeSaves() override;
    void EndWithoutSaving() override;

    // Records made per slice: about a millisecond's work.
    static constexpr std::size_t kRecordsPerSlice = 400;

  signals:
    // A file could not be written; it keeps its previous version.
    void Failed(const QString& message);

  private:
    void Start();
    void Slice();
    void Abort();
    void StartTimers();

    ProgramData& data_;
    const Clock& clock_;
    std::function<bool()> handling_keystroke_;
    std::function<void()> end_without_saving_;
    BackgroundFileWriter writer_;
    QTimer quiet_;
    QTimer deadline_;
    QTimer slices_;
    std::unique_ptr<DataSaveInSlices> save_;
    bool pending_ = false;
    bool held_ = false;
    bool stopped_ = false;
};

}  // namespace vorlin
