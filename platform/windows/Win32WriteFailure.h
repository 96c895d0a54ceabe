#pragma once
// What a Win32 error met while a file is put into the chosen folder says about the export:
// this file alone fails, or the folder, which would fail every other file too. Decided
// from what Windows documents of each error, so that a table of the errors Windows gives
// can test it where Wine cannot give them (Controlled Folder Access, a drive's root, a
// path past MAX_PATH where long paths are not enabled).
#include <windows.h>

#include <cstddef>

#include "core/os/WriteReport.h"

namespace korvel::platform {

// Which step met the error: making a new file of ours says what the folder allows; the
// file under the name and the rename over it say what that one file allows.
enum class WriteStep { kNewFile, kExistingFile };

// The folder as it was found after ERROR_PATH_NOT_FOUND: still there (its held handle
// neither failed nor waits for deletion) or gone, and the length of the file's full path
// in UTF-16 units.
struct FolderLook {
    bool folderThere = true;
    std::size_t pathLength = 0;
};

// ERROR_ACCESS_DENIED for a new file is the folder refusing new files; for the file under
// the name, that file's own rights (read-only) or a program holding it. ERROR_PATH_NOT_FOUND
// is the folder gone only when it is: with the folder there it is a path too long for the
// system (MAX_PATH or more: the name is too long) or this file's own trouble.
WriteFailure WriteFailureOf(DWORD error, WriteStep step, FolderLook look = {});

}  // namespace korvel::platform
