#include "app/win32/Win32Controls.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>

#include "app/WindowDesign.h"
#include "app/win32/Win32Text.h"
#include "core/CodePage.h"
#include "core/FatalError.h"

namespace korvel::win32 {
namespace {

constexpr const wchar_t* kPanelClass = L"KorvelPanel";

HBRUSH FaceBrush() { return ::GetSysColorBrush(COLOR_BTNFACE); }

// The clipboard, open while the object lives.
class OpenClipboard {
public:
    explicit OpenClipboard(HWND owner) : open_(::OpenClipboard(owner) != FALSE) {}
    ~OpenClipboard() {
        if (open_) ::CloseClipboard();
    }
    OpenClipboard(const OpenClipboard&) = delete;
    OpenClipboard& operator=(const OpenClipboard&) = delete;
    bool IsOpen() const { return open_; }

private:
    bool open_;
};

// The clipboard's Unicode text; empty when it holds none.
std::wstring ClipboardText(HWND owner) {
    const OpenClipboard clipboard(owner);
    if (!clipboard.IsOpen()) return std::wstring();
    HANDLE data = ::GetClipboardData(CF_UNICODETEXT);
    if (!data) return std::wstring();
    const auto* text = static_cast<const wchar_t*>(::GlobalLock(data));
    if (!text) return std::wstring();
    // The clipboard's text ends at its NUL, within the block it was given.
    const std::size_t units = ::GlobalSize(data) / sizeof(wchar_t);
    std::wstring copy(text, std::find(text, text + units, L'\0'));
    ::GlobalUnlock(data);
    return copy;
}

int TextWidth(HWND window, HFONT font, std::wstring_view text) {
    const WindowDc dc(window);
    const SelectedObject selected(dc.get(), font);
    SIZE size{};
    ::GetTextExtentPoint32W(dc.get(), text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

int ClientWidth(HWND window) {
    RECT client{};
    ::GetClientRect(window, &client);
    return client.right - client.left;
}

}  // namespace

DpiScale DpiScale::OfSystem() {
    const WindowDc screen(nullptr);
    const int dpi = screen.get() ? ::GetDeviceCaps(screen.get(), LOGPIXELSY) : 0;
    return DpiScale{dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI};
}

POINT CentredOnScreen(int width, int height) {
    return POINT{(::GetSystemMetrics(SM_CXSCREEN) - width) / 2, (::GetSystemMetrics(SM_CYSCREEN) - height) / 2};
}

ControlWindow::~ControlWindow() {
    if (window_) ::SetWindowLongPtrW(Handle(), GWLP_USERDATA, 0);
}

ControlWindow* ControlWindow::Of(HWND window) {
    return window ? reinterpret_cast<ControlWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA)) : nullptr;
}

HWND CreateChildWindow(const ControlFrame& frame, const wchar_t* className, std::wstring_view text, DWORD style,
                       DWORD exStyle) {
    const std::wstring caption(text);
    const DpiScale& s = frame.scale;
    HWND window = ::CreateWindowExW(exStyle, className, caption.c_str(),
                                    style | WS_CHILD | WS_CLIPSIBLINGS | (frame.visible ? WS_VISIBLE : 0),
                                    s(frame.place.left), s(frame.place.top), s(frame.place.width), s(frame.place.height),
                                    frame.parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(frame.id)),
                                    ::GetModuleHandleW(nullptr), nullptr);
    if (!window) ReportFatalError(0, "无法创建窗口的控件"_gbk);
    if (frame.font) ::SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(frame.font), FALSE);
    return window;
}

void ControlWindow::Create(const ControlFrame& frame, const wchar_t* className, std::wstring_view text, DWORD style,
                           DWORD exStyle) {
    window_.reset(CreateChildWindow(frame, className, text, style, exStyle));
    ::SetWindowLongPtrW(Handle(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

EditBox::EditBox(EditBoxArgs args)
    : onTextChanged_(std::move(args.onTextChanged)), onPaste_(std::move(args.onPaste)), onUndo_(std::move(args.onUndo)) {
    writing_ = true;
    // A multi-line box with ES_AUTOHSCROLL breaks lines only where the text does.
    const DWORD wrapping = args.wrapLines ? 0 : ES_AUTOHSCROLL;
    Create(args.frame, WC_EDITW, args.text,
           ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | ES_LEFT | WS_VSCROLL | WS_TABSTOP | wrapping, WS_EX_CLIENTEDGE);
    writing_ = false;
    // No limit beyond the control's own maximum.
    ::SendMessageW(Handle(), EM_SETLIMITTEXT, 0, 0);
    ::SetWindowSubclass(Handle(), &EditBox::Subclass, 1, reinterpret_cast<DWORD_PTR>(this));
}

EditBox::~EditBox() { ::RemoveWindowSubclass(Handle(), &EditBox::Subclass, 1); }

void EditBox::SetText(std::wstring_view text) {
    const std::wstring copy(text);
    writing_ = true;
    ::SetWindowTextW(Handle(), copy.c_str());
    writing_ = false;
}

void EditBox::ReplaceAsOneStep(std::wstring_view text) {
    const std::wstring copy(text);
    writing_ = true;
    ::SendMessageW(Handle(), EM_SETSEL, 0, -1);
    ::SendMessageW(Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(copy.c_str()));
    ::SendMessageW(Handle(), EM_SETSEL, 0, 0);
    writing_ = false;
}

void EditBox::OnCommand(WORD code) {
    if (code == EN_CHANGE && !writing_ && onTextChanged_) onTextChanged_();
}

bool EditBox::OfferPaste() {
    const std::wstring text = ClipboardText(Handle());
    if (text.empty()) return false;
    if (onPaste_ && onPaste_(text)) return true;
    // The box breaks lines at CR LF only, where the row counter and the roster also break
    // them at a lone CR or LF or a Unicode separator: pasted as CR LF, every row counted
    // shows as a line of its own.
    const std::wstring withCrLf = WideWithCrLf(Utf16(text));
    if (withCrLf == text) return false;
    ::SendMessageW(Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(withCrLf.c_str()));
    return true;
}

namespace {

// Ctrl+Z comes as its character, Alt+Backspace as a system key, the context menu as
// WM_UNDO; a program may send EM_UNDO.
bool AsksForUndo(UINT message, WPARAM wParam) {
    constexpr WPARAM kCtrlZ = 0x1A;
    return message == WM_UNDO || message == EM_UNDO || (message == WM_CHAR && wParam == kCtrlZ) ||
           (message == WM_SYSKEYDOWN && wParam == VK_BACK);
}

}  // namespace

LRESULT CALLBACK EditBox::Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto* box = reinterpret_cast<EditBox*>(data);
    // Ctrl+V, Shift+Insert and the context menu all paste through WM_PASTE.
    if (message == WM_PASTE && box->OfferPaste()) return 0;
    if (!AsksForUndo(message, wParam) || !box->onUndo_) return ::DefSubclassProc(window, message, wParam, lParam);
    const LRESULT result = ::DefSubclassProc(window, message, wParam, lParam);
    box->onUndo_();
    return result;
}

Label::Label(LabelArgs args) : layout_(args.layout), colour_(args.colour), font_(args.frame.font) {
    const DWORD alignment = layout_ == LabelLayout::kCentredLine ? SS_CENTER | SS_CENTERIMAGE : SS_LEFT;
    Create(args.frame, WC_STATICW, args.text, alignment | SS_NOPREFIX, 0);
}

void Label::SetText(std::wstring_view text) {
    const std::wstring copy(text);
    FitCaption(copy);
    ::SetWindowTextW(Handle(), copy.c_str());
    // The new caption shows at once, even while a long workflow keeps the loop busy.
    ::RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// A one-line caption is drawn in the label's font when it fits the label's width, else
// in the largest smaller font that does, so a long row count shows every character
// instead of losing both ends.
void Label::FitCaption(std::wstring_view text) {
    if (layout_ != LabelLayout::kCentredLine || !font_) return;
    const int room = ClientWidth(Handle());
    HFONT chosen = font_;
    UniqueFont smaller;
    LOGFONTW shape{};
    if (TextWidth(Handle(), font_, text) > room && ::GetObjectW(font_, sizeof shape, &shape) == sizeof shape) {
        for (int pixels = std::abs(shape.lfHeight) - 1; pixels >= kSmallestCaptionPixels; --pixels) {
            shape.lfHeight = -pixels;
            smaller.reset(::CreateFontIndirectW(&shape));
            if (!smaller) break;
            chosen = smaller.get();
            if (TextWidth(Handle(), chosen, text) <= room) break;
        }
    }
    ::SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(chosen), FALSE);
    // The font in use is released only after the label has been given the next one.
    smallerFont_ = std::move(smaller);
}

HBRUSH Label::OnColour(HDC dc) {
    ::SetTextColor(dc, colour_);
    ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
    return FaceBrush();
}

ProgressBar::ProgressBar(ProgressBarArgs args) { Create(args.frame, PROGRESS_CLASSW, L"", 0, 0); }

void ProgressBar::SetPosition(int32_t done, int32_t total) {
    ::SendMessageW(Handle(), PBM_SETRANGE32, 0, total);
    ::SendMessageW(Handle(), PBM_SETPOS, static_cast<WPARAM>(done), 0);
}

Button::Button(ButtonArgs args) : onClick_(std::move(args.onClick)), onFocus_(std::move(args.onFocus)) {
    Create(args.frame, WC_BUTTONW, args.text, (args.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP, 0);
    ::SetWindowSubclass(Handle(), &Button::Subclass, 1, reinterpret_cast<DWORD_PTR>(this));
}

Button::~Button() { ::RemoveWindowSubclass(Handle(), &Button::Subclass, 1); }

void Button::ShowAsDefault(bool isDefault) {
    ::SendMessageW(Handle(), BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

LRESULT CALLBACK Button::Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    const LRESULT result = ::DefSubclassProc(window, message, wParam, lParam);
    auto* button = reinterpret_cast<Button*>(data);
    if ((message == WM_SETFOCUS || message == WM_KILLFOCUS) && button->onFocus_) {
        button->onFocus_(message == WM_SETFOCUS, reinterpret_cast<HWND>(wParam));
    }
    return result;
}

void Button::OnCommand(WORD code) {
    if (code == BN_CLICKED && onClick_) onClick_();
}

GroupBox::GroupBox(GroupBoxArgs args) {
    // The panel paints its face under the frame, which draws only its line and title: so
    // the panel must not leave the frame's area out of its own painting.
    Create(args.frame, kPanelClass, L"", 0, 0);
    const ControlFrame line{.parent = Handle(),
                            .place = {0, 0, args.frame.place.width, args.frame.place.height},
                            .scale = args.frame.scale,
                            .font = args.frame.font};
    frameLine_.reset(CreateChildWindow(line, WC_BUTTONW, args.title, BS_GROUPBOX, 0));
}

GroupBox::~GroupBox() { frameLine_.reset(); }

void GroupBox::SetVisible(bool visible) {
    if (!visible) {
        ::ShowWindow(Handle(), SW_HIDE);
        return;
    }
    // Over the labels and column boxes it shares its place with.
    ::SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
}

void RegisterWindowClass(const wchar_t* className, WNDPROC procedure, UINT style) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = style;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = className;
    ::RegisterClassExW(&windowClass);
}

void RegisterControlClasses() { RegisterWindowClass(kPanelClass, &::DefWindowProcW); }

}  // namespace korvel::win32
