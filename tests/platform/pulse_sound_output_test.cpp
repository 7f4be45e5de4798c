#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "linux_test_processes.h"
#include "platform/linux/pulse_sound_output.h"
#include "support/temporary_folder.h"

namespace vorlin {
namespace {

using std::chrono::milliseconds;

struct SoundFormat {
    const char* name;
    unsigned format_tag;  // 1 PCM, 3 floating point
    unsigned channels;
    std::uint32_t rate;
    unsigned bits;
};

// A WAVE image of silence of the given length.
std::vector<std::uint8_t> Silence(const SoundFormat& format, milliseconds length) {
    const std::uint32_t frame = format.channels * format.bits / 8;
    const std::uint32_t data_size =
        static_cast<std::uint32_t>(format.rate * length.count() / 1000) * frame;
    std::vector<std::uint8_t> image;
    const auto put = [&](std::uint32_t value, int bytes) {
        for (int index = 0; index < bytes; ++index) {
            image.push_back(static_cast<std::uint8_t>(value >> (8 * index)));
        }
    };
    const auto tag = [&](const char* text) {
        for (int index = 0; index < 4; ++index) {
            image.push_back(static_cast<std::uint8_t>(text[index]));
        }
    };
    tag("RIFF");
    put(36 + data_size, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(format.format_tag, 2);
    put(format.channels, 2);
    put(format.rate, 4);
    put(format.rate * frame, 4);
    put(frame, 2);
    put(format.bits, 2);
    tag("data");
    put(data_size, 4);
    // Silence is 128 in unsigned 8-bit samples, 0 in the others.
    image.resize(image.size() + data_size, format.bits == 8 ? 128 : 0);
    return image;
}

constexpr SoundFormat kMono16{"16-bit mono", 1, 1, 8000, 16};

TEST(PulseSoundOutputTest, WithoutASoundServerNothingPlaysAndNothingWaits) {
    testing::EnvironmentVariable server("PULSE_SERVER", "unix:/nonexistent/vorlin-test-pulse");
    PulseSoundOutput output;
    const auto sound = Silence(kMono16, std::chrono::seconds(1));
    auto played = std::async(std::launch::async, [&] { output.PlayWave(sound); });
    // Waiting for a server would take the sound's length and the grace period.
    EXPECT_EQ(played.wait_for(std::chrono::seconds(2)), std::future_status::ready);
}

// A PulseAudio server of the test's own, playing into a sink that goes nowhere but keeps
// time as a sound card does.
class PulseServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string socket = (folder_ / "socket").string();
        // The server keeps its state under the runtime folder and the home folder.
        testing::EnvironmentVariable runtime("XDG_RUNTIME_DIR", folder_.Path().string());
        testing::EnvironmentVariable home("HOME", folder_.Path().string());
        server_ = testing::ChildProcess::Start(
            {"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
             "--log-level=error", "-L", "module-null-sink", "-L",
             "module-native-protocol-unix auth-anonymous=1 socket=" + socket});
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (server_ != nullptr && !std::filesystem::exists(socket) &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(milliseconds(10));
        }
        if (server_ == nullptr || !std::filesystem::exists(socket)) {
            GTEST_SKIP() << "needs pulseaudio";
        }
        pulse_server_ =
            std::make_unique<testing::EnvironmentVariable>("PULSE_SERVER", "unix:" + socket);
    }

    testing::TemporaryFolder folder_;
    std::unique_ptr<testing::ChildProcess> server_;
    std::unique_ptr<testing::EnvironmentVariable> pulse_server_;
};

TEST_F(PulseServerTest, EachSampleFormatPlaysToItsEnd) {
    const SoundFormat formats[] = {
        kMono16,
        {"8-bit stereo", 1, 2, 11025, 8},
        {"24-bit stereo", 1, 2, 48000, 24},
        {"32-bit mono", 1, 1, 44100, 32},
        {"32-bit floating point stereo", 3, 2, 22050, 32},
    };
    // Each sound on a thread of its own, as the server may take its time: its virtual
    // sink ends a sound two seconds late.
    std::vector<std::future<milliseconds>> playing;
    for (const SoundFormat& format : formats) {
        playing.push_back(std::async(std::launch::async, [format] {
            PulseSoundOutput output;
            const auto sound = Silence(format, milliseconds(300));
            const auto start = std::chrono::steady_clock::now();
            output.PlayWave(sound);
            return std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() -
                                                            start);
        }));
    }
    for (std::size_t index = 0; index < playing.size(); ++index) {
        // It returns once the server has played the sound, not when it took it.
        EXPECT_GE(playing[index].get(), milliseconds(250)) << formats[index].name;
    }
}

}  // namespace
}  // namespace vorlin
