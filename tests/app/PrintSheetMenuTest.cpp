// The printable sheet as a person makes it: the menu bar above the designed window, opened
// with the mouse, with Alt and with Ctrl+P, the real save dialog given a path, and the PDF
// read back as the sheet's own tests read it.
#include <filesystem>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include "app/qt/ExportProgress.h"
#include "app/MainMenuCommands.h"
#include "app/PrintSheetWorkflow.h"
#include "app/qt/QtMainMenu.h"
#include "app/RegistrationServer.h"
#include "app/WindowDesign.h"
#include "app/qt/WindowPlacement.h"
#include "core/CodePage.h"
#include "tests/app/PersonalExportFixture.h"
#include "tests/sheet/SheetReadBack.h"
#include "tests/sheet/SheetRosters.h"
#include "tests/support/FileContents.h"
#include "tests/support/TempFolder.h"

namespace korvel::test {
namespace {

using namespace std::chrono_literals;

// Fixture over WindowTest's window_: each test drives the menu bar, Alt or Ctrl+P, answers the
// dialogs or swaps in choosers, then checks folder_, the paths handed to the viewer opener and the
// message boxes messages_ recorded.
class PrintSheetMenuTest : public WindowTest {
protected:
    // The base SetUp runs first so that window_ exists before it is activated and given a viewer
    // opener.
    void SetUp() override {
        WindowTest::SetUp();
        // Every sheet path is built inside folder_, so the test stops here when it has no path.
        ASSERT_FALSE(folder_.path().empty());
        // Shortcuts and Alt reach the menu of the active window only.
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
        // The opener only records the path in opened_ and returns true, so a test can count what
        // would have been opened.
        window_.SetViewerOpener([this](const Text& path) {
            opened_.push_back(path);
            return true;
        });
    }

    QMenuBar* Bar() { return window_.Menu().Bar(); }
    QAction* Action(MenuCommand command) { return window_.Menu().Action(command); }
    // The popup of the bar's menu at index, once it shows.
    QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

    // Clicks the bar title at menuIndex (0 is 文件, 1 is 帮助, as the layout test checks), then the
    // command's item in the popup it opened; a failed ASSERT only returns from this helper, and
    // the caller carries on.
    void ClickMenuItem(int menuIndex, MenuCommand command) {
        QAction* title = Bar()->actions().at(menuIndex);
        // The title's own rectangle on the bar, so the click opens that menu and no other.
        QTest::mouseClick(Bar(), Qt::LeftButton, {}, Bar()->actionGeometry(title).center());
        QMenu* menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        // Any dialog the command opens appears during this click, so callers create their
        // ModalAnswerer before calling.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(Action(command)).center());
    }

    // The real save dialog answered as a person would: the path typed into its name field
    // and Enter, or Esc when path is empty. What it offered is kept.
    ModalAnswerer AnswerSaveDialogWith(const std::filesystem::path& path) {
        // A modal that is not a QFileDialog is closed unanswered so that it cannot hold the test.
        return ModalAnswerer([this, path](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (!dialog) {
                modal->close();
                return;
            }
            // "fileNameEdit" is the object name of the name field in Qt's widget-based file
            // dialog; without it the dialog is answered with Esc.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            offeredName_ = name ? name->text() : QString();
            offeredFilters_ = dialog->nameFilters();
            // Read while the dialog is still up, so it shows whether the print command was
            // disabled during the question.
            menuGreyedWhileAsked_ = !Action(MenuCommand::kPrintSheet)->isEnabled();
            // Returning the void keyClick ends the answer here: Esc cancels, and nothing is typed.
            if (path.empty() || !name) return QTest::keyClick(dialog, Qt::Key_Escape);
            // The whole path is typed, so the folder the dialog opened in does not matter.
            name->setText(QString::fromStdString(path.string()));
            QTest::keyClick(name, Qt::Key_Return);
        });
    }

    // Ctrl+P as the user presses it in a column; a box closed before took the window's
    // activation with it, which the window gets back first.
    void PressCtrlP() {
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
        // Sent to the second edit box, so the shortcut must reach the menu action from inside a
        // text control that has focus.
        QTest::keyClick(window_.ControlWidget(Control::编辑框2), Qt::Key_P, Qt::ControlModifier);
    }

    std::filesystem::path SheetPath() const { return folder_.path() / "班级打印页.pdf"; }
    // A path as the save dialog gives it.
    static QString ChosenPath(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }
    // The recorded box texts in the order they were shown, as UTF-8, so tests compare them with
    // plain literals.
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const MessageSeen& seen : messages_.Seen()) texts.push_back(seen.text.toStdString());
        return texts;
    }

    testing_support::TempFolder folder_;
    std::vector<Text> opened_;
    // Records each message box shown over window_; Messages() and Seen().size() read it.
    MessageAnswerer messages_{window_};
    // The three fields below are filled by the AnswerSaveDialogWith answerer and hold what the
    // last save dialog showed.
    QString offeredName_;
    QStringList offeredFilters_;
    bool menuGreyedWhileAsked_ = false;
};

TEST_F(PrintSheetMenuTest, TheWindowGrowsByTheMenuBarAloneAndTheControlsKeepTheirPlacesUnderIt) {
    const int barHeight = Bar()->height();
    ASSERT_GT(barHeight, 0);
    EXPECT_EQ(Bar()->geometry(), QRect(0, 0, window_.width(), barHeight));
    // The outer size grows by the bar height and by nothing else.
    EXPECT_EQ(window_.frameGeometry().size(), kOuterSize + QSize(0, barHeight));
    // Equal minimum and maximum sizes keep the window at that one size.
    EXPECT_EQ(window_.minimumSize(), window_.maximumSize());
    for (std::size_t i = 0; i < kControlCount; ++i) {
        const auto control = static_cast<Control>(i);
        if (control == Control::图片框1) continue;  // inside 分组框1, which is checked
        const DesignedPlace place = DesignedPlaceOf(control);
        QWidget* widget = window_.ControlWidget(control);
        SCOPED_TRACE(QString::fromStdU16String(std::u16string(ControlName(control))).toStdString());
        // Positions are mapped into window coordinates, so a control designed with top 10 under a
        // 22-pixel bar must sit at y 32, its width and height unchanged.
        EXPECT_EQ(QRect(widget->mapTo(&window_, QPoint(0, 0)), widget->size()),
                  QRect(place.left, place.top + barHeight, place.width, place.height));
    }
    const QStringList titles = {Bar()->actions().at(0)->text(), Bar()->actions().at(1)->text()};
    // The "&" marks F and H as the Alt letters that the keyboard test uses.
    EXPECT_EQ(titles, (QStringList{QStringLiteral("文件(&F)"), QStringLiteral("帮助(&H)")}));
    EXPECT_EQ(Action(MenuCommand::kPrintSheet)->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    // Medium labels are the choice a new window starts with.
    EXPECT_TRUE(Action(MenuCommand::kMediumLabels)->isChecked());
}

TEST_F(PrintSheetMenuTest, PrintChosenWithTheMouseWritesTheSheetWhereTheDialogSaysAndOpensIt) {
    const ModalAnswerer dialog = AnswerSaveDialogWith(SheetPath());
    ClickMenuItem(0, MenuCommand::kPrintSheet);
    EXPECT_TRUE(dialog.Seen());
    // The dialog offers its own default name, which differs from the typed SheetPath name, so the
    // file found there proves the typed path won.
    EXPECT_EQ(offeredName_, QStringLiteral("二维码打印页.pdf"));
    EXPECT_TRUE(offeredFilters_.join(u' ').contains(QStringLiteral("*.pdf")));
    // Greyed while the dialog was asking, enabled again once the workflow ended.
    EXPECT_TRUE(menuGreyedWhileAsked_);
    EXPECT_TRUE(Action(MenuCommand::kPrintSheet)->isEnabled());
    // The opener gets the path in its GBK form.
    EXPECT_EQ(opened_, std::vector<Text>{sheet::GbkPath(SheetPath())});
    EXPECT_TRUE(Messages().empty());
    const std::vector<sheet::SheetRow> rows = sheet::InitialSheetRoster();
    // The sheet holds the starting roster at medium size, whichever renderer reads it.
    sheet::ExpectSheetReadsBack(SheetPath(), rows, sheet::LabelSize::kMedium, sheet::kBothRenderers);
}

TEST_F(PrintSheetMenuTest, AltWithTheUnderlinedLettersAndCtrlPStartThePrintToo) {
    struct Case {
        const char* name;
        std::function<void()> keys;
    };
    const Case cases[] = {
        {"Alt+F, then P", [this] {
             QTest::keyClick(&window_, Qt::Key_F, Qt::AltModifier);
             QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
             ASSERT_NE(menu, nullptr);
             QTest::keyClick(menu, Qt::Key_P);
         }},
        {"Ctrl+P", [this] { PressCtrlP(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed first so that the PDF check reads the file this case wrote, not the file of the
        // case before.
        std::filesystem::remove(SheetPath());
        opened_.clear();
        // The dialog of the case before took the activation with it.
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
        const ModalAnswerer dialog = AnswerSaveDialogWith(SheetPath());
        c.keys();
        EXPECT_TRUE(dialog.Seen());
        // A written PDF starts with these five bytes.
        EXPECT_TRUE(testing_support::FileStart(SheetPath(), 5) == "%PDF-");
        // Cleared before each case, so the count of one means each key path opened its sheet once.
        EXPECT_EQ(opened_.size(), 1u);
    }
}

TEST_F(PrintSheetMenuTest, TheLabelSizeChosenInTheSubmenuHoldsForTheNextSheets) {
    // Triggered directly; the submenu keeps one size checked at a time.
    window_.Menu().Action(MenuCommand::kSmallLabels)->trigger();
    EXPECT_TRUE(Action(MenuCommand::kSmallLabels)->isChecked());
    EXPECT_FALSE(Action(MenuCommand::kMediumLabels)->isChecked());
    // Both sheets go to the same path, so the read-back checks the second sheet, made after one
    // print had already run.
    for (int sheet = 0; sheet < 2; ++sheet) {
        std::filesystem::remove(SheetPath());
        // One answerer per print, in scope for that iteration's dialog only.
        const ModalAnswerer dialog = AnswerSaveDialogWith(SheetPath());
        ClickMenuItem(0, MenuCommand::kPrintSheet);
    }
    const std::vector<sheet::SheetRow> rows = sheet::InitialSheetRoster();
    const sheet::Renderer poppler[] = {sheet::Renderer::kPoppler};
    sheet::ExpectSheetReadsBack(SheetPath(), rows, sheet::LabelSize::kSmall, poppler);
}

TEST_F(PrintSheetMenuTest, UnequalColumnsShowTheMismatchAndAskForNoFile) {
    // Two serials, one name and two ids: the columns have unequal counts.
    WriteRoster(window_, "1\r\n2", "张伟", "35020180001\r\n35020180002");
    bool asked = false;
    // A chooser that records being asked stands in for the save dialog.
    window_.SetSheetFileChooser([&](const Text&) {
        asked = true;
        return ChosenPath(SheetPath());
    });
    PressCtrlP();
    // The mismatch is found before any file is asked for, so nothing is written or opened.
    EXPECT_FALSE(asked);
    EXPECT_EQ(Messages(), std::vector<std::string>{"您输入的信息不均等！"});
    EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));
    EXPECT_TRUE(opened_.empty());
}

TEST_F(PrintSheetMenuTest, EscInTheSaveDialogWritesNothingAndSaysNothing) {
    // An empty path makes the answerer press Esc.
    const ModalAnswerer dialog = AnswerSaveDialogWith({});
    ClickMenuItem(0, MenuCommand::kPrintSheet);
    EXPECT_TRUE(dialog.Seen());
    EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(opened_.empty());
    EXPECT_TRUE(Action(MenuCommand::kPrintSheet)->isEnabled());
}

TEST_F(PrintSheetMenuTest, TheMenuIsGreyedLikeTheButtonsWhileAWorkflowRunsButQuitStaysUsable) {
    std::vector<bool> enabledDuringExport;
    // Clicking 按钮2 starts the export, which asks this chooser for a folder; the states are read
    // while that question is open.
    window_.SetFolderChooser([&](const Text&) {
        for (MenuCommand command : {MenuCommand::kPrintSheet, MenuCommand::kSmallLabels, MenuCommand::kInstructions,
                                    MenuCommand::kAbout, MenuCommand::kQuit}) {
            enabledDuringExport.push_back(Action(command)->isEnabled());
        }
        // Ctrl+P while the export is under way starts nothing.
        QTest::keyClick(&window_, Qt::Key_P, Qt::ControlModifier);
        // An empty folder answer ends the export without running it.
        return QString();
    });
    bool sheetAsked = false;
    window_.SetSheetFileChooser([&](const Text&) {
        sheetAsked = true;
        return QString();
    });
    QTest::mouseClick(window_.ControlWidget(Control::按钮2), Qt::LeftButton);
    // Of the five commands only Quit stays enabled.
    EXPECT_EQ(enabledDuringExport, (std::vector<bool>{false, false, false, false, true}));
    EXPECT_FALSE(sheetAsked);
    // After the export ends the commands are enabled again.
    for (MenuCommand command : {MenuCommand::kPrintSheet, MenuCommand::kSmallLabels, MenuCommand::kAbout}) {
        EXPECT_TRUE(Action(command)->isEnabled());
    }
}

TEST_F(PrintSheetMenuTest, RowsLeftOutAreListedWithTheirReasonsAfterTheSheetOpens) {
    const std::string longId(117, '7');  // "djxh" + 117 digits: 121 bytes
    // The names column is left empty here and filled below through the edit box itself.
    WriteRoster(window_, "1\r\n2\r\n3", "", "35020180001\r\n35020180002\r\n" + longId);
    // Typed as the user would: GBK cannot hold the emoji.
    qobject_cast<QPlainTextEdit*>(window_.ControlWidget(Control::编辑框2))->setPlainText(QStringLiteral("张伟\n王😀\n李娜"));
    // The chooser stands in for the dialog and returns SheetPath.
    window_.SetSheetFileChooser([&](const Text&) { return ChosenPath(SheetPath()); });
    PressCtrlP();
    EXPECT_EQ(opened_.size(), 1u);
    // Row 2 shows its emoji as □; row 3's id is cut to its first 35 characters plus "…"; the sheet
    // still opens.
    EXPECT_EQ(Messages(), std::vector<std::string>{"打印页已生成，但有2行未能打印：\n2-王□-35020180002（含有无法使用的字符）\n3-李娜-" +
                                                   longId.substr(0, 35) + "…（内容超过120字节）"});
    // Only row 1 reaches the sheet.
    const std::vector<sheet::SheetRow> printed = {{.serial = "1", .name = "张伟"_gbk, .id = "35020180001"}};
    const sheet::Renderer poppler[] = {sheet::Renderer::kPoppler};
    sheet::ExpectSheetReadsBack(SheetPath(), printed, sheet::LabelSize::kMedium, poppler);
}

TEST_F(PrintSheetMenuTest, ASheetThatCannotBeWrittenSaysWhyAndOpensNothing) {
    // A directory with a .pdf name, so saving a file at that path cannot succeed.
    std::filesystem::create_directory(folder_.path() / "已有文件夹.pdf");
    struct Case {
        std::filesystem::path path;
        std::string message;
    };
    const Case cases[] = {
        {folder_.path() / "不存在" / "打印页.pdf", "打印页未能保存：文件夹已不存在"},
        {folder_.path() / "已有文件夹.pdf", "打印页未能保存（无法写入）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Counted per case so that each case adds exactly one message.
        const std::size_t before = messages_.Seen().size();
        // The lambda captures c by reference, which stays valid because PressCtrlP runs the whole
        // print within this iteration.
        window_.SetSheetFileChooser([&](const Text&) { return ChosenPath(c.path); });
        PressCtrlP();
        ASSERT_EQ(messages_.Seen().size(), before + 1);
        EXPECT_EQ(Messages().back(), c.message);
    }
    EXPECT_TRUE(opened_.empty());
    // The failed save did not replace the directory.
    EXPECT_TRUE(std::filesystem::is_directory(folder_.path() / "已有文件夹.pdf"));
}

// A name GBK cannot hold would be written under its nearest GBK name, "?" for each such
// character, which may be another file: nothing is written, and the user is told.
TEST_F(PrintSheetMenuTest, AFileNameGbkCannotHoldWritesNothingAnywhere) {
    std::filesystem::create_directory(folder_.path() / "??");
    window_.SetSheetFileChooser([&](const Text&) { return ChosenPath(folder_.path() / "성적" / "打印页.pdf"); });
    // Made after the chooser is set but before the print, so the chosen folder exists and only its
    // name is at fault.
    std::filesystem::create_directory(folder_.path() / "성적");
    PressCtrlP();
    EXPECT_EQ(Messages(), std::vector<std::string>{"所选文件的名称含有无法使用的字符"});
    EXPECT_TRUE(std::filesystem::is_empty(folder_.path() / "??"));
    EXPECT_TRUE(std::filesystem::is_empty(folder_.path() / "성적"));
    EXPECT_TRUE(opened_.empty());
}

TEST_F(PrintSheetMenuTest, StopInTheProgressEndsTheSheetWithoutAFile) {
    // 3000 rows of equal columns, enough work for the progress window to appear.
    const SameSizeRoster roster(3000);
    WriteRoster(window_, roster.serials, roster.names, roster.ids);
    window_.SetSheetFileChooser([&](const Text&) { return ChosenPath(SheetPath()); });
    // A zero-interval timer runs on the event loop during the print and clicks the progress
    // window's button the first time it shows.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* progress = window_.findChild<ExportProgress*>();
        if (!progress || !progress->isVisible()) return;
        poll.stop();
        // The first QPushButton found in the progress window is taken as its Stop button.
        progress->findChild<QPushButton*>()->click();
    });
    poll.start(0);
    // Zero pacing shows the progress at once and updates it on every step.
    PrintRosterSheet(window_, sheet::LabelSize::kMedium, ProgressPacing{.showAfter = 0ms, .updateEvery = 0ms});
    EXPECT_EQ(Messages(), std::vector<std::string>{"已停止，未生成打印页"});
    EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));
    EXPECT_TRUE(opened_.empty());
    // The progress window is hidden once the stop is handled.
    EXPECT_FALSE(window_.findChild<ExportProgress*>()->isVisible());
}

TEST_F(PrintSheetMenuTest, HelpShowsTheZipsInstructionsAndTheProgramItsVersionAndServer) {
    QString shown;
    // The box's text is kept and the box closed, so the click returns.
    const ModalAnswerer box([&](QWidget* modal) {
        if (auto* text = modal->findChild<QPlainTextEdit*>()) shown = text->toPlainText();
        modal->close();
    });
    ClickMenuItem(1, MenuCommand::kInstructions);
    std::string expected =
        testing_support::FileContents(std::filesystem::path(KORVEL_TEST_DATA_DIR) / "../../cmake/windows-zip/使用说明.txt");
    // The text file starts with a three-byte BOM, which the box does not show.
    expected = expected.substr(3);  // the byte order mark
    // Carriage returns are dropped because the shown text ends its lines with \n alone.
    std::erase(expected, '\r');
    EXPECT_EQ(shown.toStdString(), expected);

    ClickMenuItem(1, MenuCommand::kAbout);
    // The About text goes through the message boxes that messages_ records, with the version and
    // the built-in registration URL.
    EXPECT_EQ(Messages(), std::vector<std::string>{"【Korvel】二维码生成器\n版本 " KORVEL_VERSION "\n注册服务器：" +
                                                   RegistrationServer::BuiltIn().RegistrationUrl().str()});
}

}  // namespace
}  // namespace korvel::test
