// The window operations of MainWindow on its Qt widgets: the workflows' only way to the
// controls. ClosableWindow calls them only while the window is open.
#include <QLabel>
#include <QPlainTextEdit>
#include <QWidget>

#include "app/qt/CaptionFont.h"
#include "app/qt/ExportProgress.h"
#include "app/qt/FolderBrowser.h"
#include "app/qt/MainWindow.h"
#include "app/qt/MessageBoxes.h"
#include "app/qt/PictureBox.h"
#include "app/qt/QtText.h"

namespace korvel {

Text MainWindow::ControlText(Control control) const {
    if (const QPlainTextEdit* box = controls_.EditBox(control)) return ToGbkWithCrLf(box->toPlainText());
    if (const QLabel* label = controls_.Label(control)) return ToGbkWithCrLf(label->text());
    return Text();
}

std::vector<ShownLine> MainWindow::ControlLinesWithUnusableCharacters(Control control) const {
    if (const QPlainTextEdit* box = controls_.EditBox(control)) return korvel::LinesWithUnusableCharacters(box->toPlainText());
    return {};
}

void MainWindow::WriteControlText(Control control, const Text& text) {
    if (QPlainTextEdit* box = controls_.EditBox(control)) {
        box->setPlainText(ToQString(text));
        return;
    }
    if (QLabel* label = controls_.Label(control)) {
        label->setText(ToQStringWithNewlines(text));
        FitCaptionToLabel(*label);
        // The new caption shows at once, even while a long workflow keeps the loop busy.
        label->repaint();
    }
}

void MainWindow::ShowControl(Control control, bool visible) {
    controls_.Widget(control)->setVisible(visible);
}

bool MainWindow::IsControlShown(Control control) const {
    return !controls_.Widget(control)->isHidden();
}

void MainWindow::DisableControl(Control control, bool disabled) {
    QWidget* widget = controls_.Widget(control);
    // The toolkit hands the focus of a disabled control on to the next one, which may be
    // a column the user did not choose: the window itself keeps it instead, and gives it
    // back when the control is usable again, unless the user has put it elsewhere
    // meanwhile. On the window, Tab still moves it on and Esc still closes.
    if (disabled && focusWidget() == widget) {
        focusParkedFrom_ = widget;
        setFocus(Qt::OtherFocusReason);
    }
    widget->setDisabled(disabled);
    if (!disabled && focusParkedFrom_ == widget) {
        focusParkedFrom_ = nullptr;
        if (focusWidget() == this || !focusWidget()) widget->setFocus(Qt::OtherFocusReason);
    }
}

void MainWindow::ShowPicture(const Bytes& picture) { controls_.Picture()->SetPicture(picture); }

Bytes MainWindow::ShownPicture() const { return controls_.Picture()->Picture(); }

void MainWindow::ShowMessageBox(const Text& text) { ShowInformationBox(text); }

PathChoice MainWindow::AskForFolder(const Text& prompt) {
    return PathChoiceOf(folderChooser_ ? folderChooser_(prompt) : BrowseForFolder(prompt));
}

void MainWindow::ReportProgress(int32_t done, int32_t total) {
    if (!progress_) progress_ = new ExportProgress(this);
    progress_->Report(done, total);
}

void MainWindow::FinishProgress() {
    if (progress_) progress_->Finish();
}

bool MainWindow::StopRequested() const { return progress_ && progress_->StopRequested(); }

}  // namespace korvel
