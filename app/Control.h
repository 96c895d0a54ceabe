#pragma once
// The twelve controls of the main window, addressed by their own names. The workflows use
// these enumerators; the window gives each widget the same name as its objectName.
#include <cstddef>
#include <string_view>

namespace korvel {

// Qt's meta-object compiler reads this header through the window's and cannot parse names
// outside ASCII; it needs no more than the type's name.
#ifdef Q_MOC_RUN
enum class Control;
#else
enum class Control {
    标签1,
    标签2,
    标签3,
    编辑框1,
    编辑框2,
    编辑框3,
    编辑框4,
    标签4,
    按钮1,
    按钮2,
    分组框1,
    图片框1,
};

inline constexpr std::size_t kControlCount = 12;

inline constexpr std::size_t ControlIndex(Control control) { return static_cast<std::size_t>(control); }

// True when a table keyed by Control has one row per control, each at its control's index,
// so that a row left out or put in the wrong place does not compile.
template <typename Row, std::size_t rows>
constexpr bool HasARowPerControl(const Row (&table)[rows], Control Row::*key) {
    if (rows != kControlCount) return false;
    for (std::size_t i = 0; i < rows; ++i) {
        if (ControlIndex(table[i].*key) != i) return false;
    }
    return true;
}

struct ControlNameRow {
    Control control;
    std::u16string_view name;  // UTF-16, as the widget's objectName carries it
};

inline constexpr ControlNameRow kControlNames[] = {
    {Control::标签1, u"标签1"},     {Control::标签2, u"标签2"},     {Control::标签3, u"标签3"},
    {Control::编辑框1, u"编辑框1"}, {Control::编辑框2, u"编辑框2"}, {Control::编辑框3, u"编辑框3"},
    {Control::编辑框4, u"编辑框4"}, {Control::标签4, u"标签4"},     {Control::按钮1, u"按钮1"},
    {Control::按钮2, u"按钮2"},     {Control::分组框1, u"分组框1"}, {Control::图片框1, u"图片框1"},
};
static_assert(HasARowPerControl(kControlNames, &ControlNameRow::control));

// The control's own name in UTF-16, as the widget's objectName carries it.
inline constexpr std::u16string_view ControlName(Control control) { return kControlNames[ControlIndex(control)].name; }
#endif

}  // namespace korvel
