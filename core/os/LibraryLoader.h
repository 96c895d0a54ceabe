#pragma once
// What the binding layer needs of an operating system to reach an outside library: load
// it by file name, find a function in it, release it. core/ declares it; the platform
// folder implements it and registers it at start-up (platform::Install).
#include <string>
#include <string_view>

#include "core/Text.h"

namespace korvel {

class LibraryLoader {
public:
    virtual ~LibraryLoader() = default;

    // The platform's file name for a library name of the declaration table
    // ("QRCodeWin32.dll"); a folder in front of it is kept.
    virtual std::string FileNameOf(std::string_view declaredName) const = 0;

    // True when a declared name says itself where the library lies, so the program's
    // folder is not searched first.
    virtual bool NamesItsFolder(std::string_view declaredName) const = 0;

    // Loads the library at path (GBK): a path that names its folder, or a bare file name
    // for the platform's standard search. An opaque handle, or null when nothing loads.
    // Each load is one reference of its own, released on its own.
    virtual void* Load(const Text& path) const = 0;

    // Loads a library that comes with the operating system, by its file name alone, from
    // the system's own folder only: never from the program's folder, the current folder
    // or PATH, where a file of that name could have been planted. Null when it does not
    // load there.
    virtual void* LoadFromSystemFolder(std::string_view fileName) const = 0;

    // The function's address in a loaded library; null when the library lacks it.
    virtual void* Find(void* library, std::string_view function) const = 0;

    virtual void Release(void* library) const = 0;
};

// Registers the loader (not owned; it must outlive its use). Null unregisters.
void SetLibraryLoader(const LibraryLoader* loader);
// The registered loader; the fatal report when none is registered.
const LibraryLoader& TheLibraryLoader();

}  // namespace korvel
