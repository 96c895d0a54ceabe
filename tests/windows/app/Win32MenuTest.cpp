// The menu bar of the Win32 window: its items as designed, the frame grown by the bar
// alone, Ctrl+P printing the sheet into the chosen file, the label size kept, and the menu
// greyed while a workflow runs.
#include <filesystem>
#include <string>
#include <vector>

#include "core/CodePage.h"
#include "tests/support/FileContents.h"
#include "tests/support/GbkPath.h"
#include "tests/support/TempFolder.h"
#include "tests/windows/app/Win32WindowFixture.h"

namespace korvel::test {
namespace {

namespace fs = std::filesystem;

class MenuTest : public Win32WindowTest {
protected:
    MenuTest() {
        window_.SetViewerOpener([this](const Text& path) {
            opened_.push_back(path);
            return true;
        });
    }

    HMENU Menu(int position) const { return ::GetSubMenu(window_.MenuHandle(), position); }
    static std::wstring ItemText(HMENU menu, int position) {
        wchar_t text[128] = {};
        ::GetMenuStringW(menu, static_cast<UINT>(position), text, 128, MF_BYPOSITION);
        return text;
    }
    static bool Greyed(HMENU menu, int position) {
        return (::GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION) & MF_GRAYED) != 0;
    }
    // The item picked as the menu reports it: WM_COMMAND with its identifier.
    void Pick(HMENU menu, int position) {
        ::SendMessageW(window_.Handle(), WM_COMMAND, MAKEWPARAM(::GetMenuItemID(menu, position), 0), 0);
        Pump();
    }
    // Ctrl held down for this thread while P is pressed in a column box.
    void PressCtrlP() {
        BYTE keys[256] = {};
        ::GetKeyboardState(keys);
        keys[VK_CONTROL] = 0x80;
        ::SetKeyboardState(keys);
        PressKey(Of(Control::编辑框2), 'P');
        keys[VK_CONTROL] = 0;
        ::SetKeyboardState(keys);
    }
    fs::path SheetFile() const { return folder_.path() / L"打印页.pdf"; }
    Text SheetPath() const { return testing_support::GbkPath(SheetFile()); }

    testing_support::TempFolder folder_;
    std::vector<Text> opened_;
};

TEST_F(MenuTest, TheBarHoldsTheDesignedItemsAndTheFrameGrowsByItAlone) {
    EXPECT_EQ(ItemText(window_.MenuHandle(), 0), L"文件(&F)");
    EXPECT_EQ(ItemText(window_.MenuHandle(), 1), L"帮助(&H)");
    const std::vector<std::wstring> file = {ItemText(Menu(0), 0), ItemText(Menu(0), 1), ItemText(Menu(0), 3)};
    EXPECT_EQ(file, (std::vector<std::wstring>{L"生成打印页(&P)…\tCtrl+P", L"标签大小", L"退出(&X)"}));
    const HMENU sizes = ::GetSubMenu(Menu(0), 1);
    ASSERT_NE(sizes, nullptr);
    EXPECT_EQ(::GetMenuItemCount(sizes), 3);
    EXPECT_TRUE(::GetMenuState(sizes, 1, MF_BYPOSITION) & MF_CHECKED);
    EXPECT_EQ(ItemText(Menu(1), 0), L"使用说明");
    EXPECT_EQ(ItemText(Menu(1), 1), L"关于");

    // The client area is the one the designed frame holds without a menu.
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(window_.Handle(), GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(::GetWindowLongPtrW(window_.Handle(), GWL_EXSTYLE));
    RECT bare{0, 0, 0, 0};
    ::AdjustWindowRectEx(&bare, style, FALSE, exStyle);
    const win32::DpiScale scale = win32::DpiScale::OfSystem();
    RECT client{};
    ::GetClientRect(window_.Handle(), &client);
    EXPECT_EQ(client.right, scale(kOuterWidth) - (bare.right - bare.left));
    EXPECT_EQ(client.bottom, scale(kOuterHeight) - (bare.bottom - bare.top));
    RECT outer{};
    ::GetWindowRect(window_.Handle(), &outer);
    RECT withMenu = client;
    ::AdjustWindowRectEx(&withMenu, style, TRUE, exStyle);
    EXPECT_EQ(outer.right - outer.left, withMenu.right - withMenu.left);
    EXPECT_EQ(outer.bottom - outer.top, withMenu.bottom - withMenu.top);
}

TEST_F(MenuTest, CtrlPPrintsTheSheetAtTheChosenSizeIntoTheChosenFileAndOpensIt) {
    Pick(::GetSubMenu(Menu(0), 1), 0);  // 大（每页12个）
    EXPECT_TRUE(::GetMenuState(::GetSubMenu(Menu(0), 1), 0, MF_BYPOSITION) & MF_CHECKED);
    EXPECT_FALSE(::GetMenuState(::GetSubMenu(Menu(0), 1), 1, MF_BYPOSITION) & MF_CHECKED);
    Text offered;
    window_.SetSheetFileChooser([&](const Text& suggested) {
        offered = suggested;
        return SheetFile().wstring();
    });
    const DialogAnswerer boxes;
    PressCtrlP();
    EXPECT_EQ(offered, "二维码打印页.pdf"_gbk);
    EXPECT_TRUE(testing_support::FileStart(SheetFile(), 5) == "%PDF-");
    EXPECT_EQ(opened_, std::vector<Text>{SheetPath()});
    EXPECT_TRUE(boxes.Seen().empty());
}

// Alt+F opens 文件 as the system's menu loop does for the key, and P, read by that loop from
// the queue as from the keyboard, picks 生成打印页.
TEST_F(MenuTest, AltFThenPPrintsTheSheetToo) {
    window_.SetSheetFileChooser([&](const Text&) { return SheetFile().wstring(); });
    const DialogAnswerer boxes;
    // P comes as keyboard input once the menu is open; a menu loop that missed it would wait
    // for ever, so a second timer ends it.
    const UINT_PTR press = ::SetTimer(nullptr, 0, 300, [](HWND, UINT, UINT_PTR id, DWORD) {
        ::KillTimer(nullptr, id);
        ::keybd_event('P', 0, 0, 0);
        ::keybd_event('P', 0, KEYEVENTF_KEYUP, 0);
    });
    const UINT_PTR failsafe = ::SetTimer(nullptr, 0, 5000, [](HWND, UINT, UINT_PTR, DWORD) { ::EndMenu(); });
    ::SetForegroundWindow(window_.Handle());
    ::SendMessageW(window_.Handle(), WM_SYSCOMMAND, SC_KEYMENU, 'f');
    ::KillTimer(nullptr, press);
    ::KillTimer(nullptr, failsafe);
    Pump();
    EXPECT_TRUE(testing_support::FileStart(SheetFile(), 5) == "%PDF-");
    EXPECT_EQ(opened_, std::vector<Text>{SheetPath()});
    EXPECT_TRUE(boxes.Seen().empty());
}

TEST_F(MenuTest, TheMenuIsGreyedWhileAWorkflowRunsButQuitStaysUsable) {
    std::vector<bool> greyed;
    window_.SetFolderChooser([&](const Text&) {
        greyed = {Greyed(Menu(0), 0), Greyed(::GetSubMenu(Menu(0), 1), 0), Greyed(Menu(0), 3), Greyed(Menu(1), 0),
                  Greyed(Menu(1), 1)};
        return std::wstring();
    });
    ::SendMessageW(Of(Control::按钮2), BM_CLICK, 0, 0);
    EXPECT_EQ(greyed, (std::vector<bool>{true, true, false, true, true}));
    EXPECT_FALSE(Greyed(Menu(0), 0));
    EXPECT_FALSE(Greyed(Menu(1), 1));
}

TEST_F(MenuTest, QuitClosesTheWindow) {
    Pick(Menu(0), 3);
    EXPECT_TRUE(window_.IsClosed());
}

}  // namespace
}  // namespace korvel::test
