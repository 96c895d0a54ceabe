#pragma once
// Libraries over the dynamic linker (dlopen): a declared "X.dll" is the shared object
// "libX.so".
#include "core/os/LibraryLoader.h"

namespace korvel::platform {

class PosixLibraryLoader final : public LibraryLoader {
public:
    // "QRCodeWin32.dll" -> "libQRCodeWin32.so"; a folder in front is kept, and a name that
    // does not end in ".dll" (letter case ignored) is taken as a shared object's own name.
    std::string FileNameOf(std::string_view declaredName) const override;
    // A name holding "/" names its folder.
    bool NamesItsFolder(std::string_view declaredName) const override;
    void* Load(const Text& path) const override;
    // The dynamic linker's standard search: its run path and the system's folders, never
    // the program's own folder.
    void* LoadFromSystemFolder(std::string_view fileName) const override;
    void* Find(void* library, std::string_view function) const override;
    void Release(void* library) const override;
};

// The one instance the program registers; never destroyed.
const PosixLibraryLoader& SharedPosixLibraryLoader();

}  // namespace korvel::platform
