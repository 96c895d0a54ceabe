#pragma once
// The main window as designed, whatever the toolkit draws it with: its caption, the
// controls' places and the texts they start with. UTF-16; line breaks as "\n". Places are
// pixels on a 96 DPI screen, from the top-left corner of the parent's client area
// (图片框1's parent is 分组框1, every other control's the window).
#include <cstddef>
#include <iterator>
#include <optional>
#include <string_view>

#include "app/Column.h"
#include "app/Control.h"

namespace korvel {

inline constexpr std::u16string_view kWindowCaption = u"【Korvel】二维码生成器";

// The window's outer size, frame and caption included, on a 96 DPI screen.
inline constexpr int kOuterWidth = 684;
inline constexpr int kOuterHeight = 499;

// The caption of the workflows' message boxes.
inline constexpr std::u16string_view kMessageCaption = u"信息：";

// The sample roster of the first start: ten rows in each column.
inline constexpr std::u16string_view kSerialsAtStart = u"1\n2\n3\n4\n5\n6\n7\n8\n9\n10";
inline constexpr std::u16string_view kNamesAtStart = u"张伟\n王秀英\n李娜\n刘建国\n陈静\n杨晓明\n赵磊\n黄丽华\n孙浩\n吴敏";
inline constexpr std::u16string_view kIdsAtStart =
    u"35020180001\n35020180002\n35020180003\n35020180004\n35020180005\n"
    u"35020180006\n35020180007\n35020180008\n35020180009\n35020180010";

inline constexpr std::u16string_view kInstruction =
    u"\u3000\u3000本程序是《Korvel》安卓APP程序的配套二维码生成器，需要联网，方便生成导入程序和个人"
    u"二维码文档，请在左边的对应文本框内输入相应的内容，每个一行，一一对应，每个类型可以是任意内容！"
    u"你可以打开学籍系统导出的文件，按照对应内容列复制黏贴即可！";

inline constexpr std::u16string_view kGenerateImportCaption = u"生成导入二维码";
inline constexpr std::u16string_view kGeneratePersonalCaption = u"生成个人二维码";
inline constexpr std::u16string_view kPreviewTitle = u"请使用客户端扫描二维码（双击二维码关闭窗口）";

// What kind of control each one is, which decides the operations it takes: a label and an
// edit box hold text, the picture box a picture.
enum class ControlKind { kLabel, kEditBox, kButton, kGroupBox, kPictureBox };

struct DesignedPlace {
    int left;
    int top;
    int width;
    int height;
};

struct ControlDesign {
    Control control;
    ControlKind kind;
    DesignedPlace place;
    // Hidden at the start: the registration's payload box is never shown, and the preview
    // only once an import code is made.
    bool hiddenAtStart = false;
};

inline constexpr ControlDesign kControlDesigns[] = {
    {Control::标签1, ControlKind::kLabel, {32, 16, 80, 24}},
    {Control::标签2, ControlKind::kLabel, {168, 16, 80, 24}},
    {Control::标签3, ControlKind::kLabel, {344, 16, 80, 24}},
    {Control::编辑框1, ControlKind::kEditBox, {8, 46, 120, 384}},
    {Control::编辑框2, ControlKind::kEditBox, {144, 46, 120, 384}},
    {Control::编辑框3, ControlKind::kEditBox, {280, 46, 224, 384}},
    {Control::编辑框4, ControlKind::kEditBox, {512, 0, 144, 48}, true},
    {Control::标签4, ControlKind::kLabel, {520, 48, 144, 272}},
    {Control::按钮1, ControlKind::kButton, {536, 328, 112, 40}},
    {Control::按钮2, ControlKind::kButton, {536, 384, 112, 40}},
    {Control::分组框1, ControlKind::kGroupBox, {32, 16, 430, 430}, true},
    {Control::图片框1, ControlKind::kPictureBox, {14, 20, 400, 400}},
};
static_assert(HasARowPerControl(kControlDesigns, &ControlDesign::control));

inline constexpr DesignedPlace DesignedPlaceOf(Control control) { return kControlDesigns[ControlIndex(control)].place; }
inline constexpr ControlKind KindOf(Control control) { return kControlDesigns[ControlIndex(control)].kind; }
inline constexpr bool HiddenAtStart(Control control) { return kControlDesigns[ControlIndex(control)].hiddenAtStart; }

// Each roster column's edit box, the label above it, and the label's title, which it
// shows before the edits begin and in front of the row count ("序号列12行").
struct ColumnDesign {
    Column column;
    Control box;
    Control label;
    std::u16string_view title;
    std::u16string_view atStart;  // the box's sample rows at the first start
};

inline constexpr ColumnDesign kColumnDesigns[] = {
    {Column::Serial, Control::编辑框1, Control::标签1, u"序号列", kSerialsAtStart},
    {Column::Name, Control::编辑框2, Control::标签2, u"姓名列", kNamesAtStart},
    {Column::Id, Control::编辑框3, Control::标签3, u"编号列", kIdsAtStart},
};

inline constexpr bool HasARowPerColumn() {
    if (std::size(kColumnDesigns) != kColumnCount) return false;
    for (std::size_t i = 0; i < kColumnCount; ++i) {
        const ColumnDesign& row = kColumnDesigns[i];
        if (ColumnIndex(row.column) != i || KindOf(row.box) != ControlKind::kEditBox || KindOf(row.label) != ControlKind::kLabel) {
            return false;
        }
    }
    return true;
}
static_assert(HasARowPerColumn(), "one row per column, in Column's order, each naming an edit box and a label");

inline constexpr const ColumnDesign& DesignOf(Column column) { return kColumnDesigns[ColumnIndex(column)]; }
// The column's box: 编辑框1, 编辑框2 or 编辑框3.
inline constexpr Control ColumnBoxOf(Column column) { return DesignOf(column).box; }
// The column's title in UTF-16, as above.
inline constexpr std::u16string_view ColumnTitle(Column column) { return DesignOf(column).title; }
// The column whose box the control is; nothing for any other control.
inline constexpr std::optional<Column> ColumnOfBox(Control box) {
    for (const ColumnDesign& row : kColumnDesigns) {
        if (row.box == box) return row.column;
    }
    return std::nullopt;
}

// The character height of 标签4's font, in pixels; every other control uses the system's
// default GUI font.
inline constexpr int kInstructionFontPixels = 16;

// The smallest character height, in pixels, a label showing a count shrinks its font to
// when its caption does not fit: below it a caption is no longer readable, so it is drawn
// at this size all the same.
inline constexpr int kSmallestCaptionPixels = 6;

}  // namespace korvel
