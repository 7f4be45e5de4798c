/*
 * Drives a real X server for keyboard tests. X11TextWindow opens its own connection, maps a
 * window, gives it the input focus and hands the connection to a reader thread that turns key
 * presses into UTF-16 text held under a mutex. Calls from the test thread that need the server
 * (Focus, Drain) open short-lived connections of their own, because the window's connection
 * belongs to that thread. Drain sends a numbered ClientMessage behind every earlier event and
 * waits on the condition variable until the thread has read it. X11OtherClient keeps one
 * connection for XTest presses, passive grabs and keymap or group changes, and synchronises each
 * of them before returning.
 */
#include "platform/x11_test_desktop.h"

#include <X11/XKBlib.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace vorlin::testing {

namespace {

// Opens the display named by DISPLAY. Every connection in this file goes through here, so a
// missing server surfaces as an exception rather than as a null Display.
Display* Open() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        throw std::runtime_error("the tests need an X server (DISPLAY)");
    }
    return display;
}

// Code points below U+10000 go in as one unit; higher ones go in as a surrogate pair. For example,
// U+1F600 gives 0x1F600 - 0x10000 = 0xF600, so the high unit is 0xD800 + 0x3D = 0xD83D and the low
// unit is 0xDC00 + 0x200 = 0xDE00.
void Append(std::u16string& text, char32_t character) {
    if (character >= 0x10000) {
        text.push_back(static_cast<char16_t>(0xD800 + ((character - 0x10000) >> 10)));
        text.push_back(static_cast<char16_t>(0xDC00 + ((character - 0x10000) & 0x3FF)));
    } else {
        text.push_back(static_cast<char16_t>(character));
    }
}

}  // namespace

// True only when poll reports this one descriptor with POLLIN before the timeout runs out; a
// timeout (0) or an error (-1) gives false.
bool BecomesReadable(int descriptor, std::chrono::milliseconds timeout) {
    pollfd polled = {descriptor, POLLIN, 0};
    return poll(&polled, 1, static_cast<int>(timeout.count())) == 1 &&
           (polled.revents & POLLIN) != 0;
}

// State shared by the reader thread and the test thread. display, window, drain_atom,
// processing_time and stop are set before the thread starts and are only read after that. text and
// the drain counters change under mutex, and each change is signalled through changed.
struct X11TextWindow::Client {
    Display* display = nullptr;
    Window window = None;
    Atom drain_atom = None;
    std::chrono::microseconds processing_time{};
    int stop = -1;
    std::thread thread;

    mutable std::mutex mutex;
    std::condition_variable changed;
    std::u16string text;
    // drains_seen holds the marker of the last drain message the thread read, and drains_sent the
    // last marker handed out. A Drain is finished once drains_seen reaches its own marker.
    long drains_seen = 0;
    long drains_sent = 0;

    void Type(XKeyEvent& event);
    void Run();
};

void X11TextWindow::Client::Type(XKeyEvent& event) {
    KeySym keysym = NoSymbol;
    char bytes[32];
    // The keysym comes from the keymap Xlib holds when this press is read; the bytes XLookupString
    // writes are not used.
    XLookupString(&event, bytes, sizeof(bytes), &keysym, nullptr);
    std::lock_guard lock(mutex);
    // Backspace, Return, keypad Enter and Tab are handled by keysym here, so they edit the text
    // instead of going through the Unicode lookup below.
    switch (keysym) {
        case XK_BackSpace:
            if (!text.empty()) {
                text.pop_back();
            }
            return;
        case XK_Return:
        case XK_KP_Enter:
            text.push_back(u'\n');
            return;
        case XK_Tab:
            text.push_back(u'\t');
            return;
        default:
            break;
    }
    // Keysyms without a Unicode value give 0. That value, control characters and DEL all fail the
    // filter, so modifier and function keys add nothing to the text.
    const char32_t character = xkb_keysym_to_utf32(static_cast<xkb_keysym_t>(keysym));
    if (character >= 0x20 && character != 0x7F) {
        Append(text, character);
    }
}

void X11TextWindow::Client::Run() {
    pollfd descriptors[2] = {{ConnectionNumber(display), POLLIN, 0}, {stop, POLLIN, 0}};
    while (true) {
        // Events Xlib has already read into its own queue leave the socket quiet. The queue is
        // therefore emptied before each poll; polling first could sleep while events are waiting.
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            switch (event.type) {
                case MappingNotify:
                    // The keymap is refreshed at this point in the queue, so presses before it
                    // were looked up with the old map and presses after it with the new one.
                    XRefreshKeyboardMapping(&event.xmapping);
                    break;
                case KeyPress:
                    // The delay runs before Type and outside the lock. The press is read late, as
                    // a busy application would read it, while Text and WaitForText can still run.
                    if (processing_time.count() > 0) {
                        std::this_thread::sleep_for(processing_time);
                    }
                    Type(event.xkey);
                    changed.notify_all();
                    break;
                case ClientMessage:
                    // When a drain marker arrives, every event the server queued for the window
                    // before it has already been handled. Storing its number releases the Drain
                    // that waits for it.
                    if (event.xclient.message_type == drain_atom) {
                        std::lock_guard lock(mutex);
                        drains_seen = event.xclient.data.l[0];
                        changed.notify_all();
                    }
                    break;
                default:
                    break;
            }
        }
        // Blocks until either the server connection or the stop eventfd is readable. The thread
        // ends on a poll error or once the destructor has written to stop.
        if (poll(descriptors, 2, -1) < 0 || (descriptors[1].revents & POLLIN) != 0) {
            return;
        }
    }
}

X11TextWindow::X11TextWindow(std::chrono::microseconds processing_time)
    : client_(std::make_unique<Client>()) {
    Client& client = *client_;
    client.display = Open();
    client.processing_time = processing_time;
    client.drain_atom = XInternAtom(client.display, "_VORLIN_TEST_DRAIN", False);
    XSetWindowAttributes attributes{};
    // StructureNotifyMask brings the MapNotify awaited below; the key masks bring the presses to
    // this client.
    attributes.event_mask = KeyPressMask | KeyReleaseMask | StructureNotifyMask;
    client.window =
        XCreateWindow(client.display, DefaultRootWindow(client.display), 0, 0, 300, 200, 0,
                      CopyFromParent, InputOutput, CopyFromParent, CWEventMask, &attributes);
    XMapWindow(client.display, client.window);
    XEvent event;
    // Waits for MapNotify because focusing a window that is not yet viewable fails. Any other
    // events read before it are discarded.
    do {
        XNextEvent(client.display, &event);
    } while (event.type != MapNotify);
    // Xlib reads the keymap when it first needs it, and only from then on follows its
    // changes; an application has done so by the time anything is typed into it (its
    // start-up, the user's first keystroke).
    XKeysymToKeycode(client.display, XK_a);
    XSync(client.display, False);  // its request for the keymap's changes included
    // The eventfd and the thread come last; from here on only Run uses client.display.
    client.stop = eventfd(0, EFD_CLOEXEC);
    client.thread = std::thread([&client] { client.Run(); });
    // Focus is safe to call after the thread starts because it uses a separate connection.
    Focus();
}

X11TextWindow::~X11TextWindow() {
    Client& client = *client_;
    // Writing to the eventfd wakes Run's poll. The thread must be joined before the window and
    // display it uses are destroyed.
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(client.stop, &one, sizeof(one));
    client.thread.join();
    close(client.stop);
    XDestroyWindow(client.display, client.window);
    XCloseDisplay(client.display);
}

void X11TextWindow::Focus() {
    // From a connection of its own: the window's connection belongs to its thread.
    Display* display = Open();
    // XSync returns only after the server has applied the focus change, so key presses sent
    // afterwards reach this window.
    XSetInputFocus(display, client_->window, RevertToPointerRoot, CurrentTime);
    XSync(display, False);
    XCloseDisplay(display);
}

std::u16string X11TextWindow::Text() const {
    std::lock_guard lock(client_->mutex);
    return client_->text;
}

void X11TextWindow::ClearText() {
    // Drains first so that presses the server already sent are read before the text is cleared,
    // instead of landing after it.
    Drain();
    std::lock_guard lock(client_->mutex);
    client_->text.clear();
}

std::u16string X11TextWindow::WaitForText(std::u16string_view expected,
                                          std::chrono::milliseconds timeout) {
    std::unique_lock lock(client_->mutex);
    // The predicate is checked under the lock before any wait, so text that already matches
    // returns at once. On timeout the current text is returned for the test to compare.
    client_->changed.wait_for(lock, timeout, [&] { return client_->text == expected; });
    return client_->text;
}

void X11TextWindow::Drain() {
    Client& client = *client_;
    // The marker goes out over a fresh connection with an empty event mask. The server delivers
    // such an event to the client that created the window, queued behind events it already sent.
    // Markers grow by one per call, so >= is also satisfied when a later marker was read first.
    // The wait gives up silently after 20 seconds.
    Display* display = Open();
    long marker = 0;
    {
        std::lock_guard lock(client.mutex);
        marker = ++client.drains_sent;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = client.window;
    event.xclient.message_type = client.drain_atom;
    event.xclient.format = 32;
    event.xclient.data.l[0] = marker;
    XSendEvent(display, client.window, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    std::unique_lock lock(client.mutex);
    client.changed.wait_for(lock, std::chrono::seconds(20),
                            [&] { return client.drains_seen >= marker; });
}

struct X11OtherClient::Connection {
    Display* display = nullptr;
};

X11OtherClient::X11OtherClient() : connection_(std::make_unique<Connection>()) {
    connection_->display = Open();
}

X11OtherClient::~X11OtherClient() {
    XCloseDisplay(connection_->display);
}

unsigned X11OtherClient::KeycodeOf(const std::string& keysym_name) const {
    const KeySym keysym = XStringToKeysym(keysym_name.c_str());
    // Unknown names give NoSymbol and so 0. Otherwise Xlib's lookup runs, which also gives 0 for a
    // keysym that no key has.
    return keysym == NoSymbol ? 0 : XKeysymToKeycode(connection_->display, keysym);
}

void X11OtherClient::Press(unsigned keycode) {
    // CurrentTime makes the server use its own time. XSync returns once the server has processed
    // the fake press.
    XTestFakeKeyEvent(connection_->display, keycode, True, CurrentTime);
    XSync(connection_->display, False);
}

void X11OtherClient::Release(unsigned keycode) {
    XTestFakeKeyEvent(connection_->display, keycode, False, CurrentTime);
    XSync(connection_->display, False);
}

void X11OtherClient::Tap(unsigned keycode) {
    Press(keycode);
    Release(keycode);
}

// Uses the XCB connection underneath Xlib with a checked request. A refusal comes back here as an
// error instead of going to Xlib's error handler. owner_events is 1 and both grab modes are
// asynchronous.
bool X11OtherClient::GrabKey(unsigned keycode) {
    xcb_connection_t* xcb = XGetXCBConnection(connection_->display);
    xcb_generic_error_t* error = xcb_request_check(
        xcb, xcb_grab_key_checked(xcb, 1, DefaultRootWindow(connection_->display), XCB_MOD_MASK_ANY,
                                  static_cast<xcb_keycode_t>(keycode), XCB_GRAB_MODE_ASYNC,
                                  XCB_GRAB_MODE_ASYNC));
    // Only whether the pointer was null is used after the error is freed.
    std::free(error);
    return error == nullptr;
}

std::vector<std::uint32_t> X11OtherClient::KeysymsOf(unsigned keycode) const {
    int per_keycode = 0;
    // Xlib returns per_keycode keysyms for the single keycode requested. They are copied, narrowed
    // to 32 bits, and the Xlib buffer is freed.
    KeySym* keysyms =
        XGetKeyboardMapping(connection_->display, static_cast<KeyCode>(keycode), 1, &per_keycode);
    std::vector<std::uint32_t> result(keysyms, keysyms + per_keycode);
    XFree(keysyms);
    return result;
}

void X11OtherClient::SetKeysyms(unsigned keycode, const std::vector<std::uint32_t>& keysyms) {
    // The keysyms are widened to KeySym for Xlib. Changing the mapping makes the server send
    // MappingNotify to every client, which Run takes in queue order.
    std::vector<KeySym> wide(keysyms.begin(), keysyms.end());
    XChangeKeyboardMapping(connection_->display, static_cast<int>(keycode),
                           static_cast<int>(wide.size()), wide.data(), 1);
    XSync(connection_->display, False);
}

void X11OtherClient::LockGroup(unsigned group) {
    // Locks the group of the core keyboard and synchronises, so the switch is in effect when this
    // returns.
    XkbLockGroup(connection_->display, XkbUseCoreKbd, group);
    XSync(connection_->display, False);
}

}  // namespace vorlin::testing
