#include "platform/Platform.h"

#include <objbase.h>
#include <windows.h>

#include <vector>

#include "core/CodePage.h"
#include "core/automation/AutomationRegistry.h"
#include "core/os/FileSystem.h"
#include "core/os/LibraryLoader.h"
#include "platform/windows/Win32CodePage.h"
#include "platform/windows/Win32FileSystem.h"
#include "platform/windows/Win32LibraryLoader.h"
#include "platform/windows/com/DispatchInstance.h"

namespace korvel::platform {

void Install() {
    SetCodePage936(&SharedWin32CodePage());
    SetFileSystem(&SharedWin32FileSystem());
    SetLibraryLoader(&SharedWin32LibraryLoader());
    RegisterSystemLibraries();
    // The automation classes are the system's own, created through COM.
    SetSystemClassFactory(&CreateDispatchInstance);
}

// Nothing stands in for a system library on Windows: the binding layer loads the real
// Winhttp.dll, kernel32.dll and ole32.dll by name.
void RegisterSystemLibraries() {}

namespace {

// Whether each live ComOnThisThread of this thread started COM: only a start that
// succeeded is matched by CoUninitialize. The objects nest, so the last one made is the
// first one destroyed.
std::vector<bool>& StartsOnThisThread() {
    thread_local std::vector<bool> starts;
    return starts;
}

}  // namespace

// A failure to start COM shows later, as the first object that cannot be created.
ComOnThisThread::ComOnThisThread() {
    StartsOnThisThread().push_back(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
}

ComOnThisThread::~ComOnThisThread() {
    const bool started = StartsOnThisThread().back();
    StartsOnThisThread().pop_back();
    if (started) ::CoUninitialize();
}

}  // namespace korvel::platform
