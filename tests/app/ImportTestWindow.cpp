/*
 * Helpers for the offscreen import window. MessageRecorder polls for modal windows so the workflow
 * never blocks on one. The window accessors read state through MainWindow, and PictureContent
 * decodes the preview's picture by way of a file.
 */
#include "tests/app/ImportTestWindow.h"

#include <fstream>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include "core/CodePage.h"
#include "tests/support/QrDecoders.h"

namespace korvel::test {

MessageRecorder::MessageRecorder() {
    // The timer fires inside the box's own event loop, so every box is answered.
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        auto* box = qobject_cast<QMessageBox*>(modal);
        // Any other modal window is closed without being recorded.
        if (!box) return modal->close(), void();
        texts_.append(box->text());
        box->button(QMessageBox::Ok)->click();
    });
    // Every 10 ms.
    timer_.start(10);
}

void ImportTestWindow::SetUp() {
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
}

void ImportTestWindow::SetRoster(const char* serials, const char* names, const char* ids) {
    // Straight into the boxes as UTF-16, as a paste puts it: no code page on the way.
    const auto paste = [this](Control box, const char* utf8) {
        qobject_cast<QPlainTextEdit*>(window_.ControlWidget(box))->setPlainText(QString::fromUtf8(utf8));
    };
    paste(Control::编辑框1, serials);
    paste(Control::编辑框2, names);
    paste(Control::编辑框3, ids);
}

bool ImportTestWindow::PreviewShown() const { return window_.ControlWidget(Control::分组框1)->isVisible(); }

bool ImportTestWindow::ExportButtonEnabled() const { return window_.ControlWidget(Control::按钮2)->isEnabled(); }

std::string ImportTestWindow::PictureContent() const {
    // The decoder reads from a file, so the picture goes into a temporary folder that is removed
    // when the method returns.
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("preview.bmp")).toStdString();
    const Bytes picture = window_.ReadPicture(Control::图片框1);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(picture.data()), picture.size());
    const testing_support::DecodeResult result = testing_support::DecodeQrBmp(testing_support::QrDecoder::kZXing, path);
    // An undecodable picture gives its error text between angle brackets, so the comparison fails
    // and shows the reason.
    return result.decoded ? result.bytes : "<" + result.error + ">";
}

std::string Gbk(const char* utf8) { return Utf8ToGbk(utf8).str(); }

}  // namespace korvel::test
