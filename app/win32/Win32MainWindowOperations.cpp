// The window operations of the Win32 MainWindow on its classic controls: the workflows'
// only way to the controls. ClosableWindow calls them only while the window is open.
#include "app/WindowDesign.h"
#include "app/win32/Win32FolderPicker.h"
#include "app/win32/Win32MainWindow.h"
#include "app/win32/Win32Text.h"

namespace korvel::win32 {

Text MainWindow::ControlText(Control control) const {
    if (!controls_->EditBoxOf(control) && !controls_->LabelOf(control)) return Text();
    return GbkOf(WindowText(ControlHandle(control)));
}

std::vector<ShownLine> MainWindow::ControlLinesWithUnusableCharacters(Control control) const {
    if (!controls_->EditBoxOf(control)) return {};
    return UnusableLinesOf(WindowText(ControlHandle(control)));
}

void MainWindow::WriteControlText(Control control, const Text& text) {
    if (EditBox* box = controls_->EditBoxOf(control)) box->SetText(WideWithCrLf(text));
    if (Label* label = controls_->LabelOf(control)) label->SetText(WideWithCrLf(text));
}

void MainWindow::ShowControl(Control control, bool visible) {
    if (control == Control::分组框1) {
        controls_->Preview().SetVisible(visible);
        return;
    }
    ::ShowWindow(ControlHandle(control), visible ? SW_SHOWNA : SW_HIDE);
}

bool MainWindow::IsControlShown(Control control) const {
    // The control's own state, whether or not the window is on the screen.
    return (::GetWindowLongPtrW(ControlHandle(control), GWL_STYLE) & WS_VISIBLE) != 0;
}

void MainWindow::DisableControl(Control control, bool disabled) {
    HWND window = ControlHandle(control);
    // A control that loses the focus by being disabled leaves it on the window itself,
    // never in a column the user did not choose, and takes it back when it is usable
    // again, unless the user has put it elsewhere meanwhile. On the window, Tab still
    // moves it on and Esc still closes.
    if (disabled && ::GetFocus() == window) {
        focusParkedFrom_ = window;
        ::SetFocus(Handle());
    }
    ::EnableWindow(window, disabled ? FALSE : TRUE);
    if (!disabled && focusParkedFrom_ == window) {
        focusParkedFrom_ = nullptr;
        if (::GetFocus() == Handle()) ::SetFocus(window);
    }
}

void MainWindow::ShowPicture(const Bytes& picture) { controls_->Picture().SetPicture(picture); }

Bytes MainWindow::ShownPicture() const { return controls_->Picture().Picture(); }

void MainWindow::ShowMessageBox(const Text& text) {
    const std::wstring message = WideOf(text);
    // No owner and modal to the whole program: every window of this thread, the progress
    // indicator included, takes no input until the box is dismissed.
    // Without an owner the system need not give the activation back when it closes.
    // Brought to the front: an export may end while the teacher works in another program,
    // and a box behind it would leave the window disabled with nothing to answer in sight.
    const HWND active = ::GetActiveWindow();
    const std::wstring caption = Wide(kMessageCaption);
    constexpr UINT kFlags = MB_OK | MB_TASKMODAL | MB_SETFOREGROUND;
    if (messageBox_) {
        messageBox_(nullptr, message.c_str(), caption.c_str(), kFlags);
    } else {
        ::MessageBoxW(nullptr, message.c_str(), caption.c_str(), kFlags);
    }
    if (active && ::IsWindow(active)) ::SetActiveWindow(active);
}

PathChoice MainWindow::AskForFolder(const Text& prompt) {
    return PathChoiceOf(folderChooser_ ? folderChooser_(prompt) : PickFolder(Handle(), prompt));
}

void MainWindow::ReportProgress(int32_t done, int32_t total) {
    if (!progress_) progress_.emplace(Handle(), scale_, static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
    progress_->Report(done, total);
}

void MainWindow::FinishProgress() {
    if (progress_) progress_->Finish();
}

bool MainWindow::StopRequested() const { return progress_ && progress_->StopRequested(); }

}  // namespace korvel::win32
