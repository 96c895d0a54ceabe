/*
 * Test fixture for the personal export. RecordingWindow wraps the real MainWindow: it logs one
 * UTF-8 line per operation, then forwards the call, and counts the operations made after the
 * window reports closed. MessageAnswerer polls for an open modal message box, records what the box
 * shows, and clicks OK. SetUp builds root/parent/chosen inside a temporary folder and points the
 * folder browser at chosen. The free helpers filter the log, read files and build the expected
 * code pictures.
 */
#include "tests/app/PersonalExportFixture.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include "core/CodePage.h"
#include "core/TextOperations.h"
#include "qr/MakeQrImage.h"

namespace korvel::test {
namespace {

// Converts the control's UTF-16 name to UTF-8, so log lines read like "disable 按钮2".
std::string NameOf(Control control) {
    return QString::fromStdU16String(std::u16string(ControlName(control))).toStdString();
}

}  // namespace

std::vector<std::string> RecordingWindow::Steps() const { return WithoutProgress(log_); }

void RecordingWindow::Note(std::string line) const {
    // IsClosed is forwarded without Note, so checking it never adds to this count.
    if (window_.IsClosed()) ++touchedAfterClose_;
    log_.push_back(std::move(line));
}

Text RecordingWindow::ReadText(Control control) const {
    Note("read " + NameOf(control));
    return window_.ReadText(control);
}

void RecordingWindow::WriteText(Control control, const Text& text) {
    Note("write " + NameOf(control));
    window_.WriteText(control, text);
}

void RecordingWindow::SetVisible(Control control, bool visible) {
    Note((visible ? "show " : "hide ") + NameOf(control));
    window_.SetVisible(control, visible);
}

void RecordingWindow::SetDisabled(Control control, bool disabled) {
    Note((disabled ? "disable " : "enable ") + NameOf(control));
    window_.SetDisabled(control, disabled);
}

void RecordingWindow::SetPicture(Control control, const Bytes& picture) {
    Note("picture");
    window_.SetPicture(control, picture);
}

Bytes RecordingWindow::ReadPicture(Control control) const {
    Note("read picture");
    return window_.ReadPicture(control);
}

void RecordingWindow::ShowMessage(const Text& text) {
    // The log gets a UTF-8 copy, while messages_ keeps the GBK text for exact comparison.
    Note("message " + GbkToUtf8(text));
    messages_.push_back(text);
    window_.ShowMessage(text);
}

PathChoice RecordingWindow::ChooseFolder(const Text& prompt) {
    Note("browser");
    return window_.ChooseFolder(prompt);
}

void RecordingWindow::ShowProgress(int32_t done, int32_t total) {
    Note("progress " + std::to_string(done) + "/" + std::to_string(total));
    window_.ShowProgress(done, total);
}

void RecordingWindow::HideProgress() {
    Note("hide progress");
    window_.HideProgress();
}

bool RecordingWindow::StopRequested() const {
    Note("stop?");
    return window_.StopRequested();
}

MessageAnswerer::MessageAnswerer(const MainWindow& window) {
    // The lambda holds window by reference, so the window must outlive this answerer.
    QObject::connect(&timer_, &QTimer::timeout, [this, &window] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        MessageSeen seen;
        seen.caption = box->windowTitle();
        seen.text = box->text();
        // Mnemonic ampersands are removed, so "&OK" compares as "OK".
        for (const QAbstractButton* button : box->buttons()) seen.buttons.append(button->text().remove(u'&'));
        seen.iconless = box->icon() == QMessageBox::NoIcon;
        // Read before the click, so it gives the button's state while the box is still open.
        seen.exportButtonEnabled = ExportButtonEnabled(window);
        seen_.push_back(seen);
        // Clicking OK closes the box, which lets the export's blocking message call return.
        box->button(QMessageBox::Ok)->click();
    });
    // Polls every 5 ms, so a box that opens waits at most about one tick to be answered.
    timer_.start(5);
}

void PersonalExportTest::SetUp() {
    WindowTest::SetUp();
    // Ends the test before any path is built from a temporary folder that could not be made.
    ASSERT_TRUE(temp_.isValid());
    root_ = std::filesystem::path(temp_.path().toStdString());
    parent_ = root_ / "parent";
    chosen_ = parent_ / "chosen";
    std::filesystem::create_directories(chosen_);
    // Each test starts with the browser answering chosen, and AnswerBrowserWith can change that
    // later.
    AnswerBrowserWith(chosen_);
}

void WriteRoster(MainWindow& window, const std::string& serials, const std::string& names, const std::string& ids) {
    window.WriteText(Control::编辑框1, Utf8ToGbk(serials));
    window.WriteText(Control::编辑框2, Utf8ToGbk(names));
    window.WriteText(Control::编辑框3, Utf8ToGbk(ids));
}

void PersonalExportTest::SetRoster(const std::string& serials, const std::string& names, const std::string& ids) {
    WriteRoster(window_, serials, names, ids);
}

void PersonalExportTest::RenewChosenFolder() {
    // Removing and remaking the folder leaves chosen empty, even if a test replaced it with a file
    // or removed it.
    std::filesystem::remove_all(chosen_);
    std::filesystem::create_directories(chosen_);
}

void PersonalExportTest::AnswerBrowserWith(const std::filesystem::path& folder) {
    const QString answer = QString::fromStdString(folder.string());
    // Before answering, the chooser records the export button's state and runs whileBrowsing_, so
    // a test can change the roster while the browser is open.
    window_.SetFolderChooser([this, answer](const Text& prompt) {
        EXPECT_EQ(prompt, "保存："_gbk);
        exportButtonEnabledWhileBrowsing_ = ExportButtonEnabled(window_);
        if (whileBrowsing_) whileBrowsing_();
        return answer;
    });
}

std::vector<std::string> WithoutProgress(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(kept), [](const std::string& line) {
        // rfind(..., 0) == 0 tests for a prefix, which drops "progress 3/10". "hide progress" does
        // not start with "progress", so it needs its own check.
        return line.rfind("progress", 0) != 0 && line != "hide progress" && line != "stop?";
    });
    return kept;
}

std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // An unreadable file gives a readable value for the comparison instead of an exception.
    if (!in) return "<missing>";
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string CodeBytes(const std::string& content) {
    // The content is converted to GBK before encoding, matching what the window's columns hold.
    return std::string(MakeQrImage(Utf8ToGbk(content), 0, 0, 1.0).view());
}

bool ExportButtonEnabled(const MainWindow& window) { return window.ControlWidget(Control::按钮2)->isEnabled(); }

}  // namespace korvel::test
