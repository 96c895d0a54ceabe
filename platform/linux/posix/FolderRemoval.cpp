#include "platform/linux/posix/FolderRemoval.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace korvel::platform {
namespace {

// Subfolders deeper than this are left: the program's own go one level down.
constexpr int kDeepestLevel = 4;
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

bool IsSelfOrParent(const char* name) { return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0; }

void RemoveContents(int folder, int level);

// Removes one entry of the folder: a file or link at once, a subfolder with what it holds.
bool RemoveEntry(int folder, const char* name, int level) {
    if (::unlinkat(folder, name, 0) == 0) return true;
    if (errno != EISDIR || level >= kDeepestLevel) return false;
    const int subfolder = ::openat(folder, name, kFolderFlags);
    if (subfolder >= 0) {
        RemoveContents(subfolder, level + 1);
        ::close(subfolder);
    }
    return ::unlinkat(folder, name, AT_REMOVEDIR) == 0;
}

// Reads the folder's entries straight from the kernel into a buffer on the stack, as
// readdir would need memory of its own. Removing entries while they are listed may hide
// others, so the listing starts again until a pass removes nothing.
void RemoveContents(int folder, int level) {
    alignas(struct dirent64) char entries[1024];
    bool removedSome = true;
    while (removedSome) {
        removedSome = false;
        if (::lseek(folder, 0, SEEK_SET) != 0) return;
        ssize_t listed;
        while ((listed = ::getdents64(folder, entries, sizeof entries)) > 0) {
            for (ssize_t at = 0; at < listed;) {
                const auto* entry = reinterpret_cast<const struct dirent64*>(entries + at);
                at += entry->d_reclen;
                if (!IsSelfOrParent(entry->d_name) && RemoveEntry(folder, entry->d_name, level)) removedSome = true;
            }
        }
    }
}

}  // namespace

void RemoveFolderTree(const char* utf8Path) {
    const int savedErrno = errno;   // a signal handler leaves errno as it found it
    const int folder = ::open(utf8Path, kFolderFlags);
    if (folder >= 0) {
        RemoveContents(folder, 1);
        ::close(folder);
    }
    ::rmdir(utf8Path);
    errno = savedErrno;
}

}  // namespace korvel::platform
