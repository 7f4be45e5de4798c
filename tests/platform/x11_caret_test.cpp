// The caret of a real GTK 3 text field, found through AT-SPI, on a virtual X server of the
// test's own with a private D-Bus session (whose accessibility bus the session's services
// start on demand, as on a desktop).
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "linux_test_desktop.h"
#include "linux_test_processes.h"
#include "platform/x11/atspi_focus_tracker.h"
#include "platform/x11/x11_caret_locator.h"

namespace vorlin {
namespace {

using testing::ChildProcess;
using testing::EnvironmentVariable;
using testing::XWindow;

// What the GTK program reports: its window and its text field's rectangle on the screen.
struct FieldReport {
    XWindow window = 0;
    ScreenRect field;
};

std::optional<FieldReport> ReadReport(ChildProcess& program) {
    const auto line = program.ReadLine(std::chrono::seconds(20));
    if (!line) {
        return std::nullopt;
    }
    std::istringstream words(*line);
    std::string word;
    FieldReport report;
    int width = 0;
    int height = 0;
    if (!(words >> word >> report.window >> report.field.left >> report.field.top >> width >>
          height) ||
        word != "window") {
        return std::nullopt;
    }
    report.field.right = report.field.left + width;
    report.field.bottom = report.field.top + height;
    return report;
}

class X11CaretTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        suite_ = new Suite();
        suite_->Start();
    }
    static void TearDownTestSuite() {
        delete suite_;
        suite_ = nullptr;
    }

    void SetUp() override {
        if (!suite_->skip_reason.empty()) {
            GTEST_SKIP() << suite_->skip_reason;
        }
    }

    // Tells the program to put its caret before the character, and waits until it did.
    static std::optional<FieldReport> MoveCaret(int offset) {
        suite_->program->WriteLine("caret " + std::to_string(offset));
        return ReadReport(*suite_->program);
    }
    static std::optional<ScreenRect> CaretWhenFound() {
        std::optional<ScreenRect> caret;
        testing::PumpMainContextUntil([&] {
            caret = suite_->locator->CaretRectangle(suite_->report.window);
            return caret.has_value();
        });
        return caret;
    }

    // Everything the tests share, set up once: starting the accessibility bus and a GTK
    // program takes seconds.
    struct Suite {
        void Start() {
            server = testing::VirtualXServer::Start();
            if (server == nullptr) {
                skip_reason = "needs Xvfb";
                return;
            }
            display_variable = std::make_unique<EnvironmentVariable>("DISPLAY", server->Name());
            accessibility_variable =
                std::make_unique<EnvironmentVariable>("AT_SPI_BUS_ADDRESS", std::nullopt);
            bridge_variable = std::make_unique<EnvironmentVariable>("NO_AT_BRIDGE", std::nullopt);
            settings_variable =
                std::make_unique<EnvironmentVariable>("GSETTINGS_BACKEND", "memory");
            session_bus =
                ChildProcess::Start({"dbus-daemon", "--session", "--nofork", "--print-address=1"});
            const auto address =
                session_bus ? session_bus->ReadLine(std::chrono::seconds(10)) : std::nullopt;
            if (!address) {
                skip_reason = "needs dbus-daemon";
                return;
            }
            bus_variable =
                std::make_unique<EnvironmentVariable>("DBUS_SESSION_BUS_ADDRESS", *address);
            auto tracker = AtspiFocusTracker::Connect();
            if (tracker == nullptr) {
                skip_reason = "needs at-spi2-core (the accessibility bus)";
                return;
            }
            locator = std::make_unique<X11CaretLocator>(server->Connection(), std::move(tracker));
            program = ChildProcess::Start({VORLIN_SYSTEM_PYTHON, VORLIN_GTK_TEXT_FIELD});
            const auto shown = program ? ReadReport(*program) : std::nullopt;
            if (!shown) {
                skip_reason = "needs python3-gi and gir1.2-gtk-3.0";
                return;
            }
            report = *shown;
            testing::SetFocus(server->Connection(), report.window);
        }
        ~Suite() {
            locator.reset();  // leaves the bus while it still runs
            program.reset();
            session_bus.reset();
        }

        std::string skip_reason;
        std::unique_ptr<testing::VirtualXServer> server;
        std::unique_ptr<EnvironmentVariable> display_variable;
        std::unique_ptr<EnvironmentVariable> accessibility_variable;
        std::unique_ptr<EnvironmentVariable> bridge_variable;
        std::unique_ptr<EnvironmentVariable> settings_variable;
        std::unique_ptr<ChildProcess> session_bus;
        std::unique_ptr<EnvironmentVariable> bus_variable;
        std::unique_ptr<X11CaretLocator> locator;
        std::unique_ptr<ChildProcess> program;
        FieldReport report;
    };
    static Suite* suite_;
};

X11CaretTest::Suite* X11CaretTest::suite_ = nullptr;

TEST_F(X11CaretTest, TheCaretOfTheFocusedTextFieldIsFoundAndFollowed) {
    ASSERT_TRUE(MoveCaret(0));
    const auto at_start = CaretWhenFound();
    ASSERT_TRUE(at_start.has_value());
    const ScreenRect field = suite_->report.field;
    // A line-high caret inside the field, with its left and right edge one.
    EXPECT_EQ(at_start->left, at_start->right);
    EXPECT_GE(at_start->left, field.left);
    EXPECT_LT(at_start->left, field.right);
    EXPECT_GT(at_start->top, field.top);
    EXPECT_LT(at_start->bottom, field.bottom);
    EXPECT_GT(at_start->bottom - at_start->top, 8);
    // The popup's point is the caret's bottom-left.
    EXPECT_EQ(suite_->locator->CaretPosition(suite_->report.window),
              (ScreenPoint{at_start->left, at_start->bottom}));

    ASSERT_TRUE(MoveCaret(5));  // "Hello|"
    const auto inside = suite_->locator->CaretRectangle(suite_->report.window);
    ASSERT_TRUE(inside.has_value());
    EXPECT_GT(inside->left, at_start->left);
    EXPECT_EQ(inside->top, at_start->top);

    // After the last character, where there is no character to measure.
    ASSERT_TRUE(MoveCaret(11));
    const auto at_end = suite_->locator->CaretRectangle(suite_->report.window);
    ASSERT_TRUE(at_end.has_value());
    EXPECT_GT(at_end->left, inside->left);
    EXPECT_LT(at_end->left, field.right);
    EXPECT_EQ(at_end->top, at_start->top);
}

TEST_F(X11CaretTest, TheCaretIsOnlyGivenForAWindowOfTheProgramWithTheFocusedText) {
    ASSERT_TRUE(CaretWhenFound().has_value());
    // A window of this test program, which has no text field with the focus.
    Display* const display = suite_->server->Connection();
    const XWindow own = testing::CreateShownWindow(display, {700, 100, 900, 300});
    EXPECT_FALSE(suite_->locator->CaretRectangle(own).has_value());
    EXPECT_FALSE(suite_->locator->CaretRectangle(0).has_value());
    testing::DestroyWindow(display, own);
}

TEST_F(X11CaretTest, AProgramThatStopsAnsweringIsNotAskedAgainUntilItsCaretMoves) {
    ASSERT_TRUE(CaretWhenFound().has_value());
    suite_->program->Freeze();
    // The question runs into the time limit, and the locator gives up on it.
    EXPECT_FALSE(suite_->locator->CaretRectangle(suite_->report.window).has_value());
    suite_->program->Thaw();
    // The program would answer now, but it is not asked: a hung program would hold up every
    // keystroke that opens the popup.
    EXPECT_FALSE(suite_->locator->CaretRectangle(suite_->report.window).has_value());
    // Its caret moving shows that it is back.
    ASSERT_TRUE(MoveCaret(3));
    EXPECT_TRUE(CaretWhenFound().has_value());
}

}  // namespace
}  // namespace vorlin
