#pragma once

#include <atomic>

// As Xlib declares it, so that this header does not bring in Xlib's macros (None, Bool,
// Status...), which collide with other libraries' names.
typedef struct _XDisplay Display;

namespace vorlin {

// Collects the X protocol errors of one connection while it lives, instead of leaving them
// to Xlib's default handler, which ends the program. A window we ask about can be destroyed
// by its owner at any moment, and that is no reason to stop.
//
// Xlib has one error handler per process, so the trap installs its own and hands errors of
// other connections (another thread's, say) on to the handler it replaced. Traps nest; each
// restores what it found when it ends. Use it on one thread per connection.
class X11ErrorTrap {
  public:
    explicit X11ErrorTrap(Display* display);
    // Waits for the server's answers to everything asked so far, so that their errors land
    // here, then puts the previous handler back.
    ~X11ErrorTrap();
    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

    // True when any request made since the trap was set failed. Waits for the server's
    // answers first.
    bool Failed();

  private:
    friend struct X11ErrorTrapHandler;
    // Xlib's handler type names an anonymous structure that cannot be declared here; the
    // handler is kept as a plain function pointer and cast back where Xlib is known.
    using AnyFunction = void (*)();

    Display* display_;
    X11ErrorTrap* outer_;
    AnyFunction previous_ = nullptr;
    bool failed_ = false;

    static std::atomic<X11ErrorTrap*> innermost_;
};

}  // namespace vorlin
