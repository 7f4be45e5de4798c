// Vorlin.dll as the program uses it: loaded by name, its five exports looked up by name, its
// reports handled by a window on another thread, keystrokes generated with SendInput.

#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <string>
#include <vector>

#include "hook_library/hook_test_windows.h"

namespace vorlin::hook_library::testing {
namespace {

static_assert(kDefaultReportMessage == 1224);

bool IsRelease(WPARAM keyboard_message) {
    return keyboard_message == WM_KEYUP || keyboard_message == WM_SYSKEYUP;
}

class HookLibraryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(library_.Complete())
            << "Vorlin.dll did not load from the test's folder or lacks one of its five exports";
    }

    // The window keystrokes reach, emptied and focused. One serves the whole program: Wine
    // takes two seconds to take down a window that had the focus (it waits for a window
    // manager, and Xvfb runs none), so it is left for the system to remove with the process.
    static TypingWindow& FocusedTypingWindow() {
        static TypingWindow* const window = new TypingWindow;
        EXPECT_TRUE(window->Reset()) << "the test window did not get the focus";
        return *window;
    }

    LoadedHookLibrary library_;
};

TEST_F(HookLibraryTest, StartsOnceStopsOnceAndIgnoresCallsWhileStopped) {
    ReportRecorder recorder(library_, kDefaultReportMessage);
    const TBlockKeys no_keys{};

    EXPECT_FALSE(library_.stop());
    EXPECT_EQ(library_.update_hook(FALSE, FALSE, FALSE, no_keys), 0);
    EXPECT_EQ(library_.consume(), 0);
    EXPECT_FALSE(library_.start(nullptr, kDefaultReportMessage, FALSE, FALSE, FALSE, no_keys))
        << "a hook that reports to no window";

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(
            library_.start(recorder.Window(), kDefaultReportMessage, FALSE, FALSE, FALSE, no_keys));
        EXPECT_FALSE(
            library_.start(recorder.Window(), kDefaultReportMessage, FALSE, FALSE, FALSE, no_keys))
            << "a second hook while one runs";
        EXPECT_NE(library_.update_hook(FALSE, FALSE, FALSE, no_keys), 0);
        EXPECT_EQ(library_.consume(), 0) << "no report is under way";
        const KeyRecord* record = library_.get_data();
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->vkCode, 0u);

        EXPECT_TRUE(library_.stop());
        EXPECT_FALSE(library_.stop());
        EXPECT_EQ(library_.update_hook(FALSE, FALSE, FALSE, no_keys), 0);
        EXPECT_EQ(library_.consume(), 0);
    }
}

TEST_F(HookLibraryTest, ReportsEveryPressAndReleaseWithItsMessageAndRecord) {
    struct Expected {
        WORD virtual_key;
        bool release;
        WPARAM keyboard_message;  // 0: either release message
    };
    const std::vector<Expected> expected = {
        {'A', false, WM_KEYDOWN},         {'A', true, WM_KEYUP},
        {VK_LMENU, false, WM_SYSKEYDOWN}, {'A', false, WM_SYSKEYDOWN},  // while Alt is held
        {'A', true, WM_SYSKEYUP},         {VK_LMENU, true, 0},
    };
    std::vector<Keystroke> keystrokes;
    for (const Expected& key : expected) {
        keystrokes.push_back({key.virtual_key, key.release});
    }

    ReportRecorder recorder(library_, kDefaultReportMessage);
    RunningHook hook(library_, recorder.Window(), HookOptions{.hook_injected = true});
    ASSERT_TRUE(hook.Started());
    ASSERT_TRUE(SendKeystrokes(keystrokes));
    ASSERT_TRUE(recorder.WaitForReports(expected.size()));

    const std::vector<Report> reports = recorder.Reports();
    ASSERT_EQ(reports.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("keystroke " + std::to_string(i));
        const Report& report = reports[i];
        const Expected& key = expected[i];
        EXPECT_EQ(report.message, kDefaultReportMessage);
        if (key.keyboard_message != 0) {
            EXPECT_EQ(report.keyboard_message, key.keyboard_message);
        } else {
            EXPECT_TRUE(IsRelease(report.keyboard_message)) << report.keyboard_message;
        }
        EXPECT_EQ(report.blocked, 0);
        EXPECT_EQ(report.record.vkCode, key.virtual_key);
        EXPECT_EQ(report.record.scanCode, ::MapVirtualKeyW(key.virtual_key, MAPVK_VK_TO_VSC));
        EXPECT_NE(report.record.flags & LLKHF_INJECTED, 0u);
        EXPECT_EQ((report.record.flags & LLKHF_UP) != 0, key.release);
        EXPECT_EQ(report.record.dwExtraInfo, kTestKeystrokeMark);
    }
}

TEST_F(HookLibraryTest, ConsumedKeyNeverReachesTheFocusedEdit) {
    TypingWindow& typing = FocusedTypingWindow();
    ReportRecorder recorder(library_, kDefaultReportMessage,
                            [](const Report& report) { return report.record.vkCode == 'B'; });
    RunningHook hook(library_, recorder.Window(), HookOptions{.hook_injected = true});
    ASSERT_TRUE(hook.Started());

    // C comes after B: once C is in the EDIT, B's fate is decided.
    ASSERT_TRUE(SendKeystrokes(Taps({'A', 'B', 'C'})));
    ASSERT_TRUE(typing.WaitForTextEndingWith(L"c")) << "the EDIT holds only: " << typing.Text();
    EXPECT_EQ(typing.Text(), L"ac");

    ASSERT_TRUE(recorder.WaitForReports(6));
    const std::vector<Report> reports = recorder.Reports();
    ASSERT_EQ(reports.size(), 6u);
    for (const Report& report : reports) {
        EXPECT_EQ(report.consume_result != 0, report.record.vkCode == 'B') << report.record.vkCode;
    }
}

TEST_F(HookLibraryTest, InjectedKeysPassUnreportedUntilAnUpdateAsksForThem) {
    TypingWindow& typing = FocusedTypingWindow();
    ReportRecorder recorder(library_, kDefaultReportMessage);
    RunningHook hook(library_, recorder.Window(), HookOptions{.hook_injected = false});
    ASSERT_TRUE(hook.Started());

    ASSERT_TRUE(SendKeystrokes(Taps({'A', 'B'})));
    ASSERT_TRUE(typing.WaitForTextEndingWith(L"ab")) << "the EDIT holds only: " << typing.Text();
    // The hook decides before a key is delivered: a report would have come already.
    EXPECT_TRUE(recorder.Reports().empty());

    EXPECT_NE(hook.Update(HookOptions{.hook_injected = true}), 0);
    ASSERT_TRUE(SendKeystrokes(Taps({'C'})));
    ASSERT_TRUE(typing.WaitForTextEndingWith(L"abc")) << "the EDIT holds only: " << typing.Text();
    ASSERT_TRUE(recorder.WaitForReports(2));
    const std::vector<Report> reports = recorder.Reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].record.vkCode, static_cast<std::uint32_t>('C'));
    EXPECT_EQ(reports[1].record.vkCode, static_cast<std::uint32_t>('C'));
}

TEST_F(HookLibraryTest, KeysStillArriveWhenTheTargetNeverAnswers) {
    TypingWindow& typing = FocusedTypingWindow();
    UnresponsiveTarget target;
    ASSERT_NE(target.Window(), nullptr);
    RunningHook hook(library_, target.Window(), HookOptions{.hook_injected = true});
    ASSERT_TRUE(hook.Started());

    ASSERT_TRUE(SendKeystrokes(Taps({'A', 'B'})));
    ASSERT_TRUE(typing.WaitForTextEndingWith(L"ab")) << "the EDIT holds only: " << typing.Text();
    EXPECT_EQ(typing.Text(), L"ab");
}

// A handler with a long job (typing an expansion) consumes its key first and answers only
// when the job is done, long after the hook stopped waiting.
TEST_F(HookLibraryTest, ConsumeBeforeASlowAnswerStillSwallowsTheKey) {
    TypingWindow& typing = FocusedTypingWindow();
    const HANDLE job_done = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ReportRecorder recorder(library_, kDefaultReportMessage, [&](const Report& report) {
        if (report.record.vkCode == 'A' && report.keyboard_message == WM_KEYDOWN) {
            library_.consume();
            ::WaitForSingleObject(job_done, kGenerousWaitMs);
        }
        return false;
    });
    RunningHook hook(library_, recorder.Window(), HookOptions{.hook_injected = true});
    ASSERT_TRUE(hook.Started());

    // C arrives while A's handler still runs: the keys behind A were not held up by it.
    ASSERT_TRUE(SendKeystrokes(Taps({'A', 'C'})));
    const bool arrived = typing.WaitForTextEndingWith(L"c");
    ::SetEvent(job_done);
    ASSERT_TRUE(arrived) << "the EDIT holds only: " << typing.Text();
    EXPECT_EQ(typing.Text(), L"c");
    ASSERT_TRUE(recorder.WaitForReports(1));
    ::CloseHandle(job_done);
}

// The program types while it handles a key (an expansion), and the reports of its own
// keystrokes can arrive inside that handler.
TEST_F(HookLibraryTest, HandlerThatTypesKeepsTheRecordAndConsumeOfItsOwnKey) {
    TypingWindow& typing = FocusedTypingWindow();
    std::atomic<bool> typed{false};
    ReportRecorder recorder(library_, kDefaultReportMessage, [&](const Report& report) {
        if (report.record.vkCode != 'A') {
            return false;
        }
        if (report.keyboard_message == WM_KEYDOWN) {
            typed = SendKeystrokes(Taps({'B'}));
        }
        return true;
    });
    RunningHook hook(library_, recorder.Window(), HookOptions{.hook_injected = true});
    ASSERT_TRUE(hook.Started());

    ASSERT_TRUE(SendKeystrokes(Taps({'A', 'C'})));
    ASSERT_TRUE(typing.WaitForTextEndingWith(L"c")) << "the EDIT holds only: " << typing.Text();
    EXPECT_TRUE(typed);
    EXPECT_EQ(typing.Text(), L"bc");

    ASSERT_TRUE(recorder.WaitForReports(6));
    for (const Report& report : recorder.Reports()) {
        if (report.record.vkCode == 'A' && report.keyboard_message == WM_KEYDOWN) {
            EXPECT_EQ(report.record_after.vkCode, static_cast<std::uint32_t>('A'))
                << "the record after typing describes another key";
            EXPECT_NE(report.consume_result, 0);
        }
    }
}

// The program stops watching from inside a report (the left Windows key).
TEST_F(HookLibraryTest, StopFromInsideAReportEndsTheHookAndKeepsTheConsume) {
    TypingWindow& typing = FocusedTypingWindow();
    std::atomic<int> consume_result{0};
    std::atomic<BOOL> stop_result{FALSE};
    ReportRecorder recorder(library_, kDefaultReportMessage, [&](const Report& report) {
        if (report.record.vkCode == 'A' && report.keyboard_message == WM_KEYDOWN) {
            consume_result = library_.consume();
            stop_result = library_.stop();
        }
        return false;
    });
    RunningHook hook(library_, recorder.Window(), HookOptions{.hook_injected = true});
    ASSERT_TRUE(hook.Started());

    ASSERT_TRUE(SendKeystrokes(Taps({'A', 'B'})));
    ASSERT_TRUE(typing.WaitForTextEndingWith(L"b")) << "the EDIT holds only: " << typing.Text();
    // The key goes on as soon as the report is answered; Stop returns a little later.
    ASSERT_TRUE(recorder.WaitForReports(1));
    EXPECT_NE(consume_result, 0);
    EXPECT_TRUE(stop_result);
    hook.Forget();
    EXPECT_EQ(typing.Text(), L"b");
    EXPECT_EQ(recorder.Reports().size(), 1u) << "reports after Stop";
    EXPECT_FALSE(library_.stop());
}

TEST_F(HookLibraryTest, UnloadingWhileTheHookRunsLetsKeysThrough) {
    TypingWindow& typing = FocusedTypingWindow();
    ReportRecorder recorder(library_, kDefaultReportMessage, [](const Report&) { return true; });
    RunningHook hook(library_, recorder.Window(), HookOptions{.hook_injected = true});
    ASSERT_TRUE(hook.Started());

    hook.Forget();
    library_.Unload();  // without Stop

    ASSERT_TRUE(SendKeystrokes(Taps({'A', 'B'})));
    ASSERT_TRUE(typing.WaitForTextEndingWith(L"ab")) << "the EDIT holds only: " << typing.Text();
    EXPECT_TRUE(recorder.Reports().empty());
}

// The library's own blocking: the keystrokes it swallows are reported with lParam 1 and never
// reach the application; an update that clears the settings lets keys through again.
struct BlockingStep {
    WORD virtual_key;
    bool release;
    bool blocked;
};

struct BlockingCase {
    const char* name;
    HookOptions options;
    std::vector<BlockingStep> steps;
    std::vector<WPARAM> presses_delivered;  // the virtual keys the EDIT sees pressed
};

void PrintTo(const BlockingCase& blocking, std::ostream* out) {
    *out << blocking.name;
}

TBlockKeys BlockKey(WORD virtual_key) {
    TBlockKeys block_keys{};
    block_keys.flags[BlockKeyIndex(virtual_key)] = 1;
    return block_keys;
}

class HookLibraryBlockingTest : public HookLibraryTest,
                                public ::testing::WithParamInterface<BlockingCase> {};

TEST_P(HookLibraryBlockingTest, SwallowsAndReportsBlockedKeys) {
    const BlockingCase& blocking = GetParam();
    TypingWindow& typing = FocusedTypingWindow();
    ReportRecorder recorder(library_, kDefaultReportMessage);
    HookOptions options = blocking.options;
    options.hook_injected = true;
    RunningHook hook(library_, recorder.Window(), options);
    ASSERT_TRUE(hook.Started());

    std::vector<Keystroke> keystrokes;
    for (const BlockingStep& step : blocking.steps) {
        keystrokes.push_back({step.virtual_key, step.release});
    }
    ASSERT_TRUE(SendKeystrokes(keystrokes));
    ASSERT_TRUE(recorder.WaitForReports(blocking.steps.size()));
    EXPECT_NE(hook.Update(HookOptions{.hook_injected = true}), 0);
    ASSERT_TRUE(SendKeystrokes(Taps({'C'})));
    ASSERT_TRUE(typing.WaitForTextEndingWith(L"c")) << "the EDIT holds only: " << typing.Text();

    std::vector<WPARAM> presses = blocking.presses_delivered;
    presses.push_back('C');
    EXPECT_EQ(typing.PressesReceived(), presses);
    EXPECT_FALSE(typing.CloseRequested());
    const std::vector<Report> reports = recorder.Reports();
    ASSERT_GE(reports.size(), blocking.steps.size());
    for (std::size_t i = 0; i < blocking.steps.size(); ++i) {
        SCOPED_TRACE("keystroke " + std::to_string(i));
        EXPECT_EQ(reports[i].record.vkCode, blocking.steps[i].virtual_key);
        EXPECT_EQ(reports[i].blocked, blocking.steps[i].blocked ? 1 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, HookLibraryBlockingTest,
    ::testing::Values(
        BlockingCase{"DisableKeyboard",
                     HookOptions{.disable_keyboard = true},
                     {{'A', false, true}, {'A', true, true}, {'B', false, true}, {'B', true, true}},
                     {}},
        BlockingCase{
            "BlockOneKey",
            HookOptions{.block_keys = BlockKey('B')},
            {{'A', false, false}, {'A', true, false}, {'B', false, true}, {'B', true, true}},
            {'A'}},
        // The hook sees the left and right Shift keys; the flag of VK_SHIFT covers both.
        BlockingCase{"ShiftFlagCoversLeftShift",
                     HookOptions{.block_keys = BlockKey(VK_SHIFT)},
                     {{VK_LSHIFT, false, true},
                      {'A', false, false},
                      {'A', true, false},
                      {VK_LSHIFT, true, true}},
                     {'A'}},
        // F4 alone passes; with Alt held it would close the window.
        BlockingCase{"SystemKeysBlockAltF4",
                     HookOptions{.block_system_keys = true},
                     {{VK_F4, false, false},
                      {VK_F4, true, false},
                      {VK_LMENU, false, false},
                      {VK_F4, false, true},
                      {VK_F4, true, true},
                      {VK_LMENU, true, false}},
                     {VK_F4, VK_MENU}}),
    [](const ::testing::TestParamInfo<BlockingCase>& param_info) { return param_info.param.name; });

}  // namespace
}  // namespace vorlin::hook_library::testing
