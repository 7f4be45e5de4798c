#include "shell/x11_desktop_session.h"

#include "engine/program_core.h"
#include "platform/linux/session_type.h"
#include "platform/persistence_services.h"
#include "platform/running_programs.h"
#include "platform/x11/atspi_focus_tracker.h"
#include "text/utf.h"

namespace vorlin {

namespace {

std::unique_ptr<XkbKeyTranslator> ReadLayout(X11Connection& connection) {
    connection.Require(X11Extension::Keyboard);
    return XkbKeyTranslator::FromServer(connection);
}

}  // namespace

X11DesktopSession::X11DesktopSession(EventPump& pump)
    : pump_(pump),
      layout_(ReadLayout(connection_)),
      injector_(connection_, *layout_.translator),
      foreground_(connection_.Handle()),
      files_(MakeDurableFiles()),
      data_folders_(MakeDataFolderLocator()),
      startup_(MakeStartupRegistration()),
      programs_(MakeRunningPrograms()) {
    connection_.Require(X11Extension::XTest);
    connection_.Require(X11Extension::Record);
    grabs_ = std::make_unique<X11PopupKeyGrabs>(
        connection_, X11PopupKeyGrabs::PopupKeycodes(*layout_.translator));
    injector_.UseGrabs(grabs_.get());
    connection_.IgnoreMappingChangesOf(injector_.SpareKeycodeList());
    connection_.SetKeyboardLayoutChangedHandler([this] { layout_changed_ = true; });
    hook_ = std::make_unique<X11KeyboardHook>(connection_, *layout_.translator, injector_, *grabs_,
                                              clock_);
    caret_ = std::make_unique<X11CaretLocator>(connection_.Handle(), AtspiFocusTracker::Connect());

    recorder_notifier_ =
        std::make_unique<QSocketNotifier>(hook_->NotificationDescriptor(), QSocketNotifier::Read);
    QObject::connect(recorder_notifier_.get(), &QSocketNotifier::activated,
                     [this] { hook_->ProcessRecordedEvents(); });
    display_notifier_ =
        std::make_unique<QSocketNotifier>(connection_.FileDescriptor(), QSocketNotifier::Read);
    QObject::connect(display_notifier_.get(), &QSocketNotifier::activated,
                     [this] { connection_.ProcessPendingEvents(); });
    if (IsWaylandSession()) {
        notices_.push_back(WaylandSessionMessage());
    }
}

X11DesktopSession::~X11DesktopSession() = default;

std::u16string X11DesktopSession::KeyboardLayoutName() const {
    return Utf8ToUtf16(layout_.translator->LayoutName());
}

void X11DesktopSession::Attach(ProgramCore& core) {
    hook_->UseKeyMap(core.KeyMap(), core.Typer());
    hook_->SetHandler(
        [&core](const DecodedKeystroke& keystroke) { core.Engine().HookKey(keystroke); });
}

void X11DesktopSession::PopupShown(bool shown) {
    if (shown == popup_shown_) {
        return;
    }
    popup_shown_ = shown;
    if (shown) {
        grabs_->Grab();
    } else {
        grabs_->Ungrab();
    }
}

bool X11DesktopSession::LayoutChanged() {
    // The watch's tick: events Xlib read while we made requests are handled here too, and
    // the spare keycodes unused for a while are given back.
    connection_.ProcessPendingEvents();
    injector_.RestoreIdleKeycodes();
    if (!layout_changed_) {
        return false;
    }
    layout_changed_ = false;
    const bool grabbed = popup_shown_;
    if (grabbed) {
        grabs_->Ungrab();
    }
    layout_.translator = XkbKeyTranslator::FromServer(connection_);
    injector_.UseTranslator(*layout_.translator);
    injector_.KeyboardLayoutChanged();
    grabs_ = std::make_unique<X11PopupKeyGrabs>(
        connection_, X11PopupKeyGrabs::PopupKeycodes(*layout_.translator));
    injector_.UseGrabs(grabs_.get());
    hook_->UseLayout(*layout_.translator, *grabs_);
    if (grabbed) {
        grabs_->Grab();
    }
    return true;
}

}  // namespace vorlin
