#pragma once
// What the program needs of an operating system's file system. core/ declares it; the
// platform folder implements it and registers it at start-up (platform::Install), as it
// does the code page. Paths are GBK Text: the platform converts them to its file system's
// own names at the last moment. The program reaches it through core/Services.h.
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/Text.h"
#include "core/os/PrivateFolder.h"
#include "core/os/WholeFile.h"
#include "core/os/WriteReport.h"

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

    // Creates the file at path, or replaces what an existing regular file holds, with
    // bytes, holding an exclusive lock while it is open. A file locked elsewhere fails and
    // keeps its contents; a link (even one into the folder) or a special file under the
    // name is neither followed nor opened for writing, and nothing waits for a reader.
    // After a failed write the file keeps what was written (report.writingBegan tells).
    // The caller has checked the name.
    virtual bool WriteWholeFileLocked(const Text& path, std::string_view bytes, WriteReport& report) const = 0;

    // Deletes the file; true when it was deleted.
    virtual bool RemoveFile(const Text& path) const = 0;

    // Gives the file at from the name to, in one step (not called ReplaceFile, which is a
    // Windows macro): whatever stood under to (a file, or
    // a link, which is not followed) is replaced, so a reader finds the old file or the new
    // one, never a part. A folder under to is left alone and the call fails. Both paths
    // name the same folder.
    virtual bool RenameReplacing(const Text& from, const Text& to) const = 0;

    // A new folder that only this user can enter, named nameStart followed by the process
    // id and a part no other process can predict, on a memory-backed file system when
    // there is a writable one. Null when none can be made.
    virtual std::unique_ptr<PrivateFolder> MakePrivateFolder(std::string_view nameStart) const = 0;
};

// Registers the file system (not owned; it must outlive its use). Null unregisters.
void SetFileSystem(const FileSystem* fileSystem);
// The registered file system; the fatal report when none is registered.
const FileSystem& TheFileSystem();

}  // namespace korvel
