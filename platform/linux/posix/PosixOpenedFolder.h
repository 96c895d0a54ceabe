#pragma once
// The opened folder over POSIX: one descriptor of the folder, every file made relative to
// it (openat, renameat), so that a folder renamed away and replaced by a link keeps
// receiving the files and the link receives none.
#include "core/os/OpenedFolder.h"

namespace korvel::platform {

// FileSystem::OpenFolder: the GBK path is converted strictly (bytes that are no GBK name
// nothing), and its last component must be a folder itself, not a link to one.
FolderOpening OpenPosixFolder(const Text& path);

}  // namespace korvel::platform
