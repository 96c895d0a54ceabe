#pragma once
// The menu bar of the Win32 window, built from the menu's design (MenuDesign.h): a menu
// item per command, the label sizes as radio items, and the accelerator table for Ctrl+P.
// The window owns the menu once it is attached (it is destroyed with the window); the
// accelerator table is this object's.
#include <windows.h>

#include <memory>
#include <optional>

#include "app/MenuDesign.h"

namespace korvel::win32 {

class MainMenu {
public:
    // Builds the menu with checkedLabelSize's item checked.
    explicit MainMenu(MenuCommand checkedLabelSize);

    HMENU Handle() const { return menu_; }
    // The command of a WM_COMMAND identifier from the menu or an accelerator; none for
    // any other identifier.
    static std::optional<MenuCommand> CommandOf(WORD id);
    // Turns a key of the window's own into its menu command (WM_COMMAND to window); true
    // when the message was used up.
    bool TranslateAccelerator(HWND window, MSG& message) const;
    // Moves the check among the label-size items to command.
    void CheckLabelSize(MenuCommand command) const;
    // Greys every command that waits for workflows out, or makes it usable again.
    void SetWorkflowCommandsDisabled(HWND window, bool disabled) const;

private:
    struct AcceleratorDestroyer {
        void operator()(HACCEL table) const { ::DestroyAcceleratorTable(table); }
    };

    HMENU menu_;
    HMENU labelSizes_ = nullptr;  // the submenu of the label sizes, part of menu_
    std::unique_ptr<std::remove_pointer_t<HACCEL>, AcceleratorDestroyer> accelerators_;
};

}  // namespace korvel::win32
