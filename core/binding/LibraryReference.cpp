#include "core/binding/LibraryReference.h"

#include <map>

#include "core/Services.h"
#include "core/TextOperations.h"
#include "core/binding/Binding.h"
#include "core/binding/Declarations.h"
#include "core/binding/LibraryName.h"
#include "core/binding/SystemLibraries.h"
#include "core/os/LibraryLoader.h"

namespace korvel::binding {
namespace {

// Never destroyed, like the rest of the binding state.
std::map<std::string, int, std::less<>>& LoadCounts() {
    static auto* const counts = new std::map<std::string, int, std::less<>>;
    return *counts;
}

std::optional<Text>& ProgramDirectoryOverride() {
    static auto* const folder = new std::optional<Text>;
    return *folder;
}

// The encoder is the one library of the program's own, shipped beside it; every other
// declared library comes with the operating system.
bool IsOurOwnLibrary(std::string_view name) { return FoldedLibraryName(name) == FoldedLibraryName(kEncoderDll.view()); }

// Our own library: the copy next to the program wins over any other copy the standard
// search would find. A system library: only the system's own copy, so a file of its name
// left beside the program (in a download folder, say) never stands in for it.
void* LoadFromFile(std::string_view name) {
    const LibraryLoader& loader = TheLibraryLoader();
    if (!IsOurOwnLibrary(name)) return loader.LoadFromSystemFolder(loader.FileNameOf(name));
    const Text file(loader.FileNameOf(name));
    if (!loader.NamesItsFolder(name)) {
        const Text folder = ProgramDirectoryOverride().value_or(ProgramDirectory());
        if (!folder.empty()) {
            if (void* handle = loader.Load(ConcatText(folder, PathSeparator(), file))) return handle;
        }
    }
    return loader.Load(file);
}

}  // namespace

std::optional<LibraryReference> LoadLibraryReference(std::string_view name) {
    if (name.empty()) return std::nullopt;  // a loader may hand back the program itself
    LibraryReference library{.name = std::string(name)};
    if (!IsSystemLibrary(name)) {
        library.handle = LoadFromFile(name);
        if (!library.handle) return std::nullopt;
    }
    ++LoadCounts()[FoldedLibraryName(name)];
    return library;
}

void* FindFunction(const LibraryReference& library, std::string_view function) {
    if (!library.handle) return FindSystemFunction(library.name, function);
    return TheLibraryLoader().Find(library.handle, function);
}

void ReleaseLibraryReference(const LibraryReference& library) {
    if (library.handle) TheLibraryLoader().Release(library.handle);
}

int LoadsOf(std::string_view name) {
    const auto count = LoadCounts().find(FoldedLibraryName(name));
    return count == LoadCounts().end() ? 0 : count->second;
}

void ResetLoadCounts() { LoadCounts().clear(); }

void OverrideProgramDirectory(std::optional<Text> folder) { ProgramDirectoryOverride() = std::move(folder); }

}  // namespace korvel::binding
