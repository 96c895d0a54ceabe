// WriteBytesToFile: the one way the program writes a file of its own. The program's rule
// for the name is kept here; the platform's file system opens the folder and writes.
#include "core/FileName.h"
#include "core/Services.h"
#include "core/os/FileSystem.h"

namespace korvel {
namespace {

// The folder part of a GBK path: "." for a bare name; a root ("/", "C:\") keeps its
// separator, any other folder loses it.
Text FolderOf(std::string_view path, std::size_t nameStart, char separator) {
    if (nameStart == 0) return Text(".");
    std::string_view folder = path.substr(0, nameStart);
    const bool root = folder.size() == 1 || (folder.size() == 3 && folder[1] == ':');
    if (!root && folder.back() == separator) folder.remove_suffix(1);
    return Text(std::string(folder));
}

}  // namespace

bool WriteBytesToFile(const Text& path, const Bytes& data, WriteReport* report) {
    WriteReport scratch;
    WriteReport& outcome = report ? *report : scratch;
    outcome = WriteReport();
    const FileSystem& files = TheFileSystem();
    const std::size_t nameStart = FileNameStart(path.view(), files.Separator());
    // A file name (the path's last component) must be a portable one; the folders in front
    // of it are the user's and may be named as the user likes.
    const Text name(std::string(path.view().substr(nameStart)));
    if (path.empty() || !IsPortableFileName(name.view())) {
        outcome.failure = WriteFailure::kNameNotAllowed;
        return false;
    }
    if (name.empty()) {   // the path ends in a separator: it names a folder
        outcome.failure = WriteFailure::kNotARegularFile;
        return false;
    }
    const FolderOpening opening = files.OpenFolder(FolderOf(path.view(), nameStart, files.Separator()));
    if (!opening.folder) {
        // A link where the folder should be is no folder that a file can be put in.
        outcome.failure = opening.failure;
        return false;
    }
    return opening.folder->PutWholeFile(name, data.view(), outcome);
}

}  // namespace korvel
