// The operating system's registered parts, as the code page converter is registered.
#include "core/FatalError.h"
#include "core/os/FileSystem.h"

namespace korvel {
namespace {

const FileSystem* g_fileSystem = nullptr;

}  // namespace

void SetFileSystem(const FileSystem* fileSystem) { g_fileSystem = fileSystem; }

const FileSystem& TheFileSystem() {
    if (!g_fileSystem) ReportFatalError(0, Text("file system not registered"));
    return *g_fileSystem;
}

}  // namespace korvel
