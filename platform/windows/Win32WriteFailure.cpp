#include "platform/windows/Win32WriteFailure.h"

namespace korvel::platform {

WriteFailure WriteFailureOf(DWORD error, WriteStep step, FolderLook look) {
    switch (error) {
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return WriteFailure::kDiskFull;
        case ERROR_WRITE_PROTECT:
            return WriteFailure::kFolderUnwritable;
        case ERROR_ACCESS_DENIED:
            // A new file of ours refused is the folder refusing every new file (a drive's
            // root, Program Files, a folder under Controlled Folder Access).
            return step == WriteStep::kNewFile ? WriteFailure::kFolderUnwritable : WriteFailure::kFileUnwritable;
        case ERROR_PATH_NOT_FOUND:
            if (!look.folderThere) return WriteFailure::kFolderMissing;
            return look.pathLength >= MAX_PATH ? WriteFailure::kNameTooLong : WriteFailure::kFileUnwritable;
        case ERROR_FILENAME_EXCED_RANGE:
            return WriteFailure::kNameTooLong;
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
            return WriteFailure::kNameNotAllowed;   // the system's own file-name rules
        case ERROR_CANT_ACCESS_FILE:                 // a reparse point the system will not open
            return WriteFailure::kNotARegularFile;
        default:
            return WriteFailure::kFileUnwritable;    // in use elsewhere, a failed write
    }
}

}  // namespace korvel::platform
