#include "platform/linux/pulse_sound_output.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/mainloop.h>
#include <pulse/proplist.h>
#include <pulse/sample.h>
#include <pulse/stream.h>

#include <algorithm>
#include <memory>

#include "platform/linux/wave_image.h"

namespace vorlin {

namespace {

using SteadyClock = std::chrono::steady_clock;

// How far the server may buffer ahead of the speakers, in microseconds.
constexpr pa_usec_t kLatency = 50000;

pa_sample_format_t PulseFormat(WaveSampleFormat format) {
    switch (format) {
        case WaveSampleFormat::kUnsigned8:
            return PA_SAMPLE_U8;
        case WaveSampleFormat::kSigned16:
            return PA_SAMPLE_S16LE;
        case WaveSampleFormat::kSigned24:
            return PA_SAMPLE_S24LE;
        case WaveSampleFormat::kSigned32:
            return PA_SAMPLE_S32LE;
        case WaveSampleFormat::kFloat32:
            return PA_SAMPLE_FLOAT32LE;
    }
    return PA_SAMPLE_INVALID;
}

struct MainloopFree {
    void operator()(pa_mainloop* loop) const { pa_mainloop_free(loop); }
};
struct ContextRelease {
    void operator()(pa_context* context) const {
        pa_context_disconnect(context);
        pa_context_unref(context);
    }
};
struct StreamRelease {
    void operator()(pa_stream* stream) const {
        pa_stream_disconnect(stream);
        pa_stream_unref(stream);
    }
};
struct OperationRelease {
    void operator()(pa_operation* operation) const {
        if (pa_operation_get_state(operation) == PA_OPERATION_RUNNING) {
            pa_operation_cancel(operation);
        }
        pa_operation_unref(operation);
    }
};
struct ProplistFree {
    void operator()(pa_proplist* properties) const { pa_proplist_free(properties); }
};

// One sound's conversation with the server, run on a main loop of its own (no thread, no
// callbacks): each step waits for the server by turning the loop, never past the deadline.
class Playback {
  public:
    explicit Playback(SteadyClock::time_point deadline)
        : loop_(pa_mainloop_new()), deadline_(deadline) {}

    bool Connect() {
        if (loop_ == nullptr) {
            return false;
        }
        const std::unique_ptr<pa_proplist, ProplistFree> properties(pa_proplist_new());
        pa_proplist_sets(properties.get(), PA_PROP_APPLICATION_NAME, "Vorlin");
        pa_proplist_sets(properties.get(), PA_PROP_MEDIA_ROLE, "event");
        context_.reset(pa_context_new_with_proplist(pa_mainloop_get_api(loop_.get()), "Vorlin",
                                                    properties.get()));
        if (context_ == nullptr ||
            pa_context_connect(context_.get(), nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            return false;
        }
        return WaitUntil([this] {
            const pa_context_state_t state = pa_context_get_state(context_.get());
            return state == PA_CONTEXT_READY   ? Step::kDone
                   : PA_CONTEXT_IS_GOOD(state) ? Step::kWaiting
                                               : Step::kFailed;
        });
    }

    bool Play(const WaveImage& wave) {
        pa_sample_spec sample = {};
        sample.format = PulseFormat(wave.sample_format);
        sample.rate = wave.frames_per_second;
        sample.channels = static_cast<std::uint8_t>(wave.channels);
        if (pa_sample_spec_valid(&sample) == 0) {
            return false;
        }
        stream_.reset(pa_stream_new(context_.get(), "signal", &sample, nullptr));
        // A signal must sound at once: without asking for a short latency, the server may
        // buffer seconds ahead of the speakers, as it does for music.
        pa_buffer_attr buffering = {};
        buffering.maxlength = static_cast<std::uint32_t>(-1);
        buffering.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(kLatency, &sample));
        buffering.prebuf = static_cast<std::uint32_t>(-1);
        buffering.minreq = static_cast<std::uint32_t>(-1);
        buffering.fragsize = static_cast<std::uint32_t>(-1);
        if (stream_ == nullptr ||
            pa_stream_connect_playback(stream_.get(), nullptr, &buffering, PA_STREAM_ADJUST_LATENCY,
                                       nullptr, nullptr) < 0 ||
            !WaitUntil([this] { return StreamStep(PA_STREAM_READY); })) {
            return false;
        }
        std::span<const std::uint8_t> left = wave.samples;
        while (!left.empty()) {
            const std::size_t writable = pa_stream_writable_size(stream_.get());
            if (writable == static_cast<std::size_t>(-1)) {
                return false;
            }
            if (writable == 0) {
                if (!Turn()) {
                    return false;
                }
                continue;
            }
            // Whole frames, so that a sample is never split between two writes.
            const std::size_t frame = wave.BytesPerFrame();
            const std::size_t size =
                std::max(frame, std::min(left.size(), writable) / frame * frame);
            if (pa_stream_write(stream_.get(), left.data(), size, nullptr, 0, PA_SEEK_RELATIVE) <
                0) {
                return false;
            }
            left = left.subspan(size);
        }
        // Until the last sample has left the speakers.
        const std::unique_ptr<pa_operation, OperationRelease> drain(
            pa_stream_drain(stream_.get(), nullptr, nullptr));
        return drain != nullptr && WaitUntil([&] {
                   if (pa_operation_get_state(drain.get()) != PA_OPERATION_RUNNING) {
                       return Step::kDone;
                   }
                   return StreamStep(PA_STREAM_READY) == Step::kFailed ? Step::kFailed
                                                                       : Step::kWaiting;
               });
    }

  private:
    enum class Step { kWaiting, kDone, kFailed };

    Step StreamStep(pa_stream_state_t wanted) const {
        const pa_stream_state_t state = pa_stream_get_state(stream_.get());
        return state == wanted            ? Step::kDone
               : PA_STREAM_IS_GOOD(state) ? Step::kWaiting
                                          : Step::kFailed;
    }

    template <typename Check>
    bool WaitUntil(Check check) {
        for (;;) {
            switch (check()) {
                case Step::kDone:
                    return true;
                case Step::kFailed:
                    return false;
                case Step::kWaiting:
                    break;
            }
            if (!Turn()) {
                return false;
            }
        }
    }

    // Waits for the server's next message, or until the deadline.
    bool Turn() {
        const auto left =
            std::chrono::duration_cast<std::chrono::microseconds>(deadline_ - SteadyClock::now());
        if (left.count() <= 0) {
            return false;
        }
        // The loop's wait is counted in microseconds in an int: a second at a time.
        const auto wait = std::min<std::chrono::microseconds>(left, std::chrono::seconds(1));
        pa_mainloop* const loop = loop_.get();
        return pa_mainloop_prepare(loop, static_cast<int>(wait.count())) >= 0 &&
               pa_mainloop_poll(loop) >= 0 && pa_mainloop_dispatch(loop) >= 0;
    }

    // Declared first so that it is released last.
    std::unique_ptr<pa_mainloop, MainloopFree> loop_;
    std::unique_ptr<pa_context, ContextRelease> context_;
    std::unique_ptr<pa_stream, StreamRelease> stream_;
    SteadyClock::time_point deadline_;
};

}  // namespace

void PulseSoundOutput::PlayWave(const std::vector<std::uint8_t>& wave) {
    const auto image = ParseWaveImage(wave);
    if (!image || image->samples.empty()) {
        return;
    }
    const auto frames = image->samples.size() / image->BytesPerFrame();
    const auto length = std::chrono::milliseconds(
        static_cast<std::int64_t>(frames) * 1000 / image->frames_per_second + 1);
    Playback playback(SteadyClock::now() + length + kServerGrace);
    if (playback.Connect()) {
        playback.Play(*image);
    }
}

}  // namespace vorlin
