#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/ports.h"

// As libatspi declares them, so that this header brings in neither GLib nor D-Bus.
typedef struct _AtspiAccessible AtspiAccessible;
typedef struct _AtspiEvent AtspiEvent;
typedef struct _AtspiEventListener AtspiEventListener;

namespace vorlin {

// Follows the keyboard focus of the applications that speak AT-SPI (GTK, Qt with its
// accessibility on, browsers) and reads the caret of the focused text.
//
// AT-SPI has no "what has the focus now" call: the tracker listens for focus changes and
// caret moves, which arrive as D-Bus messages handled by the GLib main context of the main
// thread. Qt's event loop on Linux runs that context, so nothing else is needed there (a
// program without one must iterate it); nothing polls. Every call to an application has a
// short time limit, and an application that misses it is not asked again until it shows
// signs of life (a new focus or caret event): a hung application must not hold up a
// keystroke.
//
// libatspi keeps one connection per process: one tracker at a time, on the main thread.
class AtspiFocusTracker {
  public:
    static constexpr std::chrono::milliseconds kCallTimeout{100};
    // Registering for events asks the registry, which the bus may have to start first.
    static constexpr std::chrono::milliseconds kSetUpTimeout{2000};

    // Nothing when there is no accessibility bus (no session bus, at-spi2-core not
    // installed) or another part of the program holds libatspi already.
    static std::unique_ptr<AtspiFocusTracker> Connect(
        std::chrono::milliseconds call_timeout = kCallTimeout);
    ~AtspiFocusTracker();
    AtspiFocusTracker(const AtspiFocusTracker&) = delete;
    AtspiFocusTracker& operator=(const AtspiFocusTracker&) = delete;

    // The caret of the focused text object, when that object belongs to the given process,
    // in screen coordinates: from the top to the bottom of the line at the caret's left
    // edge (left == right). Nothing when no text of that process has the focus, the object
    // has no caret, or the application does not answer in time.
    std::optional<ScreenRect> CaretOfProcess(int process_id);

  private:
    explicit AtspiFocusTracker(std::chrono::milliseconds call_timeout);
    static void OnEvent(AtspiEvent* event, void* tracker);
    void Follow(AtspiAccessible* accessible);
    void Forget(AtspiAccessible* accessible);
    std::optional<int> ProcessOfApplication(const std::string& bus_name);

    std::chrono::milliseconds call_timeout_;
    AtspiEventListener* listener_ = nullptr;
    AtspiAccessible* focused_ = nullptr;  // one reference held
    // Bus names are never reused while the bus runs, so their processes can be kept.
    std::unordered_map<std::string, int> process_of_application_;
};

}  // namespace vorlin
