#pragma once
// The twelve classic controls of the main window, created as children of the window at the
// design's places (scaled by the system DPI) with their styles and initial contents, and
// looked up by Control. The set owns the controls; the window owns the set.
#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <string_view>

#include "app/Column.h"
#include "app/Control.h"
#include "app/WindowDesign.h"
#include "app/win32/Win32Controls.h"
#include "app/win32/Win32Owners.h"
#include "app/win32/Win32PictureBox.h"

namespace korvel::win32 {

// What the window does when the user acts on a control; each handler is called only for
// the controls it names.
struct ControlEvents {
    std::function<void(Column)> onColumnEdited;                    // EditBoxArgs::onTextChanged
    std::function<bool(Column, std::wstring_view)> onColumnPaste;  // EditBoxArgs::onPaste
    std::function<void(Column)> onColumnUndo;                      // EditBoxArgs::onUndo
    std::function<void()> onGenerateImport;                        // 按钮1 pressed
    std::function<void()> onGeneratePersonal;                      // 按钮2 pressed
    std::function<void(Control button, bool gained, HWND other)> onButtonFocus;  // ButtonArgs::onFocus
    std::function<void()> onPreviewDoubleClick;                    // on 图片框1
};

class ControlSet {
public:
    // Creates every control in the window's creation order, which is also the Tab order:
    // the columns, then the two buttons.
    ControlSet(HWND window, const DpiScale& scale, const ControlEvents& events);

    // The control's identifier among the window's children: its index after a base clear
    // of the dialog's IDOK and IDCANCEL.
    static int IdOf(Control control);

    HWND Handle(Control control) const { return controls_[ControlIndex(control)]->Handle(); }
    // Null when the control is of another kind.
    EditBox* EditBoxOf(Control control) const;
    Label* LabelOf(Control control) const;
    Button* ButtonOf(Control control) const;
    // The column's edit box.
    EditBox& BoxOf(Column column) const;
    GroupBox& Preview() const;
    PictureBox& Picture() const;

private:
    struct Frames;
    void MakeColumns(const Frames& frameOf, const ControlEvents& events);
    void MakeButton(const Frames& frameOf, Control button, std::u16string_view caption,
                    const std::function<void()>& onClick, const ControlEvents& events);
    template <typename Kind, typename Args>
    void Put(Control control, Args args);
    // The control as its kind, or null when it is of another.
    template <typename Kind>
    Kind* As(Control control, ControlKind kind) const;

    UniqueFont instructionFont_;  // 标签4's, declared first so that it outlives the label
    std::array<std::unique_ptr<ControlWindow>, kControlCount> controls_;
};

}  // namespace korvel::win32
