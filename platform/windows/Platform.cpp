#include "platform/Platform.h"

#include <objbase.h>
#include <windows.h>

#include <cstdint>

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

// Whether each live ComOnThisThread of this thread started COM, one bit per object by
// nesting depth: only a start that succeeded is matched by CoUninitialize. The objects
// nest, so the last one made is the first one destroyed. Plain values only: a thread-local
// object with a destructor is run after its storage was freed when a thread ends here.
constexpr int kDeepestNesting = 64;
thread_local uint64_t t_started = 0;
thread_local int t_depth = 0;

}  // namespace

// A failure to start COM shows later, as the first object that cannot be created. Nested
// deeper than any caller goes, an object leaves COM as the outer ones set it.
ComOnThisThread::ComOnThisThread() {
    const bool started = t_depth < kDeepestNesting && SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    if (t_depth < kDeepestNesting) t_started = (t_started & ~(uint64_t{1} << t_depth)) | (uint64_t{started} << t_depth);
    ++t_depth;
}

ComOnThisThread::~ComOnThisThread() {
    --t_depth;
    if (t_depth < kDeepestNesting && (t_started >> t_depth & 1) != 0) ::CoUninitialize();
}

}  // namespace korvel::platform
