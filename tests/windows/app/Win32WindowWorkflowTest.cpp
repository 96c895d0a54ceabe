// The two workflows through the Win32 window: the export of the initial roster, the
// registration against a loopback server, their messages and button guards, the folder
// picker, the progress indicator, and a close while a workflow waits in the pump.
#include <windows.h>
#include <commctrl.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/win32/Win32Text.h"
#include "core/CodePage.h"
#include "core/TextOperations.h"
#include "platform/windows/WideText.h"
#include "qr/MakeQrImage.h"
#include "tests/app/ImportRegistrationServer.h"
#include "tests/support/TempFolder.h"
#include "tests/windows/app/Win32WindowFixture.h"

namespace korvel::test {
namespace {

namespace fs = std::filesystem;
using WorkflowTest = Win32WindowTest;

Text Gbk(const fs::path& path) { return Text(platform::FromWide(platform::kCodePageGbk, path.wstring())); }
fs::path PathOf(const Text& gbk) { return fs::path(platform::ToWide(platform::kCodePageGbk, gbk.view())); }

std::string FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::wstring Wide(const char* utf8) { return platform::ToWide(platform::kCodePageUtf8, utf8); }

void Click(HWND button) { ::SendMessageW(button, BM_CLICK, 0, 0); }

// Row 1 to 10 of the roster the window opens with.
Text InitialId(int row) { return ConcatText("350201800", row < 10 ? "0" : "", IntToText(row)); }
Text InitialRowKey(int row) {
    const Text names[] = {"张伟"_gbk, "王秀英"_gbk, "李娜"_gbk, "刘建国"_gbk, "陈静"_gbk,
                          "杨晓明"_gbk, "赵磊"_gbk, "黄丽华"_gbk, "孙浩"_gbk, "吴敏"_gbk};
    return ConcatText(IntToText(row), "-", names[row - 1], "-", InitialId(row));
}

// A personal export into the folder through 按钮2, as the user starts it; the message boxes
// it shows are answered with OK.
struct ExportSeen {
    std::vector<SeenDialog> dialogs;
    bool button1EnabledWhileRunning = true;
    bool button2EnabledWhileRunning = true;
};

ExportSeen ExportInto(win32::MainWindow& window, const fs::path& folder) {
    ExportSeen seen;
    window.SetFolderChooser([&](const Text& prompt) {
        EXPECT_EQ(prompt, "保存："_gbk);
        seen.button1EnabledWhileRunning = ::IsWindowEnabled(window.ControlHandle(Control::按钮1));
        seen.button2EnabledWhileRunning = ::IsWindowEnabled(window.ControlHandle(Control::按钮2));
        return folder.wstring();
    });
    const DialogAnswerer answerer;
    Click(window.ControlHandle(Control::按钮2));
    seen.dialogs = answerer.Seen();
    return seen;
}

TEST_F(WorkflowTest, AnExportIsToldInABoxOverTheWindowAndBothButtonsWaitWhileItRuns) {
    testing_support::TempFolder folder;
    // Three empty columns: a roster of no rows, exported at once.
    for (Control box : {Control::编辑框1, Control::编辑框2, Control::编辑框3}) ::SetWindowTextW(Of(box), L"");
    const ExportSeen seen = ExportInto(window_, folder.path());

    EXPECT_FALSE(seen.button1EnabledWhileRunning);
    EXPECT_FALSE(seen.button2EnabledWhileRunning);
    EXPECT_TRUE(::IsWindowEnabled(Of(Control::按钮1)));
    EXPECT_TRUE(::IsWindowEnabled(Of(Control::按钮2)));
    ASSERT_EQ(seen.dialogs.size(), 1u);
    EXPECT_EQ(seen.dialogs[0].caption, Wide("信息："));
    EXPECT_EQ(seen.dialogs[0].text, Wide("输出图片成功"));
    // No owner, modal to the whole program: no other window takes input while it is open.
    EXPECT_EQ(seen.dialogs[0].owner, nullptr);
    EXPECT_FALSE(seen.dialogs[0].otherWindowEnabled);
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

// A folder whose name GBK cannot hold: its nearest GBK name ("??") names no folder it
// could be written into. Nothing is written anywhere, and the user is told once.
TEST_F(WorkflowTest, AFolderNameGbkCannotHoldWritesNothingAnywhere) {
    testing_support::TempFolder parent;
    const fs::path korean = parent.path() / Wide("성적");
    fs::create_directory(korean);
    const ExportSeen seen = ExportInto(window_, korean);
    ASSERT_EQ(seen.dialogs.size(), 1u);
    EXPECT_EQ(seen.dialogs[0].text, Wide("所选文件夹的名称含有无法使用的字符"));
    EXPECT_TRUE(fs::is_empty(korean));
    EXPECT_EQ(std::distance(fs::directory_iterator(parent.path()), fs::directory_iterator()), 1);
}

TEST_F(WorkflowTest, TheInitialRosterIsExportedIntoTheChosenFolder) {
    testing_support::TempFolder folder;
    const ExportSeen seen = ExportInto(window_, folder.path());
    ASSERT_EQ(seen.dialogs.size(), 1u);
    EXPECT_EQ(seen.dialogs[0].text, Wide("输出图片成功"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 10);
    for (int row = 1; row <= 10; ++row) {
        const std::string bytes = FileBytes(folder.path() / PathOf(ConcatText(InitialRowKey(row), ".jpg")));
        EXPECT_EQ(bytes, std::string(MakeQrImage(ConcatText("djxh", InitialId(row)), 0, 0, 1.0).view())) << row;
        EXPECT_EQ(bytes.substr(0, 2), "BM");
    }
}

TEST_F(WorkflowTest, ClosingTheWindowWhileTheExportWaitsEndsItQuietly) {
    testing_support::TempFolder folder;
    window_.SetFolderChooser([&](const Text&) {
        // The user closes the window while the picker is open.
        ::SendMessageW(window_.Handle(), WM_CLOSE, 0, 0);
        return folder.path().wstring();
    });
    const DialogAnswerer answerer;
    Click(Of(Control::按钮2));
    EXPECT_TRUE(window_.IsClosed());
    EXPECT_TRUE(answerer.Seen().empty());
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST_F(WorkflowTest, TheRegisteredRosterShowsItsViewAddressInThePreview) {
    ImportRegistrationServer server;
    server.AnswerId("123");
    window_.SetRegistrationServer(server.Address());
    Click(Of(Control::按钮1));

    Text payload("bjdl");
    for (int row = 1; row <= 10; ++row) payload = ConcatText(payload, row > 1 ? "|" : "", InitialRowKey(row));
    ASSERT_EQ(server.RosterFields().size(), 1u);
    EXPECT_EQ(server.RosterFields()[0], payload.view());
    EXPECT_EQ(window_.ReadText(Control::编辑框4), payload);
    EXPECT_TRUE(window_.IsVisible(Control::分组框1));
    EXPECT_EQ(window_.ReadPicture(Control::图片框1).view(),
              MakeQrImage(Text(server.ViewUrl("123")), 0, 0, 1.0).view());
    // The code waits to be scanned: no export may overwrite it.
    EXPECT_TRUE(::IsWindowEnabled(Of(Control::按钮1)));
    EXPECT_FALSE(::IsWindowEnabled(Of(Control::按钮2)));
}

// As main() runs it: the message loop until the window closes. While the server holds its
// answer the window counts the user's typing, and Esc closes it and ends the loop once the
// registration has returned. (Under Wine closing the request's handle does not cut the
// wait short, as it does on Windows, so the server's answer still arrives.)
TEST_F(WorkflowTest, TheWindowTakesInputAndClosesWhileTheServerHoldsItsAnswer) {
    using namespace std::chrono_literals;
    ImportRegistrationServer server;
    server.HoldThenAnswerId("late", 3s);
    window_.SetRegistrationServer(server.Address());
    Text counted;
    bool answeredWhenCounted = true;
    Later later;
    later.After(10, [&] { ::PostMessageW(Of(Control::按钮1), BM_CLICK, 0, 0); });
    later.After(300, [&] { PressKey(Of(Control::编辑框1), VK_RETURN); });
    later.After(600, [&] {
        counted = window_.ReadText(Control::标签1);
        answeredWhenCounted = server.Answered();
        PressKey(Of(Control::编辑框1), VK_ESCAPE);
    });
    // Should the loop never see the close, it ends here instead of hanging the test.
    later.After(60000, [] { ::PostQuitMessage(99); });
    const int exitCode = pump_.Run();

    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(counted, "序号列11行"_gbk);
    EXPECT_FALSE(answeredWhenCounted);
    EXPECT_TRUE(window_.IsClosed());
    EXPECT_EQ(exitCode, 0);
}

// Greying the buttons while the server is asked leaves the focus off the columns: Enter
// and typing reach no column, and the focus is back on the button afterwards. Then the
// code covers the columns: no key reaches them until it is closed.
TEST_F(WorkflowTest, TheKeyboardStaysOutOfColumnsTheUserDidNotChoose) {
    using namespace std::chrono_literals;
    ImportRegistrationServer server;
    server.HoldThenAnswerId("7", 600ms);
    window_.SetRegistrationServer(server.Address());
    const Text serials = window_.ReadText(Control::编辑框1);
    ::SetFocus(Of(Control::按钮1));
    HWND focusWhileAsked = nullptr;
    Later later;
    later.After(200, [&] {
        focusWhileAsked = ::GetFocus();
        PressKey(focusWhileAsked, VK_RETURN);
        Type(focusWhileAsked, L"9");
    });
    PressKey(Of(Control::按钮1), VK_SPACE);
    ASSERT_TRUE(server.Answered());
    EXPECT_NE(focusWhileAsked, Of(Control::编辑框1));
    EXPECT_EQ(window_.ReadText(Control::编辑框1), serials);
    EXPECT_EQ(window_.ReadText(Control::标签1), "序号列"_gbk);
    EXPECT_EQ(::GetFocus(), Of(Control::按钮1));

    ASSERT_TRUE(window_.IsVisible(Control::分组框1));
    for (Control box : {Control::编辑框1, Control::编辑框2, Control::编辑框3}) {
        EXPECT_FALSE(::IsWindowEnabled(Of(box))) << ControlIndex(box);
    }
    PressKey(::GetFocus(), VK_TAB);
    EXPECT_EQ(::GetFocus(), Of(Control::按钮1));
    ::PostMessageW(Of(Control::图片框1), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 10));
    Pump();
    EXPECT_TRUE(::IsWindowEnabled(Of(Control::编辑框1)));
    PressKey(::GetFocus(), VK_TAB);
    EXPECT_EQ(::GetFocus(), Of(Control::按钮2));
}

TEST_F(WorkflowTest, UnequalColumnsAreToldAndNothingIsSent) {
    ImportRegistrationServer server;
    window_.SetRegistrationServer(server.Address());
    ::SetWindowTextW(Of(Control::编辑框3), L"X1");
    const DialogAnswerer answerer;
    Click(Of(Control::按钮1));
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].text, Wide("您输入的信息不均等！"));
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_FALSE(window_.IsVisible(Control::分组框1));
    EXPECT_TRUE(::IsWindowEnabled(Of(Control::按钮2)));
}

// The shell's picker itself, answered through its name field as a user types a path.
TEST_F(WorkflowTest, TheFolderPickerTakesATypedPathAndCancelGivesNothing) {
    testing_support::TempFolder folder;
    struct Case {
        std::wstring typed;
        fs::path expected;
    };
    const Case cases[] = {
        {folder.path().wstring() + L"\\", folder.path()},
        {L"C:\\", L"C:\\"},
    };
    for (const Case& c : cases) {
        const DialogAnswerer answerer([&](HWND dialog) {
            if (HWND name = FindChildOfClass(dialog, L"Edit")) ::SetWindowTextW(name, c.typed.c_str());
            DialogAnswerer::PressOk(dialog);
        });
        EXPECT_EQ(window_.ChooseFolder("保存："_gbk).path, Gbk(c.expected)) << Gbk(c.typed).view();
        ASSERT_EQ(answerer.Seen().size(), 1u);
        EXPECT_EQ(answerer.Seen()[0].caption, Wide("保存："));
    }
    const DialogAnswerer cancelling(DialogAnswerer::PressCancel);
    EXPECT_EQ(window_.ChooseFolder("保存："_gbk).path, Text());
    EXPECT_EQ(cancelling.Seen().size(), 1u);
}

TEST_F(WorkflowTest, TheProgressIndicatorCountsRowsAndItsStopButtonAsksToStop) {
    window_.ShowProgress(3, 10);
    Pump();
    HWND progress = ::FindWindowW(L"KorvelExportProgress", nullptr);
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(::IsWindowVisible(progress));
    EXPECT_EQ(::GetWindow(progress, GW_OWNER), window_.Handle());
    HWND bar = FindChildOfClass(progress, L"msctls_progress32");
    ASSERT_NE(bar, nullptr);
    HWND label = FindChildOfClass(progress, L"Static");
    EXPECT_EQ(win32::WindowText(label), Wide("已输出3行，共10行"));
    EXPECT_FALSE(window_.StopRequested());

    HWND stop = FindChildOfClass(progress, L"Button");
    Click(stop);
    EXPECT_TRUE(window_.StopRequested());
    EXPECT_FALSE(::IsWindowEnabled(stop));
    // The rows the export still finishes move the bar; the label keeps the request.
    window_.ShowProgress(4, 10);
    EXPECT_EQ(win32::WindowText(label), Wide("正在停止…"));
    EXPECT_EQ(::SendMessageW(bar, PBM_GETPOS, 0, 0), 4);
    window_.HideProgress();
    EXPECT_FALSE(::IsWindowVisible(progress));
    EXPECT_FALSE(window_.StopRequested());
    EXPECT_TRUE(::IsWindowEnabled(stop));

    // The next export counts afresh.
    window_.ShowProgress(1, 10);
    EXPECT_TRUE(::IsWindowVisible(progress));
    EXPECT_EQ(win32::WindowText(label), Wide("已输出1行，共10行"));
}

}  // namespace
}  // namespace korvel::test
