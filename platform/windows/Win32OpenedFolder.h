#pragma once
// The opened folder over the wide Win32 calls. The folder is held open without
// FILE_SHARE_DELETE for as long as the object lives, so nobody can rename or remove it
// meanwhile: the path that named it keeps naming it, and every file made by that path
// lands in it. (Making a file relative to a folder handle is no documented Win32 call;
// holding the folder still is.) A file is written under a temporary name, shared with
// nobody, and renamed through its own handle (SetFileInformationByHandle, FileRenameInfo),
// so no other program can step in between.
#include "core/os/OpenedFolder.h"

namespace korvel::platform {

// FileSystem::OpenFolder: the GBK path is converted strictly (code page 936); a folder
// that is a link to another place (a name-surrogate reparse point) is refused.
FolderOpening OpenWin32Folder(const Text& path);

}  // namespace korvel::platform
