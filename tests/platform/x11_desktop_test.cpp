// The X11 ports that need no accessibility bus: the foreground window and its program, the
// focus rectangle, the pointer, and a caret locator without AT-SPI. Each suite runs on a
// virtual X server of its own, without a window manager unless a test plays one.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "linux_test_desktop.h"
#include "linux_test_processes.h"
#include "platform/linux/linux_launcher.h"
#include "platform/x11/atspi_focus_tracker.h"
#include "platform/x11/x11_caret_locator.h"
#include "platform/x11/x11_foreground_program.h"
#include "text/utf.h"

namespace vorlin {
namespace {

using testing::ChildProcess;
using testing::VirtualXServer;
using testing::XWindow;

class X11DesktopTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { server_ = VirtualXServer::Start().release(); }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }

    void SetUp() override {
        if (server_ == nullptr) {
            GTEST_SKIP() << "needs Xvfb";
        }
        display_ = server_->Connection();
    }
    void TearDown() override {
        if (server_ == nullptr) {
            return;
        }
        for (const XWindow window : windows_) {
            testing::DestroyWindow(display_, window);
        }
        testing::SetFocus(display_, testing::kPointerRoot);
    }

    XWindow NewWindow(const ScreenRect& rect) {
        windows_.push_back(testing::CreateShownWindow(display_, rect));
        return windows_.back();
    }
    XWindow NewChild(XWindow parent, const ScreenRect& rect) {
        return testing::CreateShownChild(display_, parent, rect);
    }

    // A process whose program file the tests know: /proc tells "sleep"'s real path.
    static std::unique_ptr<ChildProcess> SleepingProcess() {
        return ChildProcess::Start({"sleep", "30"});
    }
    static std::u16string PathOfSleep() {
        return std::filesystem::canonical(*FindOnPath("sleep")).u16string();
    }

    static VirtualXServer* server_;
    Display* display_ = nullptr;
    std::vector<XWindow> windows_;
};

VirtualXServer* X11DesktopTest::server_ = nullptr;

TEST_F(X11DesktopTest, WithoutWindowManagerTheForegroundIsTheTopLevelWindowHoldingTheFocus) {
    X11ForegroundProgram foreground(display_);
    const XWindow window = NewWindow({100, 100, 400, 300});
    const XWindow child = NewChild(window, {10, 10, 200, 50});
    const XWindow other = NewWindow({500, 100, 700, 300});

    testing::SetFocus(display_, child);
    EXPECT_EQ(foreground.ForegroundWindow(), window);
    testing::SetFocus(display_, other);
    EXPECT_EQ(foreground.ForegroundWindow(), other);
    testing::SetFocus(display_, 0);
    EXPECT_EQ(foreground.ForegroundWindow(), 0u);
    testing::SetFocus(display_, testing::RootOf(display_));
    EXPECT_EQ(foreground.ForegroundWindow(), 0u);
}

TEST_F(X11DesktopTest, WithTheFocusFollowingThePointerTheForegroundIsTheWindowUnderIt) {
    X11ForegroundProgram foreground(display_);
    const XWindow window = NewWindow({100, 100, 400, 300});
    testing::SetFocus(display_, testing::kPointerRoot);

    testing::MovePointer(display_, 150, 150);
    EXPECT_EQ(foreground.ForegroundWindow(), window);
    testing::MovePointer(display_, 900, 900);
    EXPECT_EQ(foreground.ForegroundWindow(), 0u);
}

TEST_F(X11DesktopTest, AWindowManagersActiveWindowWinsOverTheFocus) {
    X11ForegroundProgram foreground(display_);
    const XWindow active = NewWindow({100, 100, 400, 300});
    const XWindow focused = NewWindow({500, 100, 700, 300});
    testing::SetFocus(display_, focused);
    testing::FakeWindowManager manager(server_->Name());

    manager.SetActiveWindow(active);
    EXPECT_EQ(foreground.ForegroundWindow(), active);
    // A window manager with nothing active (the desktop clicked): the focus tells.
    manager.SetActiveWindow(0);
    EXPECT_EQ(foreground.ForegroundWindow(), focused);

    // The focus in an application's window inside the manager's frame: the application's
    // window, as the manager would name it.
    const XWindow frame = NewWindow({100, 400, 400, 600});
    const XWindow client = NewChild(frame, {0, 20, 300, 200});
    testing::MarkAsManaged(display_, client);
    testing::SetFocus(display_, client);
    EXPECT_EQ(foreground.ForegroundWindow(), client);
}

TEST_F(X11DesktopTest, TheProgramPathComesFromTheWindowsProcess) {
    X11ForegroundProgram foreground(display_);
    const auto sleeper = SleepingProcess();
    ASSERT_NE(sleeper, nullptr);
    const std::u16string own_program = Utf8ToUtf16(testing::OwnProgramPath());
    const auto other_machine_window = [&] {
        const XWindow window = NewWindow({0, 0, 50, 50});
        testing::SetCardinalProperty(display_, window, "_NET_WM_PID", sleeper->Id());
        testing::SetTextProperty(display_, window, "WM_CLIENT_MACHINE", "elsewhere.invalid");
        return window;
    };
    const auto framed_client_window = [&] {
        // A window manager's frame holding the application's window a level down.
        const XWindow frame = NewWindow({0, 0, 50, 50});
        const XWindow decoration = NewChild(frame, {0, 0, 50, 50});
        const XWindow client = NewChild(decoration, {0, 10, 50, 40});
        testing::MarkAsManaged(display_, client);
        testing::SetCardinalProperty(display_, client, "_NET_WM_PID", sleeper->Id());
        return frame;
    };
    struct Case {
        const char* name;
        XWindow window;
        std::u16string path;
    };
    const XWindow with_pid = NewWindow({0, 0, 50, 50});
    testing::SetCardinalProperty(display_, with_pid, "_NET_WM_PID", sleeper->Id());
    // Without _NET_WM_PID the server's account of the window's connection (X-Resource)
    // tells: the windows here are made by the test program itself.
    const XWindow without_pid = NewWindow({0, 0, 50, 50});
    const Case cases[] = {
        {"_NET_WM_PID", with_pid, PathOfSleep()},
        {"client window inside a frame", framed_client_window(), PathOfSleep()},
        {"no _NET_WM_PID", without_pid, own_program},
        {"_NET_WM_PID of another machine", other_machine_window(), own_program},
        {"no window", 0, u""},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(foreground.ProgramPath(test.window), test.path) << test.name;
    }
}

TEST_F(X11DesktopTest, AWindowThatIsGoneOrAProcessThatEndedGivesAnEmptyPath) {
    X11ForegroundProgram foreground(display_);
    const XWindow gone = testing::CreateShownWindow(display_, {0, 0, 50, 50});
    testing::DestroyWindow(display_, gone);
    EXPECT_EQ(foreground.ProgramPath(gone), u"");

    auto sleeper = SleepingProcess();
    ASSERT_NE(sleeper, nullptr);
    const XWindow window = NewWindow({0, 0, 50, 50});
    testing::SetCardinalProperty(display_, window, "_NET_WM_PID", sleeper->Id());
    sleeper->Stop();
    EXPECT_EQ(foreground.ProgramPath(window), u"");
}

TEST_F(X11DesktopTest, ActivateWithoutWindowManagerGivesTheFocusBackOnlyWhenItWentElsewhere) {
    X11ForegroundProgram foreground(display_);
    const XWindow window = NewWindow({100, 100, 400, 300});
    const XWindow child = NewChild(window, {10, 10, 200, 50});
    const XWindow other = NewWindow({500, 100, 700, 300});

    testing::SetFocus(display_, other);
    foreground.Activate(window);
    EXPECT_EQ(testing::Focus(display_), window);

    // The application's own choice of focus inside its window stays.
    testing::SetFocus(display_, child);
    foreground.Activate(window);
    EXPECT_EQ(testing::Focus(display_), child);

    // Nothing to give the focus to: nothing happens, and nothing fails.
    const XWindow gone = testing::CreateShownWindow(display_, {0, 0, 50, 50});
    testing::DestroyWindow(display_, gone);
    foreground.Activate(gone);
    foreground.Activate(0);
    EXPECT_EQ(testing::Focus(display_), child);
}

TEST_F(X11DesktopTest, ActivateAsksAWindowManagerAsAPagerWouldUnlessTheWindowIsActive) {
    X11ForegroundProgram foreground(display_);
    const XWindow window = NewWindow({100, 100, 400, 300});
    const XWindow other = NewWindow({500, 100, 700, 300});
    testing::FakeWindowManager manager(server_->Name());

    manager.SetActiveWindow(other);
    foreground.Activate(window);
    const auto request = manager.NextActivationRequest(std::chrono::seconds(5));
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->window, window);
    EXPECT_EQ(request->source, 2);

    manager.SetActiveWindow(window);
    foreground.Activate(window);
    EXPECT_FALSE(manager.NextActivationRequest(std::chrono::milliseconds(200)).has_value());
}

TEST_F(X11DesktopTest, AWindowManagerThatEndedLeavesTheFocusToUs) {
    X11ForegroundProgram foreground(display_);
    const XWindow window = NewWindow({100, 100, 400, 300});
    const XWindow other = NewWindow({500, 100, 700, 300});
    // The root still names a check window, but that window is gone with its manager.
    const XWindow dead_check = testing::CreateShownWindow(display_, {0, 0, 1, 1});
    testing::SetWindowProperty(display_, testing::RootOf(display_), "_NET_SUPPORTING_WM_CHECK",
                               dead_check);
    testing::DestroyWindow(display_, dead_check);

    testing::SetFocus(display_, other);
    foreground.Activate(window);
    EXPECT_EQ(testing::Focus(display_), window);
    testing::RemoveProperty(display_, testing::RootOf(display_), "_NET_SUPPORTING_WM_CHECK");
}

TEST_F(X11DesktopTest, TheFocusRectangleIsTheFocusedWindowInsideTheWindowElseTheWindow) {
    X11CaretLocator locator(display_, nullptr);
    const XWindow window = NewWindow({100, 100, 500, 400});
    const XWindow field = NewChild(window, {20, 30, 220, 60});
    const XWindow focus_proxy = NewChild(window, {0, 0, 1, 1});
    const XWindow other = NewWindow({600, 100, 700, 200});

    testing::SetFocus(display_, field);
    EXPECT_EQ(locator.FocusRect(window), (ScreenRect{120, 130, 320, 160}));
    // A one-pixel focus proxy tells nothing about where the user types.
    testing::SetFocus(display_, focus_proxy);
    EXPECT_EQ(locator.FocusRect(window), (ScreenRect{100, 100, 500, 400}));
    // The focus in another window: the window asked about is all there is to go by.
    testing::SetFocus(display_, other);
    EXPECT_EQ(locator.FocusRect(window), (ScreenRect{100, 100, 500, 400}));
}

TEST_F(X11DesktopTest, NoFocusRectangleForAWindowThatIsNoneHiddenOrGone) {
    X11CaretLocator locator(display_, nullptr);
    const XWindow hidden = NewWindow({100, 100, 500, 400});
    testing::HideWindow(display_, hidden);
    const XWindow gone = testing::CreateShownWindow(display_, {0, 0, 50, 50});
    testing::DestroyWindow(display_, gone);

    EXPECT_FALSE(locator.FocusRect(0).has_value());
    EXPECT_FALSE(locator.FocusRect(hidden).has_value());
    EXPECT_FALSE(locator.FocusRect(gone).has_value());
}

TEST_F(X11DesktopTest, ThePointerPositionIsOnTheScreen) {
    X11CaretLocator locator(display_, nullptr);
    testing::MovePointer(display_, 321, 654);
    EXPECT_EQ(locator.PointerPosition(), (ScreenPoint{321, 654}));
}

TEST_F(X11DesktopTest, WithoutACaretThePositionIsTheFocusedWindowsBottomLeftElseThePointer) {
    X11CaretLocator locator(display_, nullptr);
    const XWindow window = NewWindow({100, 100, 500, 400});
    testing::SetFocus(display_, window);
    EXPECT_FALSE(locator.CaretRectangle(window).has_value());
    EXPECT_EQ(locator.CaretPosition(window), (ScreenPoint{100, 400}));
    testing::MovePointer(display_, 321, 654);
    EXPECT_EQ(locator.CaretPosition(0), (ScreenPoint{321, 654}));
}

TEST(AtspiFocusTrackerTest, WithoutAnAccessibilityBusThereIsNoTracker) {
    // No session bus to ask for the accessibility bus, and no X server that names one.
    testing::EnvironmentVariable session("DBUS_SESSION_BUS_ADDRESS",
                                         "unix:path=/nonexistent/vorlin-test-bus");
    testing::EnvironmentVariable accessibility("AT_SPI_BUS_ADDRESS", std::nullopt);
    testing::EnvironmentVariable display("DISPLAY", std::nullopt);
    EXPECT_EQ(AtspiFocusTracker::Connect(), nullptr);
    // And libatspi is left as it was found: asking again gives the same answer rather than
    // ending the program.
    EXPECT_EQ(AtspiFocusTracker::Connect(), nullptr);
}

}  // namespace
}  // namespace vorlin
