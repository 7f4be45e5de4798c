/*
 * Runs the completion popup as a hidden, topmost window that never takes activation, and draws
 * whatever painting plan it was last given. The constructor passes the State to CreateWindowExW,
 * and the window procedure stores it in the window's user data at WM_NCCREATE so that WM_PAINT can
 * reach the plan and font. Repaint copies the plan and paints at once. Place converts a client
 * size into a window size, or hides the window. Text is measured on the window's own device
 * context with the popup font, so measurements match the painting.
 */
#include "platform/win32/win32_popup_view.h"

#include <system_error>

#include "platform/win32/win32_conversions.h"
#include "platform/win32/win32_handles.h"

namespace vorlin {

namespace {

constexpr wchar_t kClassName[] = L"VorlinPopup";
constexpr wchar_t kFontFace[] = L"Calibri";
// Negative: the height of the characters themselves, without the font's internal leading.
constexpr int kFontHeight = -12;
constexpr DWORD kStyle = WS_POPUP | WS_BORDER;
constexpr DWORD kExtendedStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;

COLORREF ToColorRef(PopupColour colour) {
    // Only the low three bytes hold red, green and blue; the top byte is cleared so GDI reads the
    // value as a plain RGB colour.
    return static_cast<COLORREF>(colour) & 0x00FFFFFF;
}

void Fill(HDC dc, const PopupFill& fill) {
    // An empty or inverted rectangle, such as a right edge at or left of the left edge, draws
    // nothing.
    if (fill.area.right <= fill.area.left || fill.area.bottom <= fill.area.top) {
        return;
    }
    const RECT rect = {fill.area.left, fill.area.top, fill.area.right, fill.area.bottom};
    // An opaque text output of no characters fills the rectangle without a brush.
    ::SetBkColor(dc, ToColorRef(fill.colour));
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

void Draw(HDC dc, const PopupText& text) {
    const std::wstring units = ToWide(text.text);
    ::SetTextColor(dc, ToColorRef(text.text_colour));
    ::SetBkColor(dc, ToColorRef(text.back_colour));
    ::TextOutW(dc, text.x, text.y, units.c_str(), static_cast<int>(units.size()));
}

// The popup's window class, unregistered with the popup that registered it. A popup that
// found the class registered already leaves that to the other one.
class WindowClass {
  public:
    explicit WindowClass(WNDPROC procedure) {
        WNDCLASSEXW window_class = {};
        window_class.cbSize = sizeof(window_class);
        window_class.lpfnWndProc = procedure;
        window_class.hInstance = ::GetModuleHandleW(nullptr);
        window_class.hCursor = ::LoadCursorW(nullptr, kArrowCursor);
        window_class.lpszClassName = kClassName;
        // False when registration fails, including when another popup registered the class first;
        // the destructor then leaves the class alone.
        registered_ = ::RegisterClassExW(&window_class) != 0;
    }
    WindowClass(const WindowClass&) = delete;
    WindowClass& operator=(const WindowClass&) = delete;
    ~WindowClass() {
        if (registered_) {
            // Fails while another popup's window still uses the class; the class then lives
            // until the program ends, which costs nothing.
            ::UnregisterClassW(kClassName, ::GetModuleHandleW(nullptr));
        }
    }

  private:
    bool registered_ = false;
};

}  // namespace

struct Win32PopupView::State {
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    void Paint(HWND handle) const;
    SIZE Measure(std::u16string_view text) const;

    // Members are built in declaration order, so the class exists before the window is created.
    // They are destroyed in reverse order, so the window is released before the font and the
    // class.
    WindowClass window_class{&Procedure};
    OwnedFont own_font{::CreateFontW(kFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                     DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                     DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, kFontFace)};
    // The stock font stands in if ours could not be made; stock objects are never deleted.
    HFONT font = own_font ? own_font.Get() : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    PopupPainting painting;
    OwnedWindow window;
    // Filled once by the constructor and never changed afterwards, since UseFont does nothing.
    int font_height = 0;
};

LRESULT CALLBACK Win32PopupView::State::Procedure(HWND window, UINT message, WPARAM wparam,
                                                  LPARAM lparam) {
    // WM_NCCREATE is the first message that carries the creation parameter, which is the State
    // passed by the constructor. Messages sent before it find no user data, so state is null for
    // them.
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        ::SetWindowLongPtrW(window, GWLP_USERDATA,
                            reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    const auto* state = reinterpret_cast<const State*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
        case WM_MOUSEACTIVATE:
            // A click must leave the focus with the application the user types in.
            return MA_NOACTIVATE;
        case WM_ERASEBKGND:
            return 1;  // the painting covers the whole client area
        case WM_PAINT:
            if (state != nullptr) {
                state->Paint(window);
                return 0;
            }
            // Without a state, default processing validates the region so the paint message does
            // not repeat.
            break;
        default:
            break;
    }
    return ::DefWindowProcW(window, message, wparam, lparam);
}

void Win32PopupView::State::Paint(HWND handle) const {
    PAINTSTRUCT paint = {};
    const HDC dc = ::BeginPaint(handle, &paint);
    if (dc == nullptr) {
        return;
    }
    {
        // The inner scope ends the font selection before EndPaint releases the device context.
        const SelectedObject selected(dc, font);
        ::SetBkMode(dc, OPAQUE);
        // Drawn in this order so the number strip lies over the background and the texts lie over
        // both.
        Fill(dc, painting.background);
        Fill(dc, painting.number_strip);
        for (const PopupText& text : painting.texts) {
            Draw(dc, text);
        }
    }
    ::EndPaint(handle, &paint);
}

SIZE Win32PopupView::State::Measure(std::u16string_view text) const {
    SIZE size = {};
    const WindowDeviceContext dc(window.Get());
    // An empty text or an unavailable device context measures as 0 by 0.
    if (dc.Get() == nullptr || text.empty()) {
        return size;
    }
    const SelectedObject selected(dc.Get(), font);
    const std::wstring units = ToWide(text);
    if (!::GetTextExtentPoint32W(dc.Get(), units.c_str(), static_cast<int>(units.size()), &size)) {
        // A failed measurement also reports 0 by 0 rather than a partly filled size.
        return SIZE{};
    }
    return size;
}

Win32PopupView::Win32PopupView() : state_(std::make_unique<State>()) {
    // Zero size and no WS_VISIBLE style leave the window hidden until Place shows it.
    state_->window.Reset(::CreateWindowExW(kExtendedStyle, kClassName, L"", kStyle, 0, 0, 0, 0,
                                           nullptr, nullptr, ::GetModuleHandleW(nullptr),
                                           state_.get()));
    if (!state_->window) {
        throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(),
                                "Cannot create the completion popup's window");
    }
    state_->font_height = static_cast<int>(state_->Measure(u"#").cy);
}

Win32PopupView::~Win32PopupView() = default;

int Win32PopupView::TextWidth(std::u16string_view text) {
    return static_cast<int>(state_->Measure(text).cx);
}

int Win32PopupView::FontHeight() {
    return state_->font_height;
}

void Win32PopupView::Place(int left, int top, int client_width, int client_height) {
    const HWND window = state_->window.Get();
    // Hiding still moves the window to (left, top) but keeps its old size.
    if (client_height <= 0) {
        ::SetWindowPos(window, nullptr, left, top, 0, 0,
                       SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOSIZE | SWP_HIDEWINDOW);
        return;
    }
    // A negative width counts as 0. AdjustWindowRectEx adds the border to the client size, so with
    // a one-pixel border a 200 by 40 client area becomes a 202 by 42 window.
    RECT frame = {0, 0, client_width > 0 ? client_width : 0, client_height};
    ::AdjustWindowRectEx(&frame, kStyle, FALSE, kExtendedStyle);
    ::SetWindowPos(window, HWND_TOPMOST, left, top, frame.right - frame.left,
                   frame.bottom - frame.top, SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void Win32PopupView::Repaint(const PopupPainting& painting) {
    // The plan is copied because the painting happens later, inside WM_PAINT.
    state_->painting = painting;
    ::InvalidateRect(state_->window.Get(), nullptr, FALSE);
    ::UpdateWindow(state_->window.Get());
}

ForegroundProgram::WindowId Win32PopupView::Window() const {
    return ToWindowId(state_->window.Get());
}

}  // namespace vorlin
