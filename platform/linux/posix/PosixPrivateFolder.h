#pragma once
// The private folder over POSIX: made by mkdtemp (mode 0700, a name no other process can
// predict) and removed with calls that are safe in a signal handler.
#include <memory>
#include <string_view>

#include "core/os/PrivateFolder.h"

namespace korvel::platform {

// FileSystem::MakePrivateFolder: "nameStart-<process id>-<random>" under /dev/shm when it
// is writable, else under $TMPDIR, else under /tmp. A parent whose name GBK cannot carry
// is passed over, so the folder's GBK path names the same folder.
std::unique_ptr<PrivateFolder> MakePosixPrivateFolder(std::string_view nameStart);

}  // namespace korvel::platform
