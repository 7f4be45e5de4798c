#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/ports.h"

namespace vorlin {

// The two signals; other values ask for nothing.
enum TSoundType : int { tstPopup = 0, tstReplace = 1 };

// Plays the popup and replace sounds on a thread of its own, so that a sound never holds up
// the keystroke handling. The sounds are read into memory beforehand; asking for one touches
// no file. Requests are not queued: several requests before the thread wakes play once, with
// the type asked for last, and a request that arrives while a sound plays is dropped.
class TSoundThing {
  public:
    // Starts the thread at once. `request_done`, when given, is called on the sound thread
    // each time it has dealt with a request (played it, or found no sound) and can take
    // the next one.
    explicit TSoundThing(SoundOutput& output, std::function<void()> request_done = {});
    // Stops the thread: a request it has already been given is still dealt with, a sound
    // that plays is played to its end.
    ~TSoundThing();
    TSoundThing(const TSoundThing&) = delete;
    TSoundThing& operator=(const TSoundThing&) = delete;

    // The whole content of the file (a WAVE image) becomes the sound of that type. A file
    // that is missing or cannot be read leaves the sound as it was; an empty file silences
    // the type. A sound being played is not disturbed.
    void LoadSound(const std::filesystem::path& file, TSoundType type);
    // Asks for the sound of that type and returns at once.
    void MakeSound(TSoundType type);

  private:
    using Wave = std::shared_ptr<const std::vector<std::uint8_t>>;

    void Run();

    SoundOutput& output_;
    const std::function<void()> request_done_;
    std::mutex mutex_;
    std::condition_variable wake_;
    // Guarded by mutex_. The request flag acts as a manual-reset event: it is set by
    // MakeSound and cleared only once the request has been dealt with.
    bool requested_ = false;
    bool terminating_ = false;
    TSoundType sound_type_ = tstPopup;
    // Replaced whole by LoadSound; the player keeps its own reference while it plays.
    std::array<Wave, 2> waves_;
    // Last, so that the thread starts once everything it uses exists.
    std::thread thread_;
};

}  // namespace vorlin
