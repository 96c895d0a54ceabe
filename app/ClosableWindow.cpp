/*
 * Each public operation checks IsClosed first and calls its protected hook only while the window
 * is open; once closed it returns a default-constructed result or does nothing. The picture
 * operations also accept only 图片框1, so ShowPicture and ShownPicture never see another control,
 * whether the window is open or closed.
 */
#include "app/ClosableWindow.h"

namespace korvel {

// Once closed, a workflow that reads the roster gets empty columns rather than the text the boxes
// last held.
Text ClosableWindow::ReadText(Control control) const { return IsClosed() ? Text() : ControlText(control); }

std::vector<ShownLine> ClosableWindow::LinesWithUnusableCharacters(Control control) const {
    if (IsClosed()) return {};
    return ControlLinesWithUnusableCharacters(control);
}

void ClosableWindow::WriteText(Control control, const Text& text) {
    if (!IsClosed()) WriteControlText(control, text);
}

void ClosableWindow::SetVisible(Control control, bool visible) {
    if (!IsClosed()) ShowControl(control, visible);
}

bool ClosableWindow::IsVisible(Control control) const { return !IsClosed() && IsControlShown(control); }

void ClosableWindow::SetDisabled(Control control, bool disabled) {
    if (!IsClosed()) DisableControl(control, disabled);
}

void ClosableWindow::SetPicture(Control control, const Bytes& picture) {
    // A picture sent to any other control is dropped, even while the window is open.
    if (!IsClosed() && control == Control::图片框1) ShowPicture(picture);
}

Bytes ClosableWindow::ReadPicture(Control control) const {
    // Reading any control but 图片框1 gives empty Bytes, as a closed window does.
    if (IsClosed() || control != Control::图片框1) return Bytes();
    return ShownPicture();
}

void ClosableWindow::ShowMessage(const Text& text) {
    if (!IsClosed()) ShowMessageBox(text);
}

// When closed, no dialog opens and the value-initialized PathChoice comes back at once.
PathChoice ClosableWindow::ChooseFolder(const Text& prompt) { return IsClosed() ? PathChoice{} : AskForFolder(prompt); }

void ClosableWindow::ShowProgress(int32_t done, int32_t total) {
    if (!IsClosed()) ReportProgress(done, total);
}

void ClosableWindow::HideProgress() {
    if (!IsClosed()) FinishProgress();
}

PathChoice ClosableWindow::ChooseSheetFile(const Text& suggestedName) {
    return IsClosed() ? PathChoice{} : AskForSheetFile(suggestedName);
}

// Gives false without calling StartViewer once the window is closed.
bool ClosableWindow::OpenInViewer(const Text& path) { return !IsClosed() && StartViewer(path); }

void ClosableWindow::SetMenuDisabled(bool disabled) {
    if (!IsClosed()) DisableMenuCommands(disabled);
}

}  // namespace korvel
