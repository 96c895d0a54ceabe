// Start-up: the platform's stand-ins, the window system, the program's folder as the
// current directory, then the one window and its event loop until the window is closed.
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QDir>

#include "app/qt/MainWindow.h"
#include "app/qt/SignalEnding.h"
#include "app/qt/StartupScreenshot.h"
#include "app/qt/ToolkitTranslations.h"
#include "app/qt/WindowHooks.h"
#include "core/CodePage.h"
#include "core/Services.h"
#include "platform/Platform.h"
#include "qr/TemporaryImagePath.h"

namespace {

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// Qt would abort with a long message of its own; a plain line says what to do instead.
bool HasDisplay() { return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM"); }

}  // namespace

int main(int argc, char** argv) {
    if (!HasDisplay()) {
        std::fputs("korvel-qr: no display available (set DISPLAY or QT_QPA_PLATFORM=offscreen)\n", stderr);
        return 1;
    }
    korvel::platform::Install();
    // What a killed program left goes before anything of this one is made.
    korvel::RemovePictureFoldersOfEndedPrograms();
    // COM stays started on the user-interface thread for the life of the process.
    const korvel::platform::ComOnThisThread com;
    QApplication application(argc, argv);
    const korvel::ToolkitTranslations translations;
    const korvel::WindowHooks hooks;
    // Relative paths, the outside libraries' included, resolve in the program's folder.
    QDir::setCurrent(QString::fromStdString(korvel::GbkToUtf8(korvel::ProgramDirectory())));

    korvel::MainWindow window;
    // Leaving every event loop, nested ones included, is what a close inside a workflow
    // does not do by itself: a message box or the folder browser may be open.
    const korvel::SignalEnding ending([&window] {
        window.close();
        QCoreApplication::exit(0);
    });
    window.PlaceCentred();
    window.show();
    korvel::SaveScreenshotWhenShown(window);
    const int exitCode = application.exec();
    if (ending.Received() != 0) korvel::EndBySignal(ending.Received());
    return exitCode;
}
