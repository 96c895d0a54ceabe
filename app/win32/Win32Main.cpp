// Start-up on Windows: the platform, COM for the window's thread, the fatal report's box,
// the program's folder as the current directory, then the one window and its message
// loop until the window is closed.
#include <windows.h>

#include <optional>
#include <string>

#include "app/win32/Win32MainWindow.h"
#include "app/win32/Win32MessagePump.h"
#include "app/win32/Win32Text.h"
#include "core/Services.h"
#include "platform/Platform.h"
#include "platform/windows/FatalReportBox.h"
#include "qr/TemporaryImagePath.h"

namespace {

// Relative paths, the outside libraries' included, resolve in the program's folder.
void EnterProgramDirectory() {
    const std::optional<std::wstring> folder = korvel::win32::WidePathOf(korvel::ProgramDirectory());
    if (folder && !folder->empty()) ::SetCurrentDirectoryW(folder->c_str());
}

}  // namespace

int main() {
    korvel::platform::Install();
    // COM stays started on the user-interface thread for the life of the process.
    const korvel::platform::ComOnThisThread com;
    korvel::platform::InstallFatalReportBox();
    EnterProgramDirectory();
    // What a killed program left goes before anything of this one is made.
    korvel::RemovePictureFoldersOfEndedPrograms();

    korvel::win32::MainWindow::RegisterClasses();
    korvel::win32::MainWindow window([] { ::PostQuitMessage(0); });
    korvel::win32::MessagePump pump(window);
    window.Show();
    return pump.Run();
}
