#pragma once
// The private folder over POSIX: made by mkdtemp (mode 0700, a name no other process can
// predict) and removed with calls that are safe in a signal handler.
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/os/PrivateFolder.h"

namespace korvel::platform {

// FileSystem::MakePrivateFolder: "nameStart-<process id>-<random>" under the first of
// /dev/shm, $XDG_RUNTIME_DIR, $TMPDIR and /tmp that is writable and has room for room
// bytes. A parent whose name GBK cannot carry is passed over, so the folder's GBK path
// names the same folder.
std::unique_ptr<PrivateFolder> MakePosixPrivateFolder(std::string_view nameStart, uint64_t room);

// FileSystem::RemoveLeftPrivateFolders: from each of those places, the folders of
// nameStart left by this user's ended processes (LeftFolders.h).
void RemovePosixLeftPrivateFolders(std::string_view nameStart);

}  // namespace korvel::platform
