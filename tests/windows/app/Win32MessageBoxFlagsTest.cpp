// What the workflows ask of the system's message box. Its flags cannot be read back from
// the box, and Wine does not act on MB_SETFOREGROUND, so the window's call is recorded in
// place of the system's: what Windows then does with the flags is the system's own.
#include <string>
#include <vector>

#include "core/CodePage.h"
#include "tests/support/TempFolder.h"
#include "tests/windows/app/Win32WindowFixture.h"

namespace korvel::test {
namespace {

struct AskedBox {
    HWND owner;
    std::wstring text;
    std::wstring caption;
    UINT flags;
};

using MessageBoxFlagsTest = Win32WindowTest;

// Caption "信息：", OK alone, no icon, no owner and modal to the whole program, as the
// workflows' boxes always were; and brought to the front, since an export may end while the
// teacher works in another program, where a box behind it would leave the window disabled
// with nothing in sight to answer.
TEST_F(MessageBoxFlagsTest, AWorkflowsBoxComesToTheFrontWithItsFlags) {
    testing_support::TempFolder folder;
    const struct {
        const char* name;
        void (*start)(win32::MainWindow& window);
        const wchar_t* text;
    } cases[] = {
        {"an export that ends",
         [](win32::MainWindow& window) {
             for (Control box : {Control::编辑框1, Control::编辑框2, Control::编辑框3}) {
                 ::SetWindowTextW(window.ControlHandle(box), L"");
             }
             ::SendMessageW(window.ControlHandle(Control::按钮2), BM_CLICK, 0, 0);
         },
         L"输出图片成功"},
        {"columns of different lengths",
         [](win32::MainWindow& window) {
             ::SetWindowTextW(window.ControlHandle(Control::编辑框3), L"X1\r\nX2");
             ::SendMessageW(window.ControlHandle(Control::按钮1), BM_CLICK, 0, 0);
         },
         L"您输入的信息不均等！"},
    };
    window_.SetFolderChooser([&](const Text&) { return folder.path().wstring(); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<AskedBox> asked;
        window_.SetMessageBoxCall([&](HWND owner, const wchar_t* text, const wchar_t* caption, UINT flags) {
            asked.push_back({owner, text, caption, flags});
            return IDOK;
        });
        c.start(window_);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].text, c.text);
        EXPECT_EQ(asked[0].caption, L"信息：");
        EXPECT_EQ(asked[0].owner, nullptr);
        EXPECT_EQ(asked[0].flags, static_cast<UINT>(MB_OK | MB_TASKMODAL | MB_SETFOREGROUND));
    }
}

}  // namespace
}  // namespace korvel::test
