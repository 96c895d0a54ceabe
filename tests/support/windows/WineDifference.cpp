// Wine is told by the function its ntdll exports for its version, which Windows' lacks.
#include "tests/support/WineDifference.h"

#include <windows.h>

#include <cstdio>

namespace korvel::testing {

bool UnderWine() {
    static const bool underWine = [] {
        const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
        return ntdll && ::GetProcAddress(ntdll, "wine_get_version");
    }();
    return underWine;
}

bool WineDiffers(const char* why) {
    if (!why || !UnderWine()) return false;
    std::printf("[ wine     ] %s\n", why);
    return true;
}

}  // namespace korvel::testing
