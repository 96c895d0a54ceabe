#include "platform/windows/Win32LibraryLoader.h"

#include <windows.h>

#include "core/FileName.h"
#include "platform/windows/WidePath.h"

namespace korvel::platform {

std::string Win32LibraryLoader::FileNameOf(std::string_view declaredName) const { return std::string(declaredName); }

// A drive letter or either separator names a place. Only '\\' can also be the second byte
// of a GBK character, so the name is walked character by character for it.
bool Win32LibraryLoader::NamesItsFolder(std::string_view declaredName) const {
    return declaredName.find_first_of("/:") != std::string_view::npos || FileNameStart(declaredName, '\\') != 0;
}

// A path with a folder loads the library's own dependencies from that folder first
// (LOAD_WITH_ALTERED_SEARCH_PATH). A bare name takes the safe search: the program's
// folder, then the system folders; never the current folder or PATH, where anyone who can
// write a folder could plant a library of that name.
void* Win32LibraryLoader::Load(const Text& path) const {
    const std::optional<std::wstring> wide = WidePathOf(path);
    if (!wide) return nullptr;
    const DWORD flags = NamesItsFolder(path.view()) ? LOAD_WITH_ALTERED_SEARCH_PATH : LOAD_LIBRARY_SEARCH_DEFAULT_DIRS;
    return ::LoadLibraryExW(wide->c_str(), nullptr, flags);
}

// LOAD_LIBRARY_SEARCH_SYSTEM32 needs Windows 8 or later (Windows 7 only with KB2533623);
// where the flag is unknown nothing loads, and the binding ends with its fatal report
// rather than take a library from anywhere else.
void* Win32LibraryLoader::LoadFromSystemFolder(std::string_view fileName) const {
    const std::optional<std::wstring> wide = WidePathOf(Text(fileName));
    if (!wide) return nullptr;
    return ::LoadLibraryExW(wide->c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

void* Win32LibraryLoader::Find(void* library, std::string_view function) const {
    // Function names are ASCII; GetProcAddress has no wide form.
    return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(library), std::string(function).c_str()));
}

void Win32LibraryLoader::Release(void* library) const { ::FreeLibrary(static_cast<HMODULE>(library)); }

const Win32LibraryLoader& SharedWin32LibraryLoader() {
    // Never destroyed: the libraries are released at exit, after static objects are gone.
    static const auto* const instance = new Win32LibraryLoader;
    return *instance;
}

}  // namespace korvel::platform
