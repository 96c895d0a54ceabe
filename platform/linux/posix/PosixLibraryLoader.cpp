/*
 * Turns declared library names into shared-object names and drives the dynamic linker: the file
 * name is worked out first, then the library is loaded with dlopen, its functions looked up with
 * dlsym and the handle given back to dlclose.
 */
#include "platform/linux/posix/PosixLibraryLoader.h"

#include <dlfcn.h>

#include <string>

#include "core/AsciiCase.h"
#include "core/CodePage.h"

namespace korvel::platform {
namespace {

constexpr std::string_view kWindowsSuffix = ".dll";

}  // namespace

std::string PosixLibraryLoader::FileNameOf(std::string_view declaredName) const {
    const std::size_t slash = declaredName.rfind('/');
    const std::size_t fileStart = slash == std::string_view::npos ? 0 : slash + 1;
    const std::string_view folder = declaredName.substr(0, fileStart);
    const std::string_view file = declaredName.substr(fileStart);
    // A file named just ".dll" has no stem and is kept unchanged; "plugins/Foo.DLL" gives folder
    // "plugins/", stem "Foo" and so "plugins/libFoo.so".
    if (file.size() <= kWindowsSuffix.size() ||
        !EqualIgnoringAsciiCase(file.substr(file.size() - kWindowsSuffix.size()), kWindowsSuffix)) {
        return std::string(declaredName);
    }
    const std::string_view stem = file.substr(0, file.size() - kWindowsSuffix.size());
    return std::string(folder) + "lib" + std::string(stem) + ".so";
}

bool PosixLibraryLoader::NamesItsFolder(std::string_view declaredName) const {
    return declaredName.find('/') != std::string_view::npos;
}

void* PosixLibraryLoader::Load(const Text& path) const {
    // RTLD_NOW binds every symbol at load, so a missing one fails here rather than at a first
    // call; RTLD_LOCAL keeps its symbols from libraries loaded later.
    return ::dlopen(GbkToUtf8(path).c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* PosixLibraryLoader::LoadFromSystemFolder(std::string_view fileName) const { return Load(Text(fileName)); }

void* PosixLibraryLoader::Find(void* library, std::string_view function) const {
    // The copy gives dlsym the terminating null that a string_view need not have.
    return ::dlsym(library, std::string(function).c_str());
}

void PosixLibraryLoader::Release(void* library) const { ::dlclose(library); }

const PosixLibraryLoader& SharedPosixLibraryLoader() {
    // Never destroyed: the libraries are released at exit, after static objects are gone.
    static const auto* const instance = new PosixLibraryLoader;
    return *instance;
}

}  // namespace korvel::platform
