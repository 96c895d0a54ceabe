// The operating system's registered parts, as the code page converter is registered.
#include "core/FatalError.h"
#include "core/os/FileSystem.h"
#include "core/os/LibraryLoader.h"
#include "core/os/ThreadError.h"

namespace korvel {
namespace {

// Each starts null until start-up registers it; none is owned here, so whatever is registered must
// outlive every use of it.
const FileSystem* g_fileSystem = nullptr;
const LibraryLoader* g_libraryLoader = nullptr;
ThreadErrorReader g_threadErrorReader = nullptr;

}  // namespace

void SetFileSystem(const FileSystem* fileSystem) { g_fileSystem = fileSystem; }

const FileSystem& TheFileSystem() {
    // With nothing registered, the fatal report is raised before the dereference below is reached.
    if (!g_fileSystem) ReportFatalError(0, Text("file system not registered"));
    return *g_fileSystem;
}

void SetLibraryLoader(const LibraryLoader* loader) { g_libraryLoader = loader; }

void SetThreadErrorReader(ThreadErrorReader reader) { g_threadErrorReader = reader; }

// Without a registered reader every thread's error reads as 0, rather than raising a fatal report
// as the other two accessors do.
uint32_t LastThreadError() { return g_threadErrorReader ? g_threadErrorReader() : 0; }

const LibraryLoader& TheLibraryLoader() {
    if (!g_libraryLoader) ReportFatalError(0, Text("library loader not registered"));
    return *g_libraryLoader;
}

}  // namespace korvel
