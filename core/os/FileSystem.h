#pragma once
// What the program needs of an operating system's file system. core/ declares it; the
// platform folder implements it and registers it at start-up (platform::Install), as it
// does the code page. Paths are GBK Text: the platform converts them to its file system's
// own names at the last moment. The program reaches it through core/Services.h.
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/Text.h"
#include "core/os/OpenedFolder.h"
#include "core/os/PrivateFolder.h"
#include "core/os/WholeFile.h"

namespace korvel {

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // The byte between a folder and a name inside it ('/' on Linux).
    virtual char Separator() const = 0;

    // The GBK path of the running program's file; the empty text when it cannot be known.
    virtual Text ProgramFile() const = 0;

    // The regular file at path, whole, when it holds at most sizeLimit bytes. Other
    // readers may have it open.
    virtual WholeFile ReadWholeFile(const Text& path, uint64_t sizeLimit) const = 0;

    // Opens the folder at path (GBK) for OpenedFolder::PutWholeFile. A link under the path's
    // last component is refused, not followed. On Windows the folder cannot be renamed or
    // removed while it is open.
    virtual FolderOpening OpenFolder(const Text& path) const = 0;

    // Deletes the file; true when it was deleted.
    virtual bool RemoveFile(const Text& path) const = 0;

    // Gives the file at from the name to, in one step (not called ReplaceFile, which is a
    // Windows macro): whatever stood under to (a file, or
    // a link, which is not followed) is replaced, so a reader finds the old file or the new
    // one, never a part. A folder under to is left alone and the call fails. Both paths
    // name the same folder.
    virtual bool RenameReplacing(const Text& from, const Text& to) const = 0;

    // True when anything at all stands under path, even what cannot be opened (a file
    // waiting for its last handle to close before it goes) or a link leading nowhere.
    virtual bool Exists(const Text& path) const = 0;

    // A new folder that only this user can enter, named nameStart followed by "-", the
    // process id, "-" and a part no other process can predict, with room for a file of
    // room bytes: on a memory-backed file system when there is a writable one with that
    // room, else in the first of the user's or the system's temporary places that has it.
    // Null when none can be made.
    virtual std::unique_ptr<PrivateFolder> MakePrivateFolder(std::string_view nameStart, uint64_t room) const = 0;
    // Removes, from every place MakePrivateFolder may use, the folders of that name start
    // that this user's processes left and that no longer run (killed ones): only what is
    // provably such a folder; anything else stays.
    virtual void RemoveLeftPrivateFolders(std::string_view nameStart) const = 0;
};

// Registers the file system (not owned; it must outlive its use). Null unregisters.
void SetFileSystem(const FileSystem* fileSystem);
// The registered file system; the fatal report when none is registered.
const FileSystem& TheFileSystem();

}  // namespace korvel
