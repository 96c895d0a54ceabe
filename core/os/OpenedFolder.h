#pragma once
// A folder opened once, into which files are then written by name: whatever later happens
// to the path that named it (the folder renamed away and a link put in its place), the
// files go into this folder or nowhere. FileSystem::OpenFolder opens it.
#include <memory>
#include <string_view>

#include "core/Text.h"
#include "core/os/WriteReport.h"

namespace korvel {

class OpenedFolder {
public:
    virtual ~OpenedFolder() = default;

    // Puts bytes under the file name `name` (GBK, one component the caller has checked)
    // in this folder. The bytes are written whole under a temporary name of the folder and
    // then renamed over the name, so the name holds either what it held before or the new
    // file whole, even when the process is killed half way. What stands under the name is
    // never followed, opened for writing or replaced when it is a link, a folder, a
    // special file or a file with a second name (hard link); a file in use elsewhere
    // (locked, or held open on Windows) keeps its contents and the call fails. A file the
    // user may not write (read-only) is not replaced either.
    virtual bool PutWholeFile(const Text& name, std::string_view bytes, WriteReport& report) const = 0;
};

// An opened folder, or why the path names none that can be written into.
struct FolderOpening {
    std::unique_ptr<OpenedFolder> folder;   // null when it could not be opened
    // kNameNotAllowed: no GBK path; kNotARegularFile: a link or no folder under the path;
    // kFolderMissing; kFolderUnwritable: no access to it.
    WriteFailure failure = WriteFailure::kNone;
};

}  // namespace korvel
