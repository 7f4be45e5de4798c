#include "platform/x11/x11_error_trap.h"

#include <X11/Xlib.h>

namespace vorlin {

struct X11ErrorTrapHandler {
    static int Collect(Display* display, XErrorEvent* error) {
        X11ErrorTrap* outermost = nullptr;
        for (X11ErrorTrap* trap = X11ErrorTrap::innermost_.load(); trap != nullptr;
             trap = trap->outer_) {
            if (trap->display_ == display) {
                trap->failed_ = true;
                return 0;
            }
            outermost = trap;
        }
        // Another connection's error: the handler that was there before the first trap
        // decides what becomes of it.
        const XErrorHandler previous =
            outermost != nullptr ? reinterpret_cast<XErrorHandler>(outermost->previous_) : nullptr;
        return previous != nullptr ? previous(display, error) : 0;
    }
};

std::atomic<X11ErrorTrap*> X11ErrorTrap::innermost_{nullptr};

X11ErrorTrap::X11ErrorTrap(Display* display) : display_(display), outer_(innermost_.load()) {
    // Errors of requests sent before the trap are not this trap's.
    XSync(display_, False);
    innermost_.store(this);
    previous_ = reinterpret_cast<AnyFunction>(XSetErrorHandler(&X11ErrorTrapHandler::Collect));
}

X11ErrorTrap::~X11ErrorTrap() {
    XSync(display_, False);
    XSetErrorHandler(reinterpret_cast<XErrorHandler>(previous_));
    innermost_.store(outer_);
}

bool X11ErrorTrap::Failed() {
    XSync(display_, False);
    return failed_;
}

}  // namespace vorlin
