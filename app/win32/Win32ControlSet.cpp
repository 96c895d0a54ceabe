#include "app/win32/Win32ControlSet.h"

#include "app/WindowDesign.h"
#include "app/win32/Win32Text.h"

namespace korvel::win32 {
namespace {

constexpr int kFirstControlId = 100;

// The only font of its own: 16 pixels high, normal weight, in the default GUI font's face.
// (The stock GUI font itself is already made for the system's DPI.)
// A font without a face would take whatever face the system maps first, which outside a
// Chinese system may have no Chinese glyphs; the GUI font's face has them, linked.
UniqueFont InstructionFont(HFONT guiFont, const DpiScale& scale) {
    LOGFONTW shape{};
    if (::GetObjectW(guiFont, sizeof shape, &shape) != sizeof shape) shape = LOGFONTW{};
    shape.lfHeight = -scale(kInstructionFontPixels);
    shape.lfWidth = 0;
    shape.lfWeight = FW_NORMAL;
    return UniqueFont(::CreateFontIndirectW(&shape));
}

}  // namespace

template <typename Kind, typename Args>
void ControlSet::Put(Control control, Args args) {
    controls_[ControlIndex(control)] = std::make_unique<Kind>(std::move(args));
}

template <typename Kind>
Kind* ControlSet::As(Control control, ControlKind kind) const {
    return KindOf(control) == kind ? static_cast<Kind*>(controls_[ControlIndex(control)].get()) : nullptr;
}

int ControlSet::IdOf(Control control) { return kFirstControlId + static_cast<int>(ControlIndex(control)); }

// Each control's frame: its designed place in the window (or in parent), scaled, in the
// GUI font unless given another, shown unless the design starts it hidden.
struct ControlSet::Frames {
    HWND window;
    DpiScale scale;
    HFONT guiFont;

    ControlFrame operator()(Control control, HWND parent = nullptr, HFONT font = nullptr) const {
        return ControlFrame{.parent = parent ? parent : window,
                            .id = IdOf(control),
                            .place = DesignedPlaceOf(control),
                            .scale = scale,
                            .font = font ? font : guiFont,
                            .visible = !HiddenAtStart(control)};
    }
};

ControlSet::ControlSet(HWND window, const DpiScale& scale, const ControlEvents& events) {
    const Frames frameOf{window, scale, static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))};
    instructionFont_ = InstructionFont(frameOf.guiFont, scale);
    MakeColumns(frameOf, events);
    Put<EditBox>(Control::编辑框4, EditBoxArgs{.frame = frameOf(Control::编辑框4), .wrapLines = false});
    Put<Label>(Control::标签4, LabelArgs{.frame = frameOf(Control::标签4, nullptr, instructionFont_.get()),
                                         .text = Wide(kInstruction),
                                         .layout = LabelLayout::kWrappedTopLeft,
                                         .colour = RGB(255, 0, 0)});
    MakeButton(frameOf, Control::按钮1, kGenerateImportCaption, events.onGenerateImport, events);
    MakeButton(frameOf, Control::按钮2, kGeneratePersonalCaption, events.onGeneratePersonal, events);
    Put<GroupBox>(Control::分组框1, GroupBoxArgs{.frame = frameOf(Control::分组框1), .title = Wide(kPreviewTitle)});
    Put<PictureBox>(Control::图片框1, PictureBoxArgs{.frame = frameOf(Control::图片框1, Preview().Handle()),
                                                     .onDoubleClick = events.onPreviewDoubleClick});
}

// The three titles, then the three boxes.
void ControlSet::MakeColumns(const Frames& frameOf, const ControlEvents& events) {
    for (const ColumnDesign& column : kColumnDesigns) {
        Put<Label>(column.label, LabelArgs{.frame = frameOf(column.label), .text = Wide(column.title)});
    }
    for (const ColumnDesign& design : kColumnDesigns) {
        const Column column = design.column;
        Put<EditBox>(design.box, EditBoxArgs{.frame = frameOf(design.box),
                                             .text = WideWithCrLf(design.atStart),
                                             .onTextChanged = [on = events.onColumnEdited, column] { on(column); },
                                             .onPaste = [on = events.onColumnPaste, column](std::wstring_view pasted) {
                                                 return on(column, pasted);
                                             },
                                             .onUndo = [on = events.onColumnUndo, column] { on(column); }});
    }
}

// 按钮1 is drawn as the default button at first.
void ControlSet::MakeButton(const Frames& frameOf, Control button, std::u16string_view caption,
                            const std::function<void()>& onClick, const ControlEvents& events) {
    Put<Button>(button, ButtonArgs{.frame = frameOf(button),
                                   .text = Wide(caption),
                                   .isDefault = button == Control::按钮1,
                                   .onClick = onClick,
                                   .onFocus = [on = events.onButtonFocus, button](bool gained, HWND other) {
                                       on(button, gained, other);
                                   }});
}

EditBox* ControlSet::EditBoxOf(Control control) const { return As<EditBox>(control, ControlKind::kEditBox); }
Label* ControlSet::LabelOf(Control control) const { return As<Label>(control, ControlKind::kLabel); }
Button* ControlSet::ButtonOf(Control control) const { return As<Button>(control, ControlKind::kButton); }
EditBox& ControlSet::BoxOf(Column column) const { return *EditBoxOf(ColumnBoxOf(column)); }
GroupBox& ControlSet::Preview() const { return *As<GroupBox>(Control::分组框1, ControlKind::kGroupBox); }
PictureBox& ControlSet::Picture() const { return *As<PictureBox>(Control::图片框1, ControlKind::kPictureBox); }

}  // namespace korvel::win32
