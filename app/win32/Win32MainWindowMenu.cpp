// The menu bar of the Win32 MainWindow and the operations of the printable sheet: the bar
// above the designed client area, its commands, the save dialog and the system's viewer.
#include "app/win32/Win32FolderPicker.h"
#include "app/win32/Win32MainWindow.h"
#include "app/win32/Win32SheetFileDialog.h"
#include "app/win32/Win32Text.h"

namespace korvel::win32 {

void MainWindow::AttachMenu() {
    RECT client{};
    ::GetClientRect(Handle(), &client);
    if (!::SetMenu(Handle(), menu_.Handle())) return;
    // The frame that holds the same client area with the menu bar above it.
    RECT outer = client;
    ::AdjustWindowRectEx(&outer, static_cast<DWORD>(::GetWindowLongPtrW(Handle(), GWL_STYLE)), TRUE,
                         static_cast<DWORD>(::GetWindowLongPtrW(Handle(), GWL_EXSTYLE)));
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    const POINT origin = CentredOnScreen(width, height);
    ::SetWindowPos(Handle(), nullptr, origin.x, origin.y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void MainWindow::RunMenuCommand(MenuCommand command) {
    if (IsClosed()) return;
    if (menuCommands_.Run(command)) {
        menu_.CheckLabelSize(menuCommands_.CheckedLabelSize());
        return;
    }
    if (command == MenuCommand::kQuit) return Close();
    if (command == MenuCommand::kInstructions) {
        const std::wstring text = WideOfUtf8(InstructionsUtf8());
        ::MessageBoxW(Handle(), text.c_str(), L"使用说明", MB_OK);
    }
}

PathChoice MainWindow::AskForSheetFile(const Text& suggestedName) {
    return PathChoiceOf(sheetFileChooser_ ? sheetFileChooser_(suggestedName) : ChooseSheetFileToSave(Handle(), suggestedName));
}

bool MainWindow::StartViewer(const Text& path) {
    return viewerOpener_ ? viewerOpener_(path) : OpenWithAssociatedProgram(Handle(), path);
}

void MainWindow::DisableMenuCommands(bool disabled) { menu_.SetWorkflowCommandsDisabled(Handle(), disabled); }

}  // namespace korvel::win32
