#pragma once
// The main window as designed, whatever the toolkit draws it with: its caption, the
// controls' places and the texts they start with. UTF-16; line breaks as "\n". Places are
// pixels on a 96 DPI screen, from the top-left corner of the parent's client area
// (图片框1's parent is 分组框1, every other control's the window).
#include <array>
#include <string_view>

#include "app/Control.h"

namespace korvel {

inline constexpr std::u16string_view kWindowCaption = u"【Korvel】二维码生成器";

// The window's outer size, frame and caption included, on a 96 DPI screen.
inline constexpr int kOuterWidth = 684;
inline constexpr int kOuterHeight = 499;

// The caption of the workflows' message boxes.
inline constexpr std::u16string_view kMessageCaption = u"信息：";

struct DesignedPlace {
    int left;
    int top;
    int width;
    int height;
};

inline constexpr DesignedPlace DesignedPlaceOf(Control control) {
    constexpr std::array<DesignedPlace, kControlCount> places = {{
        {32, 16, 80, 24},     // 标签1
        {168, 16, 80, 24},    // 标签2
        {344, 16, 80, 24},    // 标签3
        {8, 46, 120, 384},    // 编辑框1
        {144, 46, 120, 384},  // 编辑框2
        {280, 46, 224, 384},  // 编辑框3
        {512, 0, 144, 48},    // 编辑框4
        {520, 48, 144, 272},  // 标签4
        {536, 328, 112, 40},  // 按钮1
        {536, 384, 112, 40},  // 按钮2
        {32, 16, 430, 430},   // 分组框1
        {14, 20, 400, 400},   // 图片框1
    }};
    return places[ControlIndex(control)];
}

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

// The character height of 标签4's font, in pixels; every other control uses the system's
// default GUI font.
inline constexpr int kInstructionFontPixels = 16;

// The smallest character height, in pixels, a label showing a count shrinks its font to
// when its caption does not fit: below it a caption is no longer readable, so it is drawn
// at this size all the same.
inline constexpr int kSmallestCaptionPixels = 6;

}  // namespace korvel
