// The Win32 window as it opens: every control at its place, in its style and font, the
// frame fixed and centred, the icon set, and nothing counted or shown before the user acts.
#include "app/WindowDesign.h"
#include "core/CodePage.h"
#include "tests/windows/app/Win32WindowFixture.h"

namespace korvel::test {
namespace {

using LayoutTest = Win32WindowTest;

// The tables are drawn for 96 DPI; the window scales them by the system's DPI.
int Scaled(int pixels) { return win32::DpiScale::OfSystem()(pixels); }

LONG_PTR StyleOf(HWND window) { return ::GetWindowLongPtrW(window, GWL_STYLE); }

TEST_F(LayoutTest, EveryControlLiesAtItsPlaceInItsParent) {
    struct Case {
        Control control;
        int left, top, width, height;
    };
    // Client coordinates of the window; 图片框1 inside 分组框1.
    const Case cases[] = {
        {Control::标签1, 32, 16, 80, 24},     {Control::标签2, 168, 16, 80, 24},
        {Control::标签3, 344, 16, 80, 24},    {Control::编辑框1, 8, 46, 120, 384},
        {Control::编辑框2, 144, 46, 120, 384}, {Control::编辑框3, 280, 46, 224, 384},
        {Control::编辑框4, 512, 0, 144, 48},   {Control::标签4, 520, 48, 144, 272},
        {Control::按钮1, 536, 328, 112, 40},   {Control::按钮2, 536, 384, 112, 40},
        {Control::分组框1, 32, 16, 430, 430},  {Control::图片框1, 14, 20, 400, 400},
    };
    for (const Case& c : cases) {
        const std::vector<int> expected = {Scaled(c.left), Scaled(c.top), Scaled(c.width), Scaled(c.height)};
        EXPECT_EQ(PlaceInParent(Of(c.control)), expected) << static_cast<int>(c.control);
    }
    EXPECT_EQ(::GetParent(Of(Control::图片框1)), Of(Control::分组框1));
}

TEST_F(LayoutTest, TheFixedFrameIsCentredOnThePrimaryScreen) {
    RECT frame{};
    ::GetWindowRect(window_.Handle(), &frame);
    const int width = Scaled(684), height = Scaled(499);
    EXPECT_EQ(frame.right - frame.left, width);
    EXPECT_EQ(frame.bottom - frame.top, height);
    EXPECT_EQ(frame.left, (::GetSystemMetrics(SM_CXSCREEN) - width) / 2);
    EXPECT_EQ(frame.top, (::GetSystemMetrics(SM_CYSCREEN) - height) / 2);
    const LONG_PTR style = StyleOf(window_.Handle());
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX), WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MAXIMIZEBOX), 0);
    wchar_t caption[64] = {};
    ::GetWindowTextW(window_.Handle(), caption, 64);
    EXPECT_EQ(std::u16string_view(reinterpret_cast<const char16_t*>(caption)), kWindowCaption);
    EXPECT_NE(::SendMessageW(window_.Handle(), WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_NE(::SendMessageW(window_.Handle(), WM_GETICON, ICON_SMALL, 0), 0);
}

TEST_F(LayoutTest, ControlsHaveTheirKindsStylesAndFonts) {
    for (Control box : {Control::编辑框1, Control::编辑框2, Control::编辑框3, Control::编辑框4}) {
        const LONG_PTR style = StyleOf(Of(box));
        // Multi-line, Enter a line break, a vertical scroll bar; the columns wrap (no
        // sideways scroll), the never-shown payload box does not (its one long line).
        EXPECT_EQ(style & (ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL), ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL);
        EXPECT_EQ(style & (WS_HSCROLL | ES_NOHIDESEL | ES_READONLY), 0);
        EXPECT_EQ((style & ES_AUTOHSCROLL) != 0, box == Control::编辑框4) << ControlIndex(box);
        EXPECT_NE(::GetWindowLongPtrW(Of(box), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
    }
    EXPECT_EQ(StyleOf(Of(Control::按钮1)) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_EQ(StyleOf(Of(Control::按钮2)) & BS_TYPEMASK, BS_PUSHBUTTON);

    const auto gui = reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT));
    for (Control control : {Control::标签1, Control::编辑框1, Control::按钮1, Control::按钮2}) {
        EXPECT_EQ(::SendMessageW(Of(control), WM_GETFONT, 0, 0), static_cast<LRESULT>(gui));
    }
    LOGFONTW instruction{};
    ASSERT_NE(::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(Of(Control::标签4), WM_GETFONT, 0, 0)),
                           sizeof instruction, &instruction), 0);
    EXPECT_EQ(instruction.lfHeight, -Scaled(16));
    EXPECT_EQ(instruction.lfWeight, FW_NORMAL);
    LOGFONTW guiShape{};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof guiShape, &guiShape);
    EXPECT_STREQ(instruction.lfFaceName, guiShape.lfFaceName);
}

TEST_F(LayoutTest, AtStartNothingIsCountedAndOnlyTheRosterShows) {
    EXPECT_EQ(window_.ReadText(Control::标签1), "序号列"_gbk);
    EXPECT_EQ(window_.ReadText(Control::标签2), "姓名列"_gbk);
    EXPECT_EQ(window_.ReadText(Control::标签3), "编号列"_gbk);
    EXPECT_EQ(window_.ReadText(Control::编辑框1), Text("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10"));
    EXPECT_EQ(window_.ReadText(Control::编辑框4), Text());
    EXPECT_FALSE(window_.IsVisible(Control::编辑框4));
    EXPECT_FALSE(window_.IsVisible(Control::分组框1));
    // Shown with its group box, never on its own.
    EXPECT_TRUE(window_.IsVisible(Control::图片框1));
    EXPECT_TRUE(::IsWindowEnabled(Of(Control::按钮1)));
    EXPECT_TRUE(::IsWindowEnabled(Of(Control::按钮2)));
    EXPECT_EQ(::GetFocus(), Of(Control::编辑框1));
}

}  // namespace
}  // namespace korvel::test
