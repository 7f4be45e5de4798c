#include "engine/sound_thing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "support/temporary_folder.h"

namespace vorlin {
namespace {

// Generous: a thread that misses it is stuck, not slow.
constexpr auto kPatience = std::chrono::seconds(30);

// Records what it plays. While held, a sound goes on "playing" until the test lets it end.
class FakeSoundOutput : public SoundOutput {
  public:
    void PlayWave(const std::vector<std::uint8_t>& wave) override {
        const std::vector<std::uint8_t> at_start = wave;
        std::unique_lock lock(mutex_);
        played_.emplace_back(wave.begin(), wave.end());
        changed_.notify_all();
        changed_.wait(lock, [this] { return !holding_; });
        if (wave != at_start) {
            changed_while_playing_ = true;
        }
        if (fail_next_) {
            fail_next_ = false;
            throw std::runtime_error("no audio device");
        }
    }

    // Given to the sound thread as its request-done callback.
    void RequestDone() {
        std::lock_guard lock(mutex_);
        ++requests_done_;
        changed_.notify_all();
    }

    void Hold() { Set(holding_, true); }
    void LetGo() { Set(holding_, false); }
    void FailNext() { Set(fail_next_, true); }

    bool WaitForPlayed(std::size_t count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, kPatience, [&] { return played_.size() >= count; });
    }
    bool WaitForRequestsDone(std::size_t count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, kPatience, [&] { return requests_done_ >= count; });
    }
    std::size_t RequestsDone() {
        std::lock_guard lock(mutex_);
        return requests_done_;
    }
    std::vector<std::string> Played() {
        std::lock_guard lock(mutex_);
        return played_;
    }
    bool ChangedWhilePlaying() {
        std::lock_guard lock(mutex_);
        return changed_while_playing_;
    }

  private:
    void Set(bool& flag, bool value) {
        std::lock_guard lock(mutex_);
        flag = value;
        changed_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> played_;
    std::size_t requests_done_ = 0;
    bool holding_ = false;
    bool fail_next_ = false;
    bool changed_while_playing_ = false;
};

// Asks for a sound and waits until the thread has dealt with it.
void RequestAndWait(TSoundThing& sound, FakeSoundOutput& output, TSoundType type) {
    const std::size_t before = output.RequestsDone();
    sound.MakeSound(type);
    ASSERT_TRUE(output.WaitForRequestsDone(before + 1));
}

class SoundThingTest : public ::testing::Test {
  protected:
    std::filesystem::path SoundFile(std::string_view name, std::string_view bytes) {
        const std::filesystem::path file = folder / name;
        testing::WriteBytes(file, bytes);
        return file;
    }

    testing::TemporaryFolder folder;
    FakeSoundOutput output;
    TSoundThing sound{output, [this] { output.RequestDone(); }};
};

TEST_F(SoundThingTest, PlaysTheSoundLoadedForTheRequestedTypeAndNothingElse) {
    struct Case {
        bool popup_loaded;
        bool replace_loaded;
        TSoundType request;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {true, true, tstPopup, {"RIFF popup"}},
        {true, true, tstReplace, {"RIFF replace"}},
        {true, false, tstReplace, {}},  // no falling back on the other sound
        {false, false, tstPopup, {}},
    };
    const auto popup_file = SoundFile("popup.wav", "RIFF popup");
    const auto replace_file = SoundFile("replace.wav", "RIFF replace");
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::Message()
                     << test.popup_loaded << test.replace_loaded << test.request);
        FakeSoundOutput case_output;
        TSoundThing case_sound(case_output, [&] { case_output.RequestDone(); });
        if (test.popup_loaded) {
            case_sound.LoadSound(popup_file, tstPopup);
        }
        if (test.replace_loaded) {
            case_sound.LoadSound(replace_file, tstReplace);
        }
        RequestAndWait(case_sound, case_output, test.request);
        EXPECT_EQ(case_output.Played(), test.expected);
    }
}

TEST_F(SoundThingTest, ANewFileSoundsNextTimeAndAFileThatCannotBeReadChangesNothing) {
    sound.LoadSound(SoundFile("first.wav", "RIFF first"), tstPopup);
    RequestAndWait(sound, output, tstPopup);
    sound.LoadSound(SoundFile("second.wav", "RIFF second"), tstPopup);
    RequestAndWait(sound, output, tstPopup);
    sound.LoadSound(folder / "missing.wav", tstPopup);
    sound.LoadSound(folder.Path(), tstPopup);  // a folder
    sound.LoadSound(u"", tstPopup);
    RequestAndWait(sound, output, tstPopup);
    EXPECT_EQ(output.Played(),
              (std::vector<std::string>{"RIFF first", "RIFF second", "RIFF second"}));

    sound.LoadSound(SoundFile("empty.wav", ""), tstPopup);  // an empty file is silence
    RequestAndWait(sound, output, tstPopup);
    EXPECT_EQ(output.Played().size(), 3u);
}

TEST_F(SoundThingTest, RequestsWhileASoundPlaysAreDropped) {
    sound.LoadSound(SoundFile("popup.wav", "RIFF popup"), tstPopup);
    sound.LoadSound(SoundFile("replace.wav", "RIFF replace"), tstReplace);
    output.Hold();
    sound.MakeSound(tstPopup);
    ASSERT_TRUE(output.WaitForPlayed(1));
    sound.MakeSound(tstReplace);  // returns although the sound thread is busy
    sound.MakeSound(tstPopup);
    output.LetGo();
    ASSERT_TRUE(output.WaitForRequestsDone(1));

    RequestAndWait(sound, output, tstReplace);
    EXPECT_EQ(output.Played(), (std::vector<std::string>{"RIFF popup", "RIFF replace"}));
    EXPECT_EQ(output.RequestsDone(), 2u);
}

TEST_F(SoundThingTest, LoadingWhileASoundPlaysLeavesThePlayedBytesAlone) {
    sound.LoadSound(SoundFile("old.wav", "RIFF old sound"), tstReplace);
    output.Hold();
    sound.MakeSound(tstReplace);
    ASSERT_TRUE(output.WaitForPlayed(1));
    sound.LoadSound(SoundFile("new.wav", "RIFF new"), tstReplace);
    output.LetGo();
    ASSERT_TRUE(output.WaitForRequestsDone(1));
    EXPECT_FALSE(output.ChangedWhilePlaying());

    RequestAndWait(sound, output, tstReplace);
    EXPECT_EQ(output.Played(), (std::vector<std::string>{"RIFF old sound", "RIFF new"}));
}

TEST_F(SoundThingTest, AFailingPlayerStaysSilentAndTheThreadGoesOn) {
    sound.LoadSound(SoundFile("popup.wav", "RIFF popup"), tstPopup);
    output.FailNext();
    RequestAndWait(sound, output, tstPopup);
    RequestAndWait(sound, output, tstPopup);
    EXPECT_EQ(output.Played().size(), 2u);
}

TEST_F(SoundThingTest, StoppingEndsAWaitingThreadAfterTheRequestItHasBeenGiven) {
    { TSoundThing idle(output); }  // returns: the waiting thread was woken and ended

    {
        TSoundThing stopping(output);
        stopping.LoadSound(SoundFile("popup.wav", "RIFF popup"), tstPopup);
        stopping.MakeSound(tstPopup);
    }
    EXPECT_EQ(output.Played(), (std::vector<std::string>{"RIFF popup"}));
}

}  // namespace
}  // namespace vorlin
