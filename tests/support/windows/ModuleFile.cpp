/*
 * Finds the file of the program or library holding an address and tests whether that file lies
 * directly in the system directory.
 */
#include "tests/support/windows/ModuleFile.h"

#include <windows.h>

#include <filesystem>

namespace korvel::testing_support {

std::wstring ModuleFileHolding(const void* address) {
    HMODULE module = nullptr;
    // FROM_ADDRESS treats the pointer as an address, not a name; UNCHANGED_REFCOUNT means no
    // FreeLibrary is owed.
    if (!::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              static_cast<LPCWSTR>(address), &module)) {
        return {};
    }
    wchar_t path[MAX_PATH * 4];
    const DWORD length = ::GetModuleFileNameW(module, path, MAX_PATH * 4);
    // A length equal to the buffer size means the path was cut short, so that also yields empty.
    return length > 0 && length < MAX_PATH * 4 ? std::wstring(path, length) : std::wstring();
}

bool LiesInTheSystemFolder(const std::wstring& path) {
    wchar_t system[MAX_PATH];
    const UINT length = ::GetSystemDirectoryW(system, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return false;
    // Only the parent folder is compared, so a file in a subfolder of the system directory does
    // not match.
    const std::wstring folder = std::filesystem::path(path).parent_path().wstring();
    return ::CompareStringOrdinal(folder.c_str(), -1, system, -1, TRUE) == CSTR_EQUAL;
}

}  // namespace korvel::testing_support
