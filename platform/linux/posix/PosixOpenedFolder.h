#pragma once
// The opened folder over POSIX: one descriptor of the folder, every file made relative to
// it (openat, renameat), so that a folder renamed away and replaced by a link keeps
// receiving the files and the link receives none.
#include "core/os/OpenedFolder.h"

namespace korvel::platform {

// How a file for a free name is made before it takes the name: unnamed (O_TMPFILE, where
// the file system has it), or under a temporary name of the folder, as on file systems
// without unnamed files; a test chooses the second to reach that way on any file system.
enum class NewFiles { kUnnamedWherePossible, kNamed };

// FileSystem::OpenFolder: the GBK path is converted strictly (bytes that are no GBK name
// nothing), and its last component must be a folder itself, not a link to one.
FolderOpening OpenPosixFolder(const Text& path, NewFiles newFiles = NewFiles::kUnnamedWherePossible);

}  // namespace korvel::platform
