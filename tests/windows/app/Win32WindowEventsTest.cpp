// The Win32 window under the user's hands: counters on edits (and only on the user's),
// Esc, Tab and Enter, the spreadsheet paste, the preview and its picture.
#include <algorithm>

#include "app/Roster.h"
#include "core/CodePage.h"
#include "qr/MakeQrImage.h"
#include "tests/windows/app/Win32WindowFixture.h"

namespace korvel::test {
namespace {

using EventsTest = Win32WindowTest;

LONG_PTR StyleOf(HWND window) { return ::GetWindowLongPtrW(window, GWL_STYLE); }

// The caret after the last character, as a click there leaves it.
void SelectEnd(HWND box) {
    const int end = ::GetWindowTextLengthW(box);
    ::SendMessageW(box, EM_SETSEL, static_cast<WPARAM>(end), end);
}

std::wstring WindowTextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

void PutOnClipboard(HWND owner, std::wstring_view text) {
    ASSERT_TRUE(::OpenClipboard(owner));
    ::EmptyClipboard();
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    auto* copy = static_cast<wchar_t*>(::GlobalLock(block));
    std::copy(text.begin(), text.end(), copy);
    copy[text.size()] = L'\0';
    ::GlobalUnlock(block);
    ::SetClipboardData(CF_UNICODETEXT, block);
    ::CloseClipboard();
}

TEST_F(EventsTest, UserEditsCountTheirOwnColumnAndProgramWritesDoNot) {
    HWND serials = Of(Control::编辑框1);
    SelectEnd(serials);
    Type(serials, L"\r");
    // Enter after the last row adds no row until something is typed on the new line.
    EXPECT_EQ(window_.ReadText(Control::标签1), "序号列10行"_gbk);
    EXPECT_EQ(window_.ReadText(Control::标签2), "姓名列"_gbk);
    Type(serials, L"x");
    EXPECT_EQ(window_.ReadText(Control::标签1), "序号列11行"_gbk);

    ::SendMessageW(Of(Control::编辑框2), EM_SETSEL, 0, -1);
    ::SendMessageW(Of(Control::编辑框2), WM_CLEAR, 0, 0);
    EXPECT_EQ(window_.ReadText(Control::标签2), "姓名列0行"_gbk);

    window_.WriteText(Control::编辑框4, Text("bjdl1-A-X1"));
    EXPECT_EQ(window_.ReadText(Control::编辑框4), Text("bjdl1-A-X1"));
    EXPECT_EQ(window_.ReadText(Control::标签3), "编号列"_gbk);
}

TEST_F(EventsTest, ALongCountStillShowsWholeInItsLabel) {
    window_.WriteText(Control::标签1, "序号列1234567890123行"_gbk);
    HWND label = Of(Control::标签1);
    const auto font = reinterpret_cast<HFONT>(::SendMessageW(label, WM_GETFONT, 0, 0));
    HDC dc = ::GetDC(label);
    const HGDIOBJ previous = ::SelectObject(dc, font);
    SIZE size{};
    const std::wstring shown = L"序号列1234567890123行";
    ::GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
    ::SelectObject(dc, previous);
    ::ReleaseDC(label, dc);
    RECT client{};
    ::GetClientRect(label, &client);
    EXPECT_LE(size.cx, client.right);
    EXPECT_EQ(window_.ReadText(Control::标签1), "序号列1234567890123行"_gbk);
}

TEST_F(EventsTest, TabWalksTheColumnsAndButtonsAndEnterBreaksALine) {
    const Control order[] = {Control::编辑框2, Control::编辑框3, Control::按钮1, Control::按钮2, Control::编辑框1};
    for (Control next : order) {
        PressKey(::GetFocus(), VK_TAB);
        EXPECT_EQ(::GetFocus(), Of(next)) << static_cast<int>(next);
    }
    // Tab moved on instead of going into the box.
    EXPECT_EQ(window_.ReadText(Control::编辑框1).view().find('\t'), std::string_view::npos);
    SelectEnd(Of(Control::编辑框1));
    PressKey(Of(Control::编辑框1), VK_RETURN);
    EXPECT_EQ(window_.ReadText(Control::编辑框1).view(), "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n");
    EXPECT_FALSE(window_.IsClosed());
}

// As in a dialog, the default button follows the focus: Enter presses the focused button,
// as Space does, and 按钮1 where the focus is on no button.
TEST_F(EventsTest, EnterPressesTheFocusedButtonAsSpaceDoes) {
    int browsed = 0;
    window_.SetFolderChooser([&browsed](const Text&) {
        ++browsed;
        return std::wstring();
    });
    ::SetWindowTextW(Of(Control::编辑框3), L"X1");   // 按钮1 then refuses the roster with a box
    struct Case {
        const char* name;
        Control focus;
        WPARAM key;
        bool browses;   // else 按钮1 was pressed: its box tells the uneven columns
    };
    const Case cases[] = {
        {"Enter on 按钮2", Control::按钮2, VK_RETURN, true},  {"Space on 按钮2", Control::按钮2, VK_SPACE, true},
        {"Enter on 按钮1", Control::按钮1, VK_RETURN, false}, {"Space on 按钮1", Control::按钮1, VK_SPACE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::SetFocus(Of(Control::编辑框3));
        // Tab to the button, as the user gets there.
        while (::GetFocus() != Of(c.focus)) PressKey(::GetFocus(), VK_TAB);
        EXPECT_EQ(StyleOf(Of(c.focus)) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
        const Control other = c.focus == Control::按钮1 ? Control::按钮2 : Control::按钮1;
        EXPECT_EQ(StyleOf(Of(other)) & BS_TYPEMASK, BS_PUSHBUTTON);
        const int browsedBefore = browsed;
        const DialogAnswerer answerer;
        PressKey(Of(c.focus), c.key);
        EXPECT_EQ(browsed, browsedBefore + (c.browses ? 1 : 0));
        EXPECT_EQ(answerer.Seen().size(), c.browses ? 0u : 1u);
    }
    // Back in a column, 按钮1 is the default again.
    EXPECT_EQ(::GetFocus(), Of(Control::按钮1));
    PressKey(::GetFocus(), VK_TAB);
    PressKey(::GetFocus(), VK_TAB);
    EXPECT_EQ(::GetFocus(), Of(Control::编辑框1));
    EXPECT_EQ(StyleOf(Of(Control::按钮1)) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_EQ(StyleOf(Of(Control::按钮2)) & BS_TYPEMASK, BS_PUSHBUTTON);
}

TEST_F(EventsTest, EscInAColumnBoxClosesTheWindowAndLeavesItsControlsAlone) {
    PressKey(Of(Control::编辑框3), VK_ESCAPE);
    EXPECT_TRUE(window_.IsClosed());
    EXPECT_FALSE(::IsWindowVisible(window_.Handle()));
    // Still there for a workflow nested in the pump, which reads nothing more from it.
    EXPECT_TRUE(::IsWindow(Of(Control::编辑框3)));
    EXPECT_EQ(window_.ReadText(Control::编辑框3), Text());
}

TEST_F(EventsTest, ASpreadsheetBlockPastedIntoAnyColumnFillsAllThree) {
    PutOnClipboard(window_.Handle(), L"1\t张伟\tX1\r\n2\t李娜\tX2\r\n");
    ::SendMessageW(Of(Control::编辑框2), WM_PASTE, 0, 0);
    EXPECT_EQ(window_.ReadText(Control::编辑框1), Text("1\r\n2"));
    EXPECT_EQ(window_.ReadText(Control::编辑框2), "张伟\r\n李娜"_gbk);
    EXPECT_EQ(window_.ReadText(Control::编辑框3), Text("X1\r\nX2"));
    EXPECT_EQ(window_.ReadText(Control::标签1), "序号列2行"_gbk);
    EXPECT_EQ(window_.ReadText(Control::标签3), "编号列2行"_gbk);

    // Text without a tab is pasted where the caret is, as usual.
    PutOnClipboard(window_.Handle(), L"A B");
    SelectEnd(Of(Control::编辑框3));
    ::SendMessageW(Of(Control::编辑框3), WM_PASTE, 0, 0);
    EXPECT_EQ(window_.ReadText(Control::编辑框3), Text("X1\r\nX2A B"));
    EXPECT_EQ(window_.ReadText(Control::编辑框1), Text("1\r\n2"));
}

TEST_F(EventsTest, ABlockWhoseLastRowHasAnEmptyCellKeepsThatRowInEveryColumn) {
    PutOnClipboard(window_.Handle(), L"1\t\t11\r\n2\t李四\t\r\n\t王五\t33\r\n");
    ::SendMessageW(Of(Control::编辑框1), WM_PASTE, 0, 0);
    EXPECT_EQ(window_.ReadText(Control::标签1), "序号列3行"_gbk);
    EXPECT_EQ(window_.ReadText(Control::标签2), "姓名列3行"_gbk);
    EXPECT_EQ(window_.ReadText(Control::标签3), "编号列3行"_gbk);
    EXPECT_EQ(window_.ReadText(Control::编辑框1), Text("1\r\n2\r\n\r\n"));
}

// What a block that cannot fill the columns, and an undo after a block, do in this window.
TEST_F(EventsTest, ARefusedBlockIsToldAndUndoInTheColumnPastedIntoTakesAllThreeBack) {
    const std::wstring before[] = {WindowTextOf(Of(Control::编辑框1)), WindowTextOf(Of(Control::编辑框2)),
                                   WindowTextOf(Of(Control::编辑框3))};
    {
        const DialogAnswerer answerer;
        PutOnClipboard(window_.Handle(), L"1\t张三\tX1\t一班\r\n");
        ::SendMessageW(Of(Control::编辑框2), WM_PASTE, 0, 0);
        ASSERT_EQ(answerer.Seen().size(), 1u);
        EXPECT_EQ(answerer.Seen()[0].text,
                  L"粘贴的表格第1行有4列，未粘贴任何内容。只能粘贴相邻的三列：序号、姓名、编号。");
        EXPECT_EQ(WindowTextOf(Of(Control::编辑框2)), before[1]);
    }
    PutOnClipboard(window_.Handle(), L"11\t新生\tN11");
    ::SendMessageW(Of(Control::编辑框2), WM_PASTE, 0, 0);
    EXPECT_EQ(window_.ReadText(Control::编辑框1), Text("11"));

    // Ctrl+Z as the box gets it; a second one is the classic box's redo.
    Type(Of(Control::编辑框2), L"\x1a");
    for (int c = 0; c < 3; ++c) EXPECT_EQ(WindowTextOf(Of(ColumnBoxOf(kColumns[c]))), before[c]) << c;
    EXPECT_EQ(window_.ReadText(Control::标签1), "序号列10行"_gbk);
    EXPECT_EQ(window_.ReadText(Control::标签3), "编号列10行"_gbk);
    Type(Of(Control::编辑框2), L"\x1a");
    EXPECT_EQ(window_.ReadText(Control::编辑框1), Text("11"));
    EXPECT_EQ(window_.ReadText(Control::编辑框2), "新生"_gbk);
    EXPECT_EQ(window_.ReadText(Control::编辑框3), Text("N11"));
    EXPECT_EQ(window_.ReadText(Control::标签3), "编号列1行"_gbk);
}

// A box breaks lines at CR LF only; every other line break pasted becomes one, so each
// row counted shows as a line.
TEST_F(EventsTest, LineBreaksPastedIntoABoxBecomeCrLf) {
    PutOnClipboard(window_.Handle(), L"a\rb\nc\u2028d\u2029e\r\nf");
    ::SendMessageW(Of(Control::编辑框1), EM_SETSEL, 0, -1);
    ::SendMessageW(Of(Control::编辑框1), WM_PASTE, 0, 0);
    EXPECT_EQ(WindowTextOf(Of(Control::编辑框1)), L"a\r\nb\r\nc\r\nd\r\ne\r\nf");
    EXPECT_EQ(::SendMessageW(Of(Control::编辑框1), EM_GETLINECOUNT, 0, 0), 6);
    EXPECT_EQ(window_.ReadText(Control::标签1), "序号列6行"_gbk);
}

TEST_F(EventsTest, ACharacterCodePage936CannotHoldIsFoundInItsLine) {
    ::SetWindowTextW(Of(Control::编辑框2), L"张伟\r\nก李\r\n王");
    const std::vector<ShownLine> lines = window_.LinesWithUnusableCharacters(Control::编辑框2);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].number, 2);
    EXPECT_EQ(lines[0].text, "□李"_gbk);
    EXPECT_EQ(window_.ReadText(Control::编辑框2), "张伟\r\n?李\r\n王"_gbk);
}

TEST_F(EventsTest, ThePictureComesBackByteForByteWhateverItHolds) {
    const Bytes qr = MakeQrImage(Text("djxh35020180001"), 0, 0, 1.0);
    ASSERT_GT(qr.size(), 2);
    // A BMP cut in half: its header promises rows that are not there.
    const Bytes truncated(qr.data(), qr.size() / 2);
    const Bytes noImage("not an image", 12);
    const COLORREF black = RGB(0, 0, 0), face = ::GetSysColor(COLOR_BTNFACE);
    struct Case {
        const char* name;
        const Bytes& picture;
        COLORREF corners;   // the symbol's finder squares fill the top corners, stretched
    };
    const Case cases[] = {{"a QR image", qr, black}, {"a cut BMP", truncated, face},
                          {"no image", noImage, face}, {"nothing", Bytes(), face}};
    window_.SetVisible(Control::分组框1, true);
    const int last = win32::DpiScale::OfSystem()(400) - 3;
    for (const Case& c : cases) {
        window_.SetPicture(Control::图片框1, c.picture);
        Pump();
        EXPECT_EQ(window_.ReadPicture(Control::图片框1).view(), c.picture.view()) << c.name;
        HDC dc = ::GetDC(Of(Control::图片框1));
        EXPECT_EQ(::GetPixel(dc, 2, 2), c.corners) << c.name;
        EXPECT_EQ(::GetPixel(dc, last, 2), c.corners) << c.name;
        ::ReleaseDC(Of(Control::图片框1), dc);
    }
}

TEST_F(EventsTest, ThePreviewCoversTheColumnsAndADoubleClickClosesIt) {
    window_.SetPicture(Control::图片框1, MakeQrImage(Text("http://127.0.0.1:81/kv/ck.asp?id=1"), 0, 0, 1.0));
    window_.SetDisabled(Control::按钮2, true);
    window_.SetVisible(Control::分组框1, true);
    Pump();
    // A point over 编辑框1 belongs to the preview now.
    RECT box{};
    ::GetWindowRect(Of(Control::编辑框1), &box);
    POINT inside{box.left + 60, box.top + 100};
    ::ScreenToClient(window_.Handle(), &inside);
    EXPECT_EQ(::ChildWindowFromPointEx(window_.Handle(), inside, CWP_SKIPINVISIBLE), Of(Control::分组框1));

    // Painted over them too: between the group's frame and the picture lies its own face,
    // not the white of the column box beneath.
    HDC dc = ::GetDC(window_.Handle());
    const int scaled = win32::DpiScale::OfSystem()(1);
    for (int x = 38; x <= 44; x += 2) {
        EXPECT_EQ(::GetPixel(dc, x * scaled, 200 * scaled), ::GetSysColor(COLOR_BTNFACE)) << x;
    }
    ::ReleaseDC(window_.Handle(), dc);

    ::PostMessageW(Of(Control::图片框1), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 10));
    Pump();
    EXPECT_FALSE(window_.IsVisible(Control::分组框1));
    EXPECT_TRUE(::IsWindowEnabled(Of(Control::按钮2)));
    EXPECT_FALSE(window_.ReadPicture(Control::图片框1).empty());
}

}  // namespace
}  // namespace korvel::test
