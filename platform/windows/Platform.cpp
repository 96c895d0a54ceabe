#include "platform/Platform.h"

#include <objbase.h>
#include <windows.h>

#include "core/CodePage.h"
#include "core/automation/AutomationRegistry.h"
#include "core/os/FileSystem.h"
#include "core/os/LibraryLoader.h"
#include "core/os/ThreadError.h"
#include "platform/windows/Win32CodePage.h"
#include "platform/windows/Win32FileSystem.h"
#include "platform/windows/Win32LibraryLoader.h"
#include "platform/windows/com/DispatchInstance.h"

namespace korvel::platform {

void Install() {
    SetCodePage936(&SharedWin32CodePage());
    SetFileSystem(&SharedWin32FileSystem());
    SetLibraryLoader(&SharedWin32LibraryLoader());
    SetThreadErrorReader([]() -> uint32_t { return ::GetLastError(); });
    RegisterSystemLibraries();
    // The automation classes are the system's own, created through COM.
    SetSystemClassFactory(&CreateDispatchInstance);
}

// Nothing stands in for a system library on Windows: the binding layer loads the real
// Winhttp.dll, kernel32.dll and ole32.dll by name.
void RegisterSystemLibraries() {}

// A failure to start COM shows later, as the first object that cannot be created.
ComOnThisThread::ComOnThisThread() : started_(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}

ComOnThisThread::~ComOnThisThread() {
    if (started_) ::CoUninitialize();
}

}  // namespace korvel::platform
