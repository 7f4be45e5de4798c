#include "platform/x11/x11_caret_locator.h"

#include <utility>

namespace vorlin {

namespace {

// Some toolkits give the focus to a tiny window of their own that only takes keys (Java's
// and older GTK's focus proxies, 1 by 1 pixel, often off the window): its place says
// nothing about where the user types.
bool TooSmallToShowWhereTheUserTypes(const ScreenRect& rect) {
    return rect.right - rect.left <= 1 || rect.bottom - rect.top <= 1;
}

}  // namespace

X11CaretLocator::X11CaretLocator(Display* display, std::unique_ptr<AtspiFocusTracker> accessibility)
    : windows_(display), accessibility_(std::move(accessibility)) {}

std::optional<ScreenRect> X11CaretLocator::CaretRectangle(WindowId window) {
    if (accessibility_ == nullptr || window == 0) {
        return std::nullopt;
    }
    const auto process = windows_.ProcessId(window);
    if (!process) {
        return std::nullopt;
    }
    return accessibility_->CaretOfProcess(*process);
}

std::optional<ScreenPoint> X11CaretLocator::CaretPosition(WindowId window) {
    if (const auto caret = CaretRectangle(window)) {
        return ScreenPoint{caret->left, caret->bottom};
    }
    // Without a caret the best guess is where text is typed in most windows, at the bottom
    // of the focused window (on X11 that is mostly the whole window: its top is a title or a
    // menu bar); with nothing focused, the pointer.
    if (const auto focus = FocusRect(window)) {
        return ScreenPoint{focus->left, focus->bottom};
    }
    return PointerPosition();
}

std::optional<ScreenRect> X11CaretLocator::FocusRect(WindowId window) {
    if (window == 0) {
        return std::nullopt;
    }
    const X11WindowQueries::Window focus = windows_.FocusWindow();
    if (focus != 0 && focus != window && windows_.IsInside(focus, window)) {
        if (const auto rect = windows_.RectOnScreen(focus);
            rect && !TooSmallToShowWhereTheUserTypes(*rect)) {
            return rect;
        }
    }
    return windows_.RectOnScreen(window);
}

std::optional<ScreenPoint> X11CaretLocator::PointerPosition() {
    return windows_.PointerPosition();
}

}  // namespace vorlin
