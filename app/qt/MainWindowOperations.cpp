// The window operations of MainWindow: the workflows' only way to the controls. After the
// window was closed they leave every control alone, so an interrupted workflow that runs
// on to its end changes nothing and waits for no user.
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

Text MainWindow::ReadText(Control control) const {
    if (closed_) return Text();
    if (const QPlainTextEdit* box = controls_.EditBox(control)) return ToGbkWithCrLf(box->toPlainText());
    if (const QLabel* label = controls_.Label(control)) return ToGbkWithCrLf(label->text());
    return Text();
}

std::vector<ShownLine> MainWindow::LinesWithUnusableCharacters(Control control) const {
    if (closed_) return {};
    if (const QPlainTextEdit* box = controls_.EditBox(control)) return korvel::LinesWithUnusableCharacters(box->toPlainText());
    return {};
}

void MainWindow::WriteText(Control control, const Text& text) {
    if (closed_) return;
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

void MainWindow::SetVisible(Control control, bool visible) {
    if (closed_) return;
    controls_.Widget(control)->setVisible(visible);
}

bool MainWindow::IsVisible(Control control) const {
    if (closed_) return false;
    return !controls_.Widget(control)->isHidden();
}

void MainWindow::SetDisabled(Control control, bool disabled) {
    if (closed_) return;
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

void MainWindow::SetPicture(Control control, const Bytes& picture) {
    if (closed_ || control != Control::图片框1) return;
    controls_.Picture()->SetPicture(picture);
}

Bytes MainWindow::ReadPicture(Control control) const {
    if (closed_ || control != Control::图片框1) return Bytes();
    return controls_.Picture()->Picture();
}

void MainWindow::ShowMessage(const Text& text) {
    if (closed_) return;
    ShowInformationBox(text);
}

PathChoice MainWindow::ChooseFolder(const Text& prompt) {
    if (closed_) return {};
    return PathChoiceOf(folderChooser_ ? folderChooser_(prompt) : BrowseForFolder(prompt));
}

void MainWindow::ShowProgress(int32_t done, int32_t total) {
    if (closed_) return;
    if (!progress_) progress_ = new ExportProgress(this);
    progress_->Report(done, total);
}

void MainWindow::HideProgress() {
    if (closed_ || !progress_) return;
    progress_->Finish();
}

bool MainWindow::StopRequested() const { return progress_ && progress_->StopRequested(); }

}  // namespace korvel
