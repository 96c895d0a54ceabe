#pragma once
// Libraries over LoadLibraryExW and GetProcAddress. Declared names are Windows names
// already, so they are used as they stand.
#include "core/os/LibraryLoader.h"

namespace korvel::platform {

class Win32LibraryLoader final : public LibraryLoader {
public:
    std::string FileNameOf(std::string_view declaredName) const override;
    bool NamesItsFolder(std::string_view declaredName) const override;
    void* Load(const Text& path) const override;
    // From the system folder alone (LOAD_LIBRARY_SEARCH_SYSTEM32), its dependencies too.
    void* LoadFromSystemFolder(std::string_view fileName) const override;
    void* Find(void* library, std::string_view function) const override;
    void Release(void* library) const override;
};

// The one instance the program registers.
const Win32LibraryLoader& SharedWin32LibraryLoader();

}  // namespace korvel::platform
