#include "app/win32/Win32MainWindow.h"

#include <commctrl.h>

#include "app/ImportWorkflow.h"
#include "app/Roster.h"
#include "app/WindowDesign.h"
#include "app/Workflows.h"
#include "app/win32/Win32Resources.h"
#include "app/win32/Win32Text.h"
#include "core/CodePage.h"
#include "core/FatalError.h"
#include "qr/TemporaryImagePath.h"

namespace korvel::win32 {
namespace {

constexpr const wchar_t* kMainWindowClass = L"KorvelQrMainWindow";
// A fixed frame: caption, system menu and minimise box; no sizing border, no maximise box.
constexpr DWORD kFrameStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kFrameExStyle = WS_EX_CONTROLPARENT;

UniqueIcon LoadProgramIcon(int systemMetricWidth, int systemMetricHeight) {
    return UniqueIcon(static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(KORVEL_PROGRAM_ICON),
                                                      IMAGE_ICON, ::GetSystemMetrics(systemMetricWidth),
                                                      ::GetSystemMetrics(systemMetricHeight), LR_DEFAULTCOLOR)));
}

}  // namespace

MainWindow::MainWindow(std::function<void()> onClosed)
    : onClosed_(std::move(onClosed)), scale_(DpiScale::OfSystem()) {
    CreateFrame();
    AttachMenu();
    CreateControls();
}

MainWindow::~MainWindow() {
    // The controls are destroyed first and notify the window as they go: those messages
    // find no object any more and take the system's default handling.
    if (frame_) ::SetWindowLongPtrW(Handle(), GWLP_USERDATA, 0);
}

void MainWindow::CreateFrame() {
    // The outer size is the design's, scaled; centred on the primary screen.
    const int width = scale_(kDesignOuterSize.cx);
    const int height = scale_(kDesignOuterSize.cy);
    const POINT origin = CentredOnScreen(width, height);
    const std::wstring caption = Wide(kWindowCaption);
    frame_.reset(::CreateWindowExW(kFrameExStyle, kMainWindowClass, caption.c_str(), kFrameStyle, origin.x, origin.y, width,
                                   height, nullptr, nullptr, ::GetModuleHandleW(nullptr), this));
    if (!frame_) ReportFatalError(0, "无法创建窗口"_gbk);
    bigIcon_ = LoadProgramIcon(SM_CXICON, SM_CYICON);
    smallIcon_ = LoadProgramIcon(SM_CXSMICON, SM_CYSMICON);
    ::SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_.get()));
    ::SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_.get()));
}

void MainWindow::CreateControls() { controls_.emplace(Handle(), scale_, Events()); }

ControlEvents MainWindow::Events() {
    return ControlEvents{
        .onColumnEdited = [this](Column column) { CountRows(column); },
        .onColumnPaste = [this](Column column, std::wstring_view pasted) { return spreadsheetPaste_.Offer(column, Utf16(pasted)); },
        .onColumnUndo = [this](Column column) { spreadsheetPaste_.FollowUndo(column); },
        .onGenerateImport = [this] { server_ ? GenerateImportQr(*this, *server_) : GenerateImportQr(*this); },
        .onGeneratePersonal = [this] { GeneratePersonalQrs(*this); },
        .onButtonFocus = [this](Control button, bool gained, HWND other) { FollowFocusWithDefault(button, gained, other); },
        .onPreviewDoubleClick = [this] { ClosePreview(*this); },
    };
}

void MainWindow::Show() {
    ::ShowWindow(Handle(), SW_SHOWNORMAL);
    ::UpdateWindow(Handle());
    ::SetFocus(ControlHandle(Control::编辑框1));
}

HWND MainWindow::ControlHandle(Control control) const { return controls_->Handle(control); }

void MainWindow::CountRows(Column column) { UpdateRowCounter(*this, column); }

ColumnTexts MainWindow::ColumnTextsNow() const {
    ColumnTexts texts;
    for (Column column : kColumns) {
        texts[ColumnIndex(column)] = std::u16string(Utf16(WindowText(controls_->BoxOf(column).Handle())));
    }
    return texts;
}

void MainWindow::PasteColumnAsOneStep(Column column, std::u16string_view rows) {
    controls_->BoxOf(column).ReplaceAsOneStep(WideWithCrLf(rows));
    CountRows(column);
}

void MainWindow::WriteColumn(Column column, std::u16string_view rows) {
    controls_->BoxOf(column).SetText(WideWithCrLf(rows));
    CountRows(column);
}

void MainWindow::RestoreColumn(Column column, std::u16string_view text) {
    controls_->BoxOf(column).SetText(Wide(text));
    CountRows(column);
}

void MainWindow::Close() {
    if (IsClosed()) return;
    MarkClosed();
    // The export that owns the indicator returns without touching the window again.
    if (progress_) ::ShowWindow(progress_->Handle(), SW_HIDE);
    ::ShowWindow(Handle(), SW_HIDE);
    if (onClosed_) onClosed_();
}

// As in a dialog: the button with the focus is the default one, which Enter presses;
// when the focus leaves the buttons, 按钮1 is the default again.
void MainWindow::FollowFocusWithDefault(Control button, bool gained, HWND other) {
    if (gained) {
        MakeDefault(button);
    } else if (other != ControlHandle(Control::按钮1) && other != ControlHandle(Control::按钮2)) {
        MakeDefault(Control::按钮1);
    }
}

void MainWindow::MakeDefault(Control button) {
    defaultButton_ = button;
    controls_->ButtonOf(Control::按钮1)->ShowAsDefault(button == Control::按钮1);
    controls_->ButtonOf(Control::按钮2)->ShowAsDefault(button == Control::按钮2);
}

// Once this message returns, the system may end the process at any moment without its
// exit handlers, which would leave the picture folders in %TEMP%: they go now. The window
// closes too, so a workflow nested in the pump returns if the process lives on a while.
void MainWindow::EndWithTheSession() {
    Close();
    RemoveTemporaryImageFolder();
}

void MainWindow::MoveFocus(bool backwards) {
    HWND focus = ::GetFocus();
    if (focus && !::IsChild(Handle(), focus)) focus = nullptr;
    if (HWND next = ::GetNextDlgTabItem(Handle(), focus, backwards ? TRUE : FALSE)) ::SetFocus(next);
}

bool MainWindow::PreTranslate(MSG& message) {
    if (IsClosed() || !message.hwnd) return false;
    if (progress_ && (message.hwnd == progress_->Handle() || ::IsChild(progress_->Handle(), message.hwnd))) {
        return ::IsDialogMessageW(progress_->Handle(), &message) != FALSE;
    }
    if (message.hwnd != Handle() && !::IsChild(Handle(), message.hwnd)) return false;
    if (menu_.TranslateAccelerator(Handle(), message)) return true;
    if (message.message == WM_KEYDOWN) {
        const bool control = ::GetKeyState(VK_CONTROL) < 0;
        const bool alt = ::GetKeyState(VK_MENU) < 0;
        // Esc anywhere in the window closes it.
        if (message.wParam == VK_ESCAPE && !control && !alt) {
            Close();
            return true;
        }
        // Tab leaves a column box too, which would otherwise take it as a character.
        if (message.wParam == VK_TAB && !control && !alt) {
            MoveFocus(::GetKeyState(VK_SHIFT) < 0);
            return true;
        }
    }
    // Enter for the default button, Space and the arrows for the buttons.
    return ::IsDialogMessageW(Handle(), &message) != FALSE;
}

LRESULT CALLBACK MainWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<MainWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    // Before WM_NCCREATE, and once the object is gone, the system's own handling.
    if (!self || !self->frame_) return ::DefWindowProcW(window, message, wParam, lParam);
    return self->HandleMessage(message, wParam, lParam);
}

// Each message that concerns a control goes to that control; the window keeps only what
// is its own.
LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: {
            if (const auto command = MainMenu::CommandOf(LOWORD(wParam)); command && !lParam) {
                RunMenuCommand(*command);
                return 0;
            }
            // The default button pressed by Enter comes without its window.
            HWND from = lParam ? reinterpret_cast<HWND>(lParam) : ::GetDlgItem(Handle(), LOWORD(wParam));
            if (ControlWindow* control = ControlWindow::Of(from)) control->OnCommand(lParam ? HIWORD(wParam) : BN_CLICKED);
            return 0;
        }
        case WM_CTLCOLORSTATIC:
            if (ControlWindow* control = ControlWindow::Of(reinterpret_cast<HWND>(lParam))) {
                if (HBRUSH brush = control->OnColour(reinterpret_cast<HDC>(wParam))) return reinterpret_cast<LRESULT>(brush);
            }
            break;
        case DM_GETDEFID: return MAKELRESULT(ControlSet::IdOf(defaultButton_), DC_HASDEFID);
        case WM_ACTIVATE:
            // A plain window forgets its focus when it is deactivated; a dialog would not.
            // The window itself may hold it while the buttons wait (SetDisabled).
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = ::GetFocus();
                if (focus && (focus == Handle() || ::IsChild(Handle(), focus))) lastFocus_ = focus;
            } else if (lastFocus_ && ::IsWindow(lastFocus_)) {
                ::SetFocus(lastFocus_);
                return 0;
            }
            break;
        case WM_CLOSE:
            Close();
            return 0;
        // Log-off, shut-down or a restart for an update. The program agrees, as Windows asks
        // of a program with nothing unsaved, also while an export runs: the rows written
        // stay, and the export can be run again.
        case WM_QUERYENDSESSION: return TRUE;
        case WM_ENDSESSION:
            if (wParam) EndWithTheSession();
            return 0;
        default: break;
    }
    return ::DefWindowProcW(Handle(), message, wParam, lParam);
}

void MainWindow::RegisterClasses() {
    // The progress bar's class, and the visual styles the manifest asks for.
    INITCOMMONCONTROLSEX classes{.dwSize = sizeof(INITCOMMONCONTROLSEX), .dwICC = ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
    ::InitCommonControlsEx(&classes);
    RegisterControlClasses();
    PictureBox::RegisterClass();
    ExportProgress::RegisterClass();
    RegisterWindowClass(kMainWindowClass, &MainWindow::Procedure);
}

}  // namespace korvel::win32
