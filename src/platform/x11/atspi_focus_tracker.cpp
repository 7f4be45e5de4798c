#include "platform/x11/atspi_focus_tracker.h"

#include <atspi/atspi.h>
#include <dbus/dbus.h>

#include <array>
#include <string_view>

namespace vorlin {

namespace {

constexpr std::string_view kFocusEvent = "object:state-changed:focused";
constexpr std::string_view kCaretEvent = "object:text-caret-moved";
constexpr std::array<std::string_view, 2> kEvents = {kFocusEvent, kCaretEvent};

struct GObjectUnref {
    void operator()(void* object) const { g_object_unref(object); }
};
template <typename T>
using GObjectPointer = std::unique_ptr<T, GObjectUnref>;

struct GFree {
    void operator()(void* memory) const { g_free(memory); }
};
using RectPointer = std::unique_ptr<AtspiRect, GFree>;

// Owns a GError that a call may set; true when it did.
class CallError {
  public:
    CallError() = default;
    ~CallError() { g_clear_error(&error_); }
    CallError(const CallError&) = delete;
    CallError& operator=(const CallError&) = delete;
    GError** Out() { return &error_; }
    bool Set() const { return error_ != nullptr; }

  private:
    GError* error_ = nullptr;
};

int Milliseconds(std::chrono::milliseconds duration) {
    return static_cast<int>(duration.count());
}

// The application's D-Bus name on the accessibility bus; null for an object whose
// application went away.
const char* BusNameOf(AtspiAccessible* accessible) {
    const AtspiApplication* application = accessible->parent.app;
    return application != nullptr ? application->bus_name : nullptr;
}

// A character's box is empty where an application has nothing to draw (past the end of the
// text, for some).
bool HasBox(const AtspiRect& rect) {
    return rect.height > 0;
}

}  // namespace

AtspiFocusTracker::AtspiFocusTracker(std::chrono::milliseconds call_timeout)
    : call_timeout_(call_timeout) {}

std::unique_ptr<AtspiFocusTracker> AtspiFocusTracker::Connect(
    std::chrono::milliseconds call_timeout) {
    if (atspi_is_initialized()) {
        return nullptr;
    }
    // No start-up grace period: by default a newly seen application gets 15 seconds to
    // answer, which would hold a keystroke that long.
    atspi_set_timeout(Milliseconds(kSetUpTimeout), -1);
    if (atspi_init() != 0) {
        // Without a bus libatspi stays marked as started, with no connection; any further
        // call of it would end the program. Undo the mark.
        atspi_exit();
        return nullptr;
    }
    std::unique_ptr<AtspiFocusTracker> tracker(new AtspiFocusTracker(call_timeout));
    tracker->listener_ =
        atspi_event_listener_new(&AtspiFocusTracker::OnEvent, tracker.get(), nullptr);
    for (const std::string_view event : kEvents) {
        CallError error;
        if (!atspi_event_listener_register(tracker->listener_, event.data(), error.Out()) ||
            error.Set()) {
            return nullptr;  // the destructor undoes what was set up
        }
    }
    atspi_set_timeout(Milliseconds(call_timeout), -1);
    return tracker;
}

AtspiFocusTracker::~AtspiFocusTracker() {
    Forget(focused_);
    if (listener_ != nullptr) {
        for (const std::string_view event : kEvents) {
            CallError ignored;  // the bus may be gone; nothing is left to undo then
            atspi_event_listener_deregister(listener_, event.data(), ignored.Out());
        }
        g_object_unref(listener_);
    }
    atspi_exit();
}

void AtspiFocusTracker::OnEvent(AtspiEvent* event, void* tracker_pointer) {
    auto* tracker = static_cast<AtspiFocusTracker*>(tracker_pointer);
    const std::string_view type = event->type != nullptr ? event->type : "";
    AtspiAccessible* const source = event->source;
    if (source != nullptr) {
        if (type == kFocusEvent) {
            if (event->detail1 != 0) {
                tracker->Follow(source);
            } else if (source == tracker->focused_) {
                tracker->Forget(source);
            }
        } else if (type == kCaretEvent && tracker->focused_ == nullptr) {
            // The focus moved before we listened, or the application stopped answering
            // and now types again: a caret that moves is where the user types.
            tracker->Follow(source);
        }
    }
    g_boxed_free(ATSPI_TYPE_EVENT, event);
}

void AtspiFocusTracker::Follow(AtspiAccessible* accessible) {
    if (accessible == focused_) {
        return;
    }
    g_object_ref(accessible);
    Forget(focused_);
    focused_ = accessible;
}

void AtspiFocusTracker::Forget(AtspiAccessible* accessible) {
    if (accessible != nullptr && accessible == focused_) {
        focused_ = nullptr;
        g_object_unref(accessible);
    }
}

std::optional<int> AtspiFocusTracker::ProcessOfApplication(const std::string& bus_name) {
    if (const auto known = process_of_application_.find(bus_name);
        known != process_of_application_.end()) {
        return known->second;
    }
    // libatspi's own call for this waits without a limit; the bus daemon answers it.
    DBusConnection* const bus = atspi_get_a11y_bus();
    if (bus == nullptr) {
        return std::nullopt;
    }
    DBusMessage* const request = dbus_message_new_method_call(
        DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "GetConnectionUnixProcessID");
    if (request == nullptr) {
        return std::nullopt;
    }
    const char* name = bus_name.c_str();
    dbus_message_append_args(request, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID);
    DBusError error;
    dbus_error_init(&error);
    DBusMessage* const reply = dbus_connection_send_with_reply_and_block(
        bus, request, Milliseconds(call_timeout_), &error);
    dbus_message_unref(request);
    std::optional<int> process;
    dbus_uint32_t pid = 0;
    if (reply != nullptr &&
        dbus_message_get_args(reply, nullptr, DBUS_TYPE_UINT32, &pid, DBUS_TYPE_INVALID) &&
        pid > 0) {
        process = static_cast<int>(pid);
        process_of_application_.emplace(bus_name, *process);
    }
    if (reply != nullptr) {
        dbus_message_unref(reply);
    }
    dbus_error_free(&error);
    return process;
}

std::optional<ScreenRect> AtspiFocusTracker::CaretOfProcess(int process_id) {
    if (focused_ == nullptr) {
        return std::nullopt;
    }
    // The calls below hand pending events to OnEvent before they return, which may move the
    // focus elsewhere: hold the object being asked.
    const GObjectPointer<AtspiAccessible> accessible(
        static_cast<AtspiAccessible*>(g_object_ref(focused_)));
    const char* const bus_name = BusNameOf(accessible.get());
    if (bus_name == nullptr) {
        Forget(accessible.get());
        return std::nullopt;
    }
    if (ProcessOfApplication(bus_name) != process_id) {
        return std::nullopt;  // the focus is in another program; it may come back
    }
    const GObjectPointer<AtspiText> text(atspi_accessible_get_text_iface(accessible.get()));
    if (text == nullptr) {
        return std::nullopt;
    }
    CallError error;
    const gint offset = atspi_text_get_caret_offset(text.get(), error.Out());
    if (error.Set() || offset < 0) {
        // libatspi reports a property it could not read, an unanswered question among them,
        // as -1 without an error, alike with a text that has no caret. Either way nothing
        // is asked of the object again until it moves a caret or takes the focus anew.
        Forget(accessible.get());
        return std::nullopt;
    }
    const RectPointer at_caret(
        atspi_text_get_character_extents(text.get(), offset, ATSPI_COORD_TYPE_SCREEN, error.Out()));
    if (error.Set() || at_caret == nullptr) {
        Forget(accessible.get());
        return std::nullopt;
    }
    if (HasBox(*at_caret)) {
        // The caret stands at the left edge of the character after it.
        return ScreenRect{at_caret->x, at_caret->y, at_caret->x, at_caret->y + at_caret->height};
    }
    if (offset == 0) {
        return std::nullopt;
    }
    // At the end of the text: the right edge of the last character.
    const RectPointer before(atspi_text_get_character_extents(
        text.get(), offset - 1, ATSPI_COORD_TYPE_SCREEN, error.Out()));
    if (error.Set() || before == nullptr) {
        Forget(accessible.get());
        return std::nullopt;
    }
    if (!HasBox(*before)) {
        return std::nullopt;
    }
    const int right = before->x + before->width;
    return ScreenRect{right, before->y, right, before->y + before->height};
}

}  // namespace vorlin
