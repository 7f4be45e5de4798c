#include "engine/sound_thing.h"

#include <chrono>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>

namespace vorlin {

namespace {

bool IsSoundType(TSoundType type) {
    return type == tstPopup || type == tstReplace;
}

// The file's whole content, or nothing when it cannot be read to its end.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& file) {
    std::error_code error;
    // Only a plain file: a pipe or device could block the main thread.
    if (!std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    char chunk[8192];
    while (stream.read(chunk, sizeof chunk) || stream.gcount() > 0) {
        bytes.insert(bytes.end(), chunk, chunk + stream.gcount());
    }
    if (stream.bad()) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

TSoundThing::TSoundThing(SoundOutput& output, std::function<void()> request_done)
    : output_(output), request_done_(std::move(request_done)), thread_([this] { Run(); }) {}

TSoundThing::~TSoundThing() {
    {
        std::lock_guard lock(mutex_);
        terminating_ = true;
    }
    // Woken at once rather than at the end of its current wait.
    wake_.notify_one();
    thread_.join();
}

void TSoundThing::LoadSound(const std::filesystem::path& file, TSoundType type) {
    if (!IsSoundType(type)) {
        return;
    }
    std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(file);
    if (!bytes) {
        return;
    }
    auto wave = std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes));
    std::lock_guard lock(mutex_);
    waves_[static_cast<std::size_t>(type)] = std::move(wave);
}

void TSoundThing::MakeSound(TSoundType type) {
    if (!IsSoundType(type)) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        sound_type_ = type;
        requested_ = true;
    }
    wake_.notify_one();
}

void TSoundThing::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        // The bounded wait is a safety net only: MakeSound and the destructor both wake it.
        wake_.wait_for(lock, std::chrono::seconds(1),
                       [this] { return requested_ || terminating_; });
        if (requested_) {
            const Wave wave = waves_[static_cast<std::size_t>(sound_type_)];
            lock.unlock();
            if (wave && !wave->empty()) {
                try {
                    output_.PlayWave(*wave);
                } catch (...) {
                    // A sound that cannot be played stays silent; it must not end the thread.
                }
            }
            lock.lock();
            // Only now, so that requests made while the sound played are dropped.
            requested_ = false;
            if (request_done_) {
                lock.unlock();
                request_done_();
                lock.lock();
            }
        }
        if (terminating_) {
            return;
        }
    }
}

}  // namespace vorlin
