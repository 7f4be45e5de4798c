// The Windows ports without windows of their own to watch: clipboard, launcher, sound,
// message pump and the single-instance rule.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/win32/win32_clipboard.h"
#include "platform/win32/win32_event_pump.h"
#include "platform/win32/win32_launcher.h"
#include "platform/win32/win32_single_instance.h"
#include "platform/win32/win32_sound_output.h"
#include "platform/win32_test_desktop.h"
#include "support/temporary_folder.h"

namespace vorlin {
namespace {

TEST(Win32Clipboard, CarriesUnicodeTextFromWriterToReader) {
    Win32Clipboard writer;
    Win32Clipboard reader;
    // The texts cover characters outside Latin-1, a surrogate pair (U+1D11E), a CRLF line break
    // and the empty string, which must also come back exactly as written.
    for (const std::u16string text :
         {u"Gr\u00FC\u00DFe, 5 \u20AC and \U0001D11E", u"two\r\nlines", u""}) {
        ASSERT_TRUE(writer.WriteClipboardText(text));
        EXPECT_EQ(reader.ReadClipboardText(), text);
    }
}

TEST(Win32Clipboard, FailsCleanlyWhileAnotherProgramHoldsIt) {
    Win32Clipboard clipboard;
    ASSERT_TRUE(clipboard.WriteClipboardText(u"kept"));
    {
        const testing::ClipboardHolder holder;
        // Without the hold the failures below would prove nothing, so the test stops if the
        // clipboard could not be opened.
        ASSERT_TRUE(holder.Holding());
        EXPECT_FALSE(clipboard.WriteClipboardText(u"lost"));
        EXPECT_EQ(clipboard.ReadClipboardText(), u"");
    }
    // Once the hold ends, the text from before is still there: the failed write of "lost" changed
    // nothing.
    EXPECT_EQ(clipboard.ReadClipboardText(), u"kept");
}

TEST(Win32Launcher, OpensAProgramWithItsParameters) {
    const std::filesystem::path target =
        std::filesystem::path(testing::OwnProgramPath()).parent_path() / "win32_launch_target.exe";
    const vorlin::testing::TemporaryFolder folder;
    const std::filesystem::path report = folder / "parameters.txt";
    Win32Launcher launcher;
    ASSERT_TRUE(
        launcher.Open(target.u16string(), u"\"" + report.u16string() + u"\" first \"second one\""));
    // The program runs on its own, so the test keeps pumping messages and rereading the report for
    // up to 30 seconds; on failure it prints what the report held.
    EXPECT_TRUE(testing::PumpMessagesUntil(
        [&] { return testing::ReadBytes(report) == "first\nsecond one\n"; },
        std::chrono::seconds(30)))
        << testing::ReadBytes(report);
}

TEST(Win32Launcher, ReportsAMissingTarget) {
    EXPECT_FALSE(Win32Launcher().Open(u"C:\\vorlin-missing-folder\\missing.exe", u""));
}

// A WAVE file image of 8-bit mono samples at 8 kHz.
std::vector<std::uint8_t> WaveImage(std::uint32_t sample_count) {
    std::vector<std::uint8_t> image;
    const auto text = [&](const char* four) {
        for (int i = 0; i < 4; ++i) {
            image.push_back(static_cast<std::uint8_t>(four[i]));
        }
    };
    const auto number = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            // Little-endian, low byte first: 8000 (0x1F40) is written as 0x40, 0x1F.
            image.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    };
    text("RIFF");
    // The RIFF size counts everything after this field: 4 bytes for WAVE, 24 for the fmt chunk and
    // 8 for the data header make 36, plus the samples, so 800 samples give 836.
    number(36 + sample_count, 4);
    text("WAVE");
    text("fmt ");
    number(16, 4);
    number(1, 2);     // PCM
    number(1, 2);     // one channel
    number(8000, 4);  // samples per second
    number(8000, 4);  // bytes per second
    number(1, 2);     // bytes per sample
    number(8, 2);     // bits per sample
    text("data");
    number(sample_count, 4);
    // 8-bit PCM samples are unsigned, so 128 is the midpoint level.
    image.resize(image.size() + sample_count, 128);  // silence
    return image;
}

TEST(Win32SoundOutput, ReturnsWhetherOrNotTheImagePlays) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> image;
    };
    // Without an audio device (as under Wine on a bare X server) nothing plays at all; the
    // point is that playing returns and reports nothing.
    const Case cases[] = {
        {"a tenth of a second of silence", WaveImage(800)},
        {"not a WAVE image", std::vector<std::uint8_t>(64, 0x5A)},
        {"no image", {}},
    };
    Win32SoundOutput sound;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sound.PlayWave(c.image);
    }
}

TEST(Win32EventPump, DispatchesWhatWaitsAndLeavesAQuitToTheMainLoop) {
    testing::PostedMessageCounter counter;
    Win32EventPump pump;
    counter.Post();
    counter.Post();
    pump.ProcessPendingEvents();
    EXPECT_EQ(counter.Received(), 2);

    // A quit posted ahead of the next counted message must not stop the pump: the counted message
    // is still dispatched, and the quit stays queued with its exit code for the main loop.
    testing::PostQuit(7);
    counter.Post();
    pump.ProcessPendingEvents();
    EXPECT_EQ(counter.Received(), 3);
    EXPECT_EQ(testing::TakeQuitMessage(), 7);
}

TEST(SingleInstance, ASecondStartFindsTheFirstAndAsksItToShowItself) {
    // This window, with the application's class and title, plays the running instance that the
    // second start looks for, and records the system commands it is sent.
    const testing::SystemCommandRecorder running(SingleInstance::kApplicationWindowClass,
                                                 SingleInstance::kApplicationWindowTitle);
    {
        const SingleInstance first;
        EXPECT_FALSE(first.AlreadyRunning());
        const SingleInstance second;
        EXPECT_TRUE(second.AlreadyRunning());
        EXPECT_TRUE(second.RestoreRunningInstance());
        EXPECT_EQ(running.Commands(), std::vector<std::uintptr_t>{testing::kRestoreCommand});
    }
    EXPECT_FALSE(SingleInstance().AlreadyRunning()) << "the semaphore outlived its instances";
}

TEST(SingleInstance, CannotRestoreWithoutTheApplicationWindow) {
    // No window of that class exists in this test, so there is nothing to restore.
    EXPECT_FALSE(SingleInstance().RestoreRunningInstance());
}

}  // namespace
}  // namespace vorlin
