/*
 * Builds the export's progress box as a modeless popup of its own class, centred over the owner,
 * then creates a label, a bar and a stop button inside it. The ProgressBoxControls overrides only
 * forward to these children, so ExportProgressBox decides what they show. The window procedure
 * finds the object through the pointer passed at creation and routes the stop button, Esc and the
 * close box to box_.RequestStop. RegisterClass must run before the first box is made.
 */
#include "app/win32/Win32ExportProgress.h"

#include <commctrl.h>

#include <string>

#include "app/win32/Win32Text.h"
#include "core/CodePage.h"
#include "core/FatalError.h"

namespace korvel::win32 {
namespace {

constexpr const wchar_t* kProgressClass = L"KorvelExportProgress";
constexpr int kStopId = 1;

ControlFrame FrameOf(DesignedPlace place, HWND parent, DpiScale scale, HFONT font, int id = 0) {
    return ControlFrame{.parent = parent, .id = id, .place = place, .scale = scale, .font = font};
}

// The frame's top-left corner that centres a frame of the given size over the owner.
POINT CentredOver(HWND owner, SIZE frame) {
    RECT ownerRect{};
    ::GetWindowRect(owner, &ownerRect);
    // Halves the spare room on each axis: an owner spanning 100..900 and a frame 400 wide gives a
    // left edge of 100 + (800 - 400) / 2 = 300. A frame larger than its owner gets a negative
    // offset and overhangs it.
    return POINT{ownerRect.left + (ownerRect.right - ownerRect.left - frame.cx) / 2,
                 ownerRect.top + (ownerRect.bottom - ownerRect.top - frame.cy) / 2};
}

}  // namespace

ExportProgress::ExportProgress(HWND owner, DpiScale scale, HFONT font) {
    constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
    // AdjustWindowRectEx grows the scaled client size to the outer size for this style, so the
    // client area matches the design: a design width of 300 becomes 450 pixels at 144 DPI.
    RECT frame{0, 0, scale(kProgressClientWidth), scale(kProgressClientHeight)};
    ::AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
    const SIZE size{frame.right - frame.left, frame.bottom - frame.top};
    const POINT origin = CentredOver(owner, size);
    // The window exists before the controls, whose frames name Handle() as their parent.
    window_.reset(::CreateWindowExW(kExStyle, kProgressClass, Wide(kProgressTitle).c_str(), kStyle, origin.x, origin.y,
                                    size.cx, size.cy, owner, nullptr, ::GetModuleHandleW(nullptr), this));
    if (!window_) ReportFatalError(0, "无法创建进度窗口"_gbk);
    label_.emplace(LabelArgs{.frame = FrameOf(kProgressLabelPlace, Handle(), scale, font),
                             .layout = LabelLayout::kWrappedTopLeft});
    bar_.emplace(ProgressBarArgs{.frame = FrameOf(kProgressBarPlace, Handle(), scale, font)});
    stop_.emplace(ButtonArgs{
        // No default button: Enter typed into a column box must not stop the export.
        .frame = FrameOf(kProgressStopPlace, Handle(), scale, font, kStopId),
        .text = Wide(kProgressStopCaption),
        .onClick = [this] { box_.RequestStop(); },
    });
}

void ExportProgress::SetLabel(std::u16string_view text) { label_->SetText(Wide(text)); }

void ExportProgress::SetBar(int32_t done, int32_t total) { bar_->SetPosition(done, total); }

void ExportProgress::EnableStop(bool enabled) { ::EnableWindow(stop_->Handle(), enabled ? TRUE : FALSE); }

// SW_SHOWNOACTIVATE leaves the main window active while the box appears.
void ExportProgress::ShowBox(bool shown) { ::ShowWindow(Handle(), shown ? SW_SHOWNOACTIVATE : SW_HIDE); }

bool ExportProgress::IsBoxShown() const { return ::IsWindowVisible(Handle()) != FALSE; }

LRESULT CALLBACK ExportProgress::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // `this` travels in lpCreateParams and is stored at WM_NCCREATE, one of a window's first
    // messages. Any message before it finds null and goes to DefWindowProcW.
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
                progress->box_.RequestStop();
            } else if (ControlWindow* control = ControlWindow::Of(reinterpret_cast<HWND>(lParam))) {
                control->OnCommand(HIWORD(wParam));
            }
            return 0;
        case WM_CLOSE:
            // The indicator stays until the export has stopped.
            progress->box_.RequestStop();
            // Returning without DefWindowProcW keeps the window from being destroyed.
            return 0;
        default: return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

void ExportProgress::RegisterClass() { RegisterWindowClass(kProgressClass, &ExportProgress::Procedure); }

}  // namespace korvel::win32
