#include "app/win32/Win32ExportProgress.h"

#include <commctrl.h>

#include <string>

#include "core/CodePage.h"
#include "core/FatalError.h"

namespace korvel::win32 {
namespace {

constexpr const wchar_t* kProgressClass = L"KorvelExportProgress";
constexpr int kClientWidth = 320;
constexpr int kClientHeight = 104;
constexpr int kStopId = 1;

UniqueWindow MakeChild(const wchar_t* className, DWORD style, ControlPlace place, HWND parent, const DpiScale& s,
                       HFONT font) {
    HWND child = ::CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE | style, s(place.left), s(place.top),
                                   s(place.width), s(place.height), parent, nullptr, ::GetModuleHandleW(nullptr),
                                   nullptr);
    if (!child) ReportFatalError(0, "无法创建窗口的控件"_gbk);
    ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return UniqueWindow(child);
}

// The frame's top-left corner that centres a frame of the given size over the owner.
POINT CentredOver(HWND owner, SIZE frame) {
    RECT ownerRect{};
    ::GetWindowRect(owner, &ownerRect);
    return POINT{ownerRect.left + (ownerRect.right - ownerRect.left - frame.cx) / 2,
                 ownerRect.top + (ownerRect.bottom - ownerRect.top - frame.cy) / 2};
}

}  // namespace

ExportProgress::ExportProgress(HWND owner, DpiScale scale, HFONT font) {
    constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
    RECT frame{0, 0, scale(kClientWidth), scale(kClientHeight)};
    ::AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
    const SIZE size{frame.right - frame.left, frame.bottom - frame.top};
    const POINT origin = CentredOver(owner, size);
    window_.reset(::CreateWindowExW(kExStyle, kProgressClass, L"输出图片", kStyle, origin.x, origin.y, size.cx, size.cy,
                                    owner, nullptr, ::GetModuleHandleW(nullptr), this));
    if (!window_) ReportFatalError(0, "无法创建进度窗口"_gbk);
    label_ = MakeChild(WC_STATICW, SS_LEFT | SS_NOPREFIX, {12, 12, 296, 20}, Handle(), scale, font);
    bar_ = MakeChild(PROGRESS_CLASSW, 0, {12, 36, 296, 18}, Handle(), scale, font);
    stop_.emplace(ButtonArgs{
        // No default button: Enter typed into a column box must not stop the export.
        .frame = {.parent = Handle(), .id = kStopId, .place = {228, 66, 80, 26}, .scale = scale, .font = font},
        .text = L"停止",
        .onClick = [this] { RequestStop(); },
    });
}

ExportProgress::~ExportProgress() { stop_.reset(); }

void ExportProgress::Report(int32_t done, int32_t total) {
    const std::wstring text = L"已输出" + std::to_wstring(done) + L"行，共" + std::to_wstring(total) + L"行";
    if (!stopRequested_) ::SetWindowTextW(label_.get(), text.c_str());
    ::SendMessageW(bar_.get(), PBM_SETRANGE32, 0, total);
    ::SendMessageW(bar_.get(), PBM_SETPOS, static_cast<WPARAM>(done), 0);
    if (!::IsWindowVisible(Handle())) ::ShowWindow(Handle(), SW_SHOWNOACTIVATE);
}

void ExportProgress::Finish() {
    ::ShowWindow(Handle(), SW_HIDE);
    stopRequested_ = false;
    ::EnableWindow(stop_->Handle(), TRUE);
}

void ExportProgress::RequestStop() {
    stopRequested_ = true;
    // Pressed once is enough; the export ends after the row under way.
    ::EnableWindow(stop_->Handle(), FALSE);
    ::SetWindowTextW(label_.get(), L"正在停止…");
}

LRESULT CALLBACK ExportProgress::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* progress = reinterpret_cast<ExportProgress*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!progress) return ::DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
        case WM_COMMAND:
            // Esc, through the dialog keys, comes as IDCANCEL; the button as itself.
            if (LOWORD(wParam) == IDCANCEL) {
                progress->RequestStop();
            } else if (ControlWindow* control = ControlWindow::Of(reinterpret_cast<HWND>(lParam))) {
                control->OnCommand(HIWORD(wParam));
            }
            return 0;
        case WM_CLOSE:
            // The indicator stays until the export has stopped.
            progress->RequestStop();
            return 0;
        default: return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

void ExportProgress::RegisterClass() { RegisterWindowClass(kProgressClass, &ExportProgress::Procedure); }

}  // namespace korvel::win32
