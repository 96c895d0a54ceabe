// WriteBytesToFile: the one way the program writes a file of its own.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "core/CodePage.h"
#include "core/FileName.h"
#include "core/Services.h"

namespace korvel {
namespace {

// A file name (the path's last component) must be a portable one; the folders in front
// of it are the user's and may be named as the user likes.
bool HasPortableFileName(const Text& path) {
    return IsPortableFileName(path.view().substr(FileNameStart(path.view(), '/')));
}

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

// Closes the descriptor on every way out; the lock goes with it.
class OpenFile {
public:
    // Makes the file anew when there is none (MadeNow()); otherwise opens the one there,
    // without cutting it. A link is never followed and nothing waits for a reader.
    explicit OpenFile(const std::string& utf8Path) {
        constexpr int kFlags = O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
        descriptor_ = ::open(utf8Path.c_str(), kFlags | O_CREAT | O_EXCL, 0666);
        madeNow_ = descriptor_ >= 0;
        if (!madeNow_ && errno == EEXIST) descriptor_ = ::open(utf8Path.c_str(), kFlags, 0666);
        error_ = descriptor_ >= 0 ? 0 : errno;
    }
    ~OpenFile() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int descriptor() const { return descriptor_; }
    int error() const { return error_; }
    bool MadeNow() const { return madeNow_; }
    // A regular file: what was opened is no device, FIFO or socket.
    bool IsRegular() const {
        struct stat status {};
        return ::fstat(descriptor_, &status) == 0 && S_ISREG(status.st_mode);
    }
    // True once the close itself succeeded: a write-back error can surface only there.
    bool Close() {
        const int descriptor = descriptor_;
        descriptor_ = -1;
        return ::close(descriptor) == 0;
    }

private:
    int descriptor_ = -1;
    int error_ = 0;
    bool madeNow_ = false;
};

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
bool WriteLocked(OpenFile& file, std::string_view bytes, int* error) {
    // Written over from the start and then cut to the data's length. Cutting to 0 first
    // would make the file system flush the file at its close, many times slower per file;
    // a failed write still leaves only what was written. A file made just now holds
    // nothing but what was written and needs no cut.
    const bool written = WriteAll(file.descriptor(), bytes);
    if (!written) *error = errno;
    if (!file.MadeNow()) {
        const off_t length = ::lseek(file.descriptor(), 0, SEEK_CUR);
        if (length < 0 || ::ftruncate(file.descriptor(), length) != 0) {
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

bool WriteBytesToFile(const Text& path, const Bytes& data, WriteReport* report) {
    WriteReport scratch;
    WriteReport& outcome = report ? *report : scratch;
    outcome = WriteReport();
    if (path.empty()) return Fail(outcome, WriteFailure::kNameNotAllowed);
    if (!HasPortableFileName(path)) return Fail(outcome, WriteFailure::kNameNotAllowed);
    const std::string utf8Path = GbkToUtf8(path);
    if (SomethingElseStandsThere(utf8Path)) return Fail(outcome, WriteFailure::kNotARegularFile);

    // Opened without cutting it, so that a file someone else holds locked keeps its
    // contents: it changes only once the lock is ours.
    OpenFile file(utf8Path);
    if (file.descriptor() < 0) return Fail(outcome, FailureOf(file.error(), utf8Path));
    if (!file.IsRegular()) return Fail(outcome, WriteFailure::kNotARegularFile);
    if (!LockExclusively(file.descriptor())) return Fail(outcome, WriteFailure::kFileUnwritable);
    // From here on the former contents may be overwritten.
    outcome.writingBegan = true;
    int error = 0;
    if (!WriteLocked(file, data.view(), &error)) return Fail(outcome, FailureOf(error, utf8Path));
    return true;
}

}  // namespace korvel
