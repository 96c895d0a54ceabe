#include "platform/linux/posix/LockedFileWrite.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/linux/posix/Descriptor.h"

namespace korvel::platform {
namespace {

bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written == 0) errno = EIO;   // no progress and no error: nothing more will go
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The folder part of a path, "." for a bare name, "/" for the root.
std::string FolderOf(const std::string& utf8Path) {
    const std::size_t separator = utf8Path.rfind('/');
    if (separator == std::string::npos) return ".";
    return separator == 0 ? "/" : utf8Path.substr(0, separator);
}

// Whether a failure belongs to this file or to its folder, which would fail every file.
WriteFailure FailureOf(int error, const std::string& utf8Path) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return WriteFailure::kDiskFull;
        case ENOENT:
        case ENOTDIR:
            return WriteFailure::kFolderMissing;
        case EROFS:
            return WriteFailure::kFolderUnwritable;
        case EACCES:
        case EPERM:
            // The file's own rights, or the folder's?
            return ::access(FolderOf(utf8Path).c_str(), W_OK | X_OK) == 0 ? WriteFailure::kFileUnwritable
                                                                          : WriteFailure::kFolderUnwritable;
        case ELOOP:     // a link under the name, refused by O_NOFOLLOW
        case EISDIR:
        case ENXIO:     // a FIFO nobody reads, or a device without its driver
            return WriteFailure::kNotARegularFile;
        default:
            return WriteFailure::kFileUnwritable;
    }
}

constexpr int kWriteFlags = O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;

// Makes the file anew; -1 with errno EEXIST when anything at all stands under the name,
// even a link or a special file, which is then not opened (O_EXCL with O_CREAT).
int CreateNew(const std::string& utf8Path) { return ::open(utf8Path.c_str(), kWriteFlags | O_CREAT | O_EXCL, 0666); }

// Opens the file already under the name for writing, without cutting it. A link is never
// followed and nothing waits for a reader. -1 with errno set when it cannot be opened.
int OpenExisting(const std::string& utf8Path) { return ::open(utf8Path.c_str(), kWriteFlags); }

// What was opened is a regular file: no device, FIFO or socket.
bool IsRegularFile(int descriptor) {
    struct stat status {};
    return ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

// A link or special file already under the name: such a name is refused before it is
// opened, so opening it can have no effect of its own (a device's, for one).
bool SomethingElseStandsThere(const std::string& utf8Path) {
    struct stat status {};
    return ::lstat(utf8Path.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
}

bool LockExclusively(int descriptor) {
    int locked;
    do {
        locked = ::flock(descriptor, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    return locked == 0;
}

// Writes into a file that is ours, locked: false with the failure's errno kept.
bool WriteLocked(Descriptor& file, bool madeNow, std::string_view bytes, int* error) {
    // Written over from the start and then cut to the data's length. Cutting to 0 first
    // would make the file system flush the file at its close, many times slower per file;
    // a failed write still leaves only what was written. A file made just now holds
    // nothing but what was written and needs no cut.
    const bool written = WriteAll(file.get(), bytes);
    if (!written) *error = errno;
    if (!madeNow) {
        const off_t length = ::lseek(file.get(), 0, SEEK_CUR);
        if (length < 0 || ::ftruncate(file.get(), length) != 0) {
            if (written) *error = errno;
            return false;
        }
    }
    if (!written) return false;
    if (!file.Close()) {
        *error = errno;
        return false;
    }
    return true;
}

bool Fail(WriteReport& report, WriteFailure failure) {
    report.failure = failure;
    return false;
}

}  // namespace

bool WriteFileLocked(const std::string& utf8Path, std::string_view bytes, WriteReport& report) {
    // A file made just now is a regular one and nothing else stood there; only a name already
    // taken needs the checks below. Trying to make it first spares a new file both.
    int descriptor = CreateNew(utf8Path);
    bool madeNow = descriptor >= 0;
    if (!madeNow && errno == EEXIST) {
        if (SomethingElseStandsThere(utf8Path)) return Fail(report, WriteFailure::kNotARegularFile);
        // Opened without cutting it, so that a file someone else holds locked keeps its
        // contents: it changes only once the lock is ours.
        descriptor = OpenExisting(utf8Path);
        // Gone again in between: it is made anew after all, rather than taken for a lost folder.
        if (descriptor < 0 && errno == ENOENT) {
            descriptor = CreateNew(utf8Path);
            madeNow = descriptor >= 0;
        }
    }
    Descriptor file(descriptor);
    if (!file.IsOpen()) return Fail(report, FailureOf(errno, utf8Path));
    if (!madeNow && !IsRegularFile(file.get())) return Fail(report, WriteFailure::kNotARegularFile);
    if (!LockExclusively(file.get())) return Fail(report, WriteFailure::kFileUnwritable);
    // From here on the former contents may be overwritten.
    report.writingBegan = true;
    int error = 0;
    if (!WriteLocked(file, madeNow, bytes, &error)) return Fail(report, FailureOf(error, utf8Path));
    return true;
}

}  // namespace korvel::platform
