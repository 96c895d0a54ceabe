#include "app/win32/Win32MainWindow.h"

#include <commctrl.h>

#include <variant>

#include "app/ImportWorkflow.h"
#include "app/Roster.h"
#include "app/SpreadsheetBlock.h"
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

// Child window identifiers: the control's index after a base clear of the dialog's IDOK
// and IDCANCEL.
constexpr int kFirstControlId = 100;
int IdOf(Control control) { return kFirstControlId + static_cast<int>(ControlIndex(control)); }

UniqueIcon LoadProgramIcon(int systemMetricWidth, int systemMetricHeight) {
    return UniqueIcon(static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(KORVEL_PROGRAM_ICON),
                                                      IMAGE_ICON, ::GetSystemMetrics(systemMetricWidth),
                                                      ::GetSystemMetrics(systemMetricHeight), LR_DEFAULTCOLOR)));
}

// The only font of its own: 16 pixels high, normal weight, in the default GUI font's face.
// (The stock GUI font itself is already made for the system's DPI.)
// A font without a face would take whatever face the system maps first, which outside a
// Chinese system may have no Chinese glyphs; the GUI font's face has them, linked.
UniqueFont InstructionFont(HFONT guiFont, const DpiScale& scale) {
    LOGFONTW shape{};
    if (::GetObjectW(guiFont, sizeof shape, &shape) != sizeof shape) shape = LOGFONTW{};
    shape.lfHeight = -scale(kInstructionFontPixels);
    shape.lfWidth = 0;
    shape.lfWeight = FW_NORMAL;
    return UniqueFont(::CreateFontIndirectW(&shape));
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
    const int left = (::GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int top = (::GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    const std::wstring caption = Wide(kWindowCaption);
    frame_.reset(::CreateWindowExW(kFrameExStyle, kMainWindowClass, caption.c_str(), kFrameStyle, left, top, width,
                                   height, nullptr, nullptr, ::GetModuleHandleW(nullptr), this));
    if (!frame_) ReportFatalError(0, "无法创建窗口"_gbk);
    bigIcon_ = LoadProgramIcon(SM_CXICON, SM_CYICON);
    smallIcon_ = LoadProgramIcon(SM_CXSMICON, SM_CYSMICON);
    ::SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_.get()));
    ::SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_.get()));
}

// Created in the order Tab follows: the columns, then the two buttons.
void MainWindow::CreateControls() {
    const auto guiFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    instructionFont_ = InstructionFont(guiFont, scale_);
    const auto frameOf = [&](Control control, HWND parent = nullptr, HFONT font = nullptr) {
        const DesignedPlace place = DesignedPlaceOf(control);
        return ControlFrame{.parent = parent ? parent : Handle(),
                            .id = IdOf(control),
                            .place = {place.left, place.top, place.width, place.height},
                            .scale = scale_,
                            .font = font ? font : guiFont,
                            .visible = control != Control::编辑框4};
    };
    const auto title = [&](Control label, Column column) {
        return LabelArgs{.frame = frameOf(label), .text = Wide(ColumnTitle(column))};
    };
    serialTitle_.emplace(title(Control::标签1, Column::Serial));
    nameTitle_.emplace(title(Control::标签2, Column::Name));
    idTitle_.emplace(title(Control::标签3, Column::Id));
    const auto column = [&](Column column, std::u16string_view text) {
        return EditBoxArgs{.frame = frameOf(ColumnBoxOf(column)),
                           .text = WideWithCrLf(text),
                           .onTextChanged = [this, column] { CountRows(column); },
                           .onPaste = [this, column](std::wstring_view pasted) { return PasteSpreadsheetBlock(column, pasted); },
                           .onUndo = [this, column] { FollowUndo(column); }};
    };
    serials_.emplace(column(Column::Serial, kSerialsAtStart));
    names_.emplace(column(Column::Name, kNamesAtStart));
    ids_.emplace(column(Column::Id, kIdsAtStart));
    payload_.emplace(EditBoxArgs{.frame = frameOf(Control::编辑框4), .wrapLines = false});
    instruction_.emplace(LabelArgs{.frame = frameOf(Control::标签4, nullptr, instructionFont_.get()),
                                   .text = Wide(kInstruction),
                                   .layout = LabelLayout::kWrappedTopLeft,
                                   .colour = RGB(255, 0, 0)});
    generateImport_.emplace(ButtonArgs{.frame = frameOf(Control::按钮1),
                                       .text = Wide(kGenerateImportCaption),
                                       .isDefault = true,
                                       .onClick = [this] {
                                           server_ ? GenerateImportQr(*this, *server_) : GenerateImportQr(*this);
                                       },
                                       .onFocus = [this](bool gained, HWND other) {
                                           FollowFocusWithDefault(Control::按钮1, gained, other);
                                       }});
    generatePersonal_.emplace(ButtonArgs{.frame = frameOf(Control::按钮2),
                                         .text = Wide(kGeneratePersonalCaption),
                                         .onClick = [this] { GeneratePersonalQrs(*this); },
                                         .onFocus = [this](bool gained, HWND other) {
                                             FollowFocusWithDefault(Control::按钮2, gained, other);
                                         }});
    ControlFrame previewFrame = frameOf(Control::分组框1);
    previewFrame.visible = false;
    preview_.emplace(GroupBoxArgs{.frame = previewFrame, .title = Wide(kPreviewTitle)});
    picture_.emplace(PictureBoxArgs{.frame = frameOf(Control::图片框1, preview_->Handle()),
                                    .onDoubleClick = [this] { ClosePreview(*this); }});
}

void MainWindow::Show() {
    ::ShowWindow(Handle(), SW_SHOWNORMAL);
    ::UpdateWindow(Handle());
    ::SetFocus(serials_->Handle());
}

HWND MainWindow::ControlHandle(Control control) const {
    switch (control) {
        case Control::标签1: return serialTitle_->Handle();
        case Control::标签2: return nameTitle_->Handle();
        case Control::标签3: return idTitle_->Handle();
        case Control::编辑框1: return serials_->Handle();
        case Control::编辑框2: return names_->Handle();
        case Control::编辑框3: return ids_->Handle();
        case Control::编辑框4: return payload_->Handle();
        case Control::标签4: return instruction_->Handle();
        case Control::按钮1: return generateImport_->Handle();
        case Control::按钮2: return generatePersonal_->Handle();
        case Control::分组框1: return preview_->Handle();
        case Control::图片框1: return picture_->Handle();
    }
    return nullptr;
}

void MainWindow::CountRows(Column column) { UpdateRowCounter(*this, column); }

// A block of three columns pasted into any column box fills all three, each replaced
// whole as the user would paste it column by column; each column's rows are counted as
// after the user's own edit. The box pasted into keeps the paste as the step its undo
// takes back. A block that cannot fill them is refused with a message. False for any
// other paste, which the box takes as usual.
bool MainWindow::PasteSpreadsheetBlock(Column into, std::wstring_view text) {
    const PastedBlock block = ReadPastedBlock(Utf16(text));
    if (std::holds_alternative<NotABlock>(block)) return false;
    if (const auto* refused = std::get_if<RefusedBlock>(&block)) {
        ShowMessage(refused->message);
        return true;
    }
    const ColumnTexts before = ColumnTextsNow();
    const BlockColumns& columns = std::get<BlockColumns>(block);
    for (Column column : kColumns) {
        const std::wstring columnText = WideWithCrLf(columns[static_cast<std::size_t>(column)]);
        EditBox* box = EditBoxOf(ColumnBoxOf(column));
        column == into ? box->ReplaceAsOneStep(columnText) : box->SetText(columnText);
        CountRows(column);
    }
    pastedBlockUndo_.Pasted(into, before, ColumnTextsNow());
    return true;
}

void MainWindow::FollowUndo(Column column) {
    const ColumnTexts now = ColumnTextsNow();
    const std::optional<ColumnTexts> follow = pastedBlockUndo_.Follow(column, now);
    if (!follow) return;
    for (Column other : kColumns) {
        const auto c = static_cast<std::size_t>(other);
        if ((*follow)[c] == now[c]) continue;
        EditBoxOf(ColumnBoxOf(other))->SetText(Wide((*follow)[c]));
        CountRows(other);
    }
}

ColumnTexts MainWindow::ColumnTextsNow() const {
    ColumnTexts texts;
    for (Column column : kColumns) {
        texts[static_cast<std::size_t>(column)] = std::u16string(Utf16(WindowText(ControlHandle(ColumnBoxOf(column)))));
    }
    return texts;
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
    generateImport_->ShowAsDefault(button == Control::按钮1);
    generatePersonal_->ShowAsDefault(button == Control::按钮2);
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
        case DM_GETDEFID: return MAKELRESULT(IdOf(defaultButton_), DC_HASDEFID);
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
