/*
 * Wires the Linux implementations into core/. Install sets the code page converter, file system
 * and library loader, then registers the system libraries and automation classes.
 */
#include "platform/Platform.h"

#include "core/CodePage.h"
#include "core/os/FileSystem.h"
#include "core/os/LibraryLoader.h"
#include "platform/linux/IcuCodePage.h"
#include "platform/linux/Ole32.h"
#include "platform/linux/Registrations.h"
#include "platform/linux/posix/PosixFileSystem.h"
#include "platform/linux/posix/PosixLibraryLoader.h"

namespace korvel::platform {

void Install() {
    SetCodePage936(&SharedIcuCodePage());
    SetFileSystem(&SharedPosixFileSystem());
    SetLibraryLoader(&SharedPosixLibraryLoader());
    RegisterSystemLibraries();
    RegisterAutomationClasses();
}

void RegisterSystemLibraries() {
    RegisterKernelAndCom();
    RegisterWinHttp();
}

// S_OK (0) and S_FALSE (1) both count as started, and each needs its own CoUninitialize.
ComOnThisThread::ComOnThisThread() : started_(CoInitialize(nullptr) >= 0) {}

ComOnThisThread::~ComOnThisThread() {
    if (started_) CoUninitialize();
}

}  // namespace korvel::platform
