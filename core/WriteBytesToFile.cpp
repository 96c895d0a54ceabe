// WriteBytesToFile: the one way the program writes a file of its own. The program's rule
// for the name is kept here; the platform's file system writes.
#include "core/FileName.h"
#include "core/Services.h"
#include "core/os/FileSystem.h"

namespace korvel {
namespace {

// A file name (the path's last component) must be a portable one; the folders in front
// of it are the user's and may be named as the user likes.
bool HasPortableFileName(const Text& path, char separator) {
    return IsPortableFileName(path.view().substr(FileNameStart(path.view(), separator)));
}

}  // namespace

bool WriteBytesToFile(const Text& path, const Bytes& data, WriteReport* report) {
    WriteReport scratch;
    WriteReport& outcome = report ? *report : scratch;
    outcome = WriteReport();
    const FileSystem& files = TheFileSystem();
    if (path.empty() || !HasPortableFileName(path, files.Separator())) {
        outcome.failure = WriteFailure::kNameNotAllowed;
        return false;
    }
    return files.WriteWholeFileLocked(path, data.view(), outcome);
}

}  // namespace korvel
