/*
 * Implements the simulated desktop's ports with in-memory state: a hook-running flag, a record of
 * launches, a list of foreground programs and a fixed pixel grid for the caret.
 */
#include "simulation/simulated_desktop.h"

namespace vorlin::simulation {

namespace {

constexpr int kGridLeft = 100;
constexpr int kGridTop = 100;
constexpr int kCharacterWidth = 8;
constexpr int kLineHeight = 16;

}  // namespace

// Starting an already running hook fails; stopping reports whether it was running.
bool SimulatedDesktop::Start_KeyHook() {
    if (hook_running_) {
        return false;
    }
    hook_running_ = true;
    return true;
}

bool SimulatedDesktop::Stop_KeyHook() {
    const bool was_running = hook_running_;
    hook_running_ = false;
    return was_running;
}

// While the hook runs, calls the driver's consume callback if one is set and returns 1; otherwise
// returns 0 without calling it.
std::int32_t SimulatedDesktop::Consume_KeyHook() {
    if (!hook_running_) {
        return 0;
    }
    if (consume) {
        consume();
    }
    return 1;
}

bool SimulatedDesktop::Open(std::u16string_view target, std::u16string_view parameters) {
    std::u16string entry(target);
    if (!parameters.empty()) {
        entry += u' ';
        entry += parameters;
    }
    launched.push_back(std::move(entry));
    return true;
}

std::u16string SimulatedDesktop::ProgramPath(WindowId window) {
    // Window ids are 1-based positions in programs_, id 1 being the initial program; any other id
    // gives an empty path.
    return window >= 1 && window <= programs_.size() ? programs_[window - 1] : std::u16string();
}

void SimulatedDesktop::SwitchTo(std::u16string program) {
    programs_.push_back(std::move(program));
    // Each switch adds a new window, even for a program seen before, so the new id is the list
    // size.
    window_ = programs_.size();
}

std::optional<ScreenPoint> SimulatedDesktop::CaretPosition(WindowId) {
    return ScreenPoint{kGridLeft + kCharacterWidth * static_cast<int>(field.Column()),
                       kGridTop + kLineHeight * static_cast<int>(field.Line())};
}

std::optional<ScreenRect> SimulatedDesktop::FocusRect(WindowId) {
    // Every window reports the same 800 by 600 rectangle from the grid origin.
    return ScreenRect{kGridLeft, kGridTop, kGridLeft + 800, kGridTop + 600};
}

void SimulatedDesktop::Place(int, int, int, int) {}

}  // namespace vorlin::simulation
