#include "platform/linux/posix/PosixFileSystem.h"

#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <climits>
#include <string>

#include "core/CodePage.h"
#include "platform/linux/posix/PosixOpenedFolder.h"
#include "platform/linux/posix/PosixPrivateFolder.h"
#include "platform/linux/posix/WholeFileRead.h"

namespace korvel::platform {
namespace {

// The file system's name for a GBK path. A thread names the same file over and over (a
// picture file is removed, read and removed again for every picture), so each thread keeps
// its last conversion. Valid until the thread's next call.
const std::string& FileSystemName(const Text& path) {
    thread_local Text lastPath;
    thread_local std::string lastName;
    thread_local bool converted = false;
    if (!converted || path != lastPath) {
        lastName = GbkToUtf8(path);
        lastPath = path;
        converted = true;
    }
    return lastName;
}

}  // namespace

// The running program file as the kernel names it.
Text PosixFileSystem::ProgramFile() const {
    std::string path(PATH_MAX, '\0');
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0) return Text();
        if (static_cast<std::size_t>(length) < path.size()) {
            path.resize(static_cast<std::size_t>(length));
            return Utf8ToGbk(path);
        }
        path.resize(path.size() * 2);  // cut short: try again with more room
    }
}

WholeFile PosixFileSystem::ReadWholeFile(const Text& path, uint64_t sizeLimit) const {
    return ReadWholeFileAt(FileSystemName(path), sizeLimit);
}

FolderOpening PosixFileSystem::OpenFolder(const Text& path) const { return OpenPosixFolder(path); }

bool PosixFileSystem::RemoveFile(const Text& path) const { return ::unlink(FileSystemName(path).c_str()) == 0; }

bool PosixFileSystem::RenameReplacing(const Text& from, const Text& to) const {
    // A copy: the next conversion reuses the thread's name.
    const std::string fromName = FileSystemName(from);
    return ::rename(fromName.c_str(), FileSystemName(to).c_str()) == 0;
}

// Whatever lstat cannot rule out stands there.
bool PosixFileSystem::Exists(const Text& path) const {
    struct stat status {};
    return ::lstat(FileSystemName(path).c_str(), &status) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

std::unique_ptr<PrivateFolder> PosixFileSystem::MakePrivateFolder(std::string_view nameStart, uint64_t room) const {
    return MakePosixPrivateFolder(nameStart, room);
}

void PosixFileSystem::RemoveLeftPrivateFolders(std::string_view nameStart) const {
    RemovePosixLeftPrivateFolders(nameStart);
}

const PosixFileSystem& SharedPosixFileSystem() {
    // Never destroyed: exit handlers may still reach the files after static objects are gone.
    static const auto* const instance = new PosixFileSystem;
    return *instance;
}

}  // namespace korvel::platform
