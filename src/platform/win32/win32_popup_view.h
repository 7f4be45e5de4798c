#pragma once

#include <memory>

#include "platform/ports.h"

namespace vorlin {

// The completion popup's window: a borderless, always-on-top tool window with a one-pixel
// frame and no owner, so it has no task-bar button. It is never activated, neither when it
// shows nor when it is clicked, so the application keeps the keyboard focus and the caret.
// It draws the painting plan of the popup model in Calibri of 12 pixels character height
// (another sans-serif font where Calibri is missing). Main thread only.
class Win32PopupView final : public PopupView {
  public:
    // Registers the window class (unless another popup did) and creates the window, hidden
    // and without size. Throws std::system_error when the window cannot be created.
    Win32PopupView();
    ~Win32PopupView() override;
    Win32PopupView(const Win32PopupView&) = delete;
    Win32PopupView& operator=(const Win32PopupView&) = delete;

    // Keeps its own font: this view serves the test host only.
    void UseFont(std::u16string_view, int) override {}
    int TextWidth(std::u16string_view text) override;
    // The height of "#", measured when the window was created.
    int FontHeight() override;
    // (left, top) is the window's corner; the frame comes on top of the client size. A
    // client height of 0 or less hides the window.
    void Place(int left, int top, int client_width, int client_height) override;
    // Takes the model's painting plan and draws it before returning.
    void Repaint(const PopupPainting& painting) override;

    // The window, so that the application can tell it from the windows it watches.
    ForegroundProgram::WindowId Window() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace vorlin
