#include "platform/linux/posix/PosixOpenedFolder.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <optional>
#include <cerrno>
#include <string>

#include "core/CodePage.h"
#include "platform/linux/posix/Descriptor.h"

namespace korvel::platform {
namespace {

// Another writer of ours (or anyone) may hold a temporary name; a few fresh ones suffice.
constexpr int kTemporaryNameAttempts = 16;

// Which step met a failure: making a new file says what the folder allows; the file under
// the name and the rename over it say what that one file allows.
enum class Step { kNewFile, kExistingFile };

// Whether a failure belongs to this file or to its folder, which would fail every file.
WriteFailure FailureOf(int error, Step step) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return WriteFailure::kDiskFull;
        case ENOENT:    // the folder was removed: nothing can be made in it any more
        case ENOTDIR:
            return WriteFailure::kFolderMissing;
        case EROFS:
            return WriteFailure::kFolderUnwritable;
        case ENAMETOOLONG:
            return WriteFailure::kNameTooLong;
        case EACCES:
        case EPERM:
            // A new file of ours refused is the folder refusing every new file.
            return step == Step::kNewFile ? WriteFailure::kFolderUnwritable : WriteFailure::kFileUnwritable;
        case ELOOP:     // a link under the name, refused by O_NOFOLLOW
        case EISDIR:
        case ENXIO:     // a FIFO nobody reads, or a device without its driver
            return WriteFailure::kNotARegularFile;
        default:
            return WriteFailure::kFileUnwritable;
    }
}

// The file system's UTF-8 name of a GBK path or name; nullopt when the bytes are no GBK
// that converts back to themselves, so a bad name never names some other file.
std::optional<std::string> StrictUtf8(const Text& gbk) {
    std::string utf8 = GbkToUtf8(gbk);
    if (Utf8ToGbk(utf8) != gbk) return std::nullopt;
    return utf8;
}

bool Fail(WriteReport& report, WriteFailure failure) {
    report.failure = failure;
    return false;
}

// A regular file with no other name: writing a hard link's file would change what its
// other name holds.
bool IsReplaceableFile(const struct stat& status) { return S_ISREG(status.st_mode) && status.st_nlink == 1; }

bool LockExclusively(int descriptor) {
    int locked;
    do {
        locked = ::flock(descriptor, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    return locked == 0;
}

// A name of the folder for a file under way: hidden, short (so a name near the file
// system's limit still has room), and one that no other writer of this process takes.
std::string TemporaryName() {
    static std::atomic<unsigned> counter{0};
    return ".korvel-qr-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
}

// What became of a file meant for a name that was free.
enum class FreeName { kTaken, kWritten, kFailed };

class PosixOpenedFolder final : public OpenedFolder {
public:
    PosixOpenedFolder(int folder, NewFiles newFiles) : folder_(folder), unnamedUnsupported_(newFiles == NewFiles::kNamed) {}

    bool PutWholeFile(const Text& name, std::string_view bytes, WriteReport& report) const override;

private:
    FreeName PutUnderFreeName(const std::string& name, std::string_view bytes, WriteReport& report) const;
    FreeName LinkUnnamed(Descriptor& file, const std::string& name, std::string_view bytes, WriteReport& report) const;
    FreeName RenameNamed(const std::string& name, std::string_view bytes, WriteReport& report) const;
    bool Replace(const std::string& name, std::string_view bytes, WriteReport& report) const;
    bool HoldExisting(const std::string& name, Descriptor& held, bool& exists, WriteReport& report) const;
    bool WriteTemporary(std::string_view bytes, std::string& temporary, WriteReport& report) const;
    bool RenameIntoPlace(const std::string& temporary, const std::string& name, bool exists) const;
    bool RenameIfFree(const std::string& temporary, const std::string& name) const;

    const Descriptor folder_;
    // The folder's file system makes no unnamed files (O_TMPFILE), or /proc cannot name
    // one for linkat: new files take a temporary name first.
    mutable std::atomic<bool> unnamedUnsupported_;
    // The file system cannot keep a name free during a rename (no RENAME_NOREPLACE): every
    // name is looked at first.
    mutable std::atomic<bool> freeNameUnkept_{false};
};

// A name that is free, as in a fresh folder, takes the file in one step: an unnamed file
// of the folder, written whole and then linked under the name, which fails if the name
// has been taken; a killed writer leaves nothing. Only a taken name is examined.
bool PosixOpenedFolder::PutWholeFile(const Text& name, std::string_view bytes, WriteReport& report) const {
    const std::optional<std::string> utf8Name = StrictUtf8(name);
    if (!utf8Name) return Fail(report, WriteFailure::kNameNotAllowed);
    switch (PutUnderFreeName(*utf8Name, bytes, report)) {
        case FreeName::kWritten: return true;
        case FreeName::kFailed: return false;
        case FreeName::kTaken: break;
    }
    return Replace(*utf8Name, bytes, report);
}

FreeName PosixOpenedFolder::PutUnderFreeName(const std::string& name, std::string_view bytes, WriteReport& report) const {
    if (freeNameUnkept_.load(std::memory_order_relaxed)) return FreeName::kTaken;
    if (!unnamedUnsupported_.load(std::memory_order_relaxed)) {
        Descriptor file(::openat(folder_.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
        if (file.IsOpen()) return LinkUnnamed(file, name, bytes, report);
        // EOPNOTSUPP: a file system without unnamed files; EISDIR or EINVAL: a kernel or
        // file system that does not know the flag.
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) {
            unnamedUnsupported_.store(true, std::memory_order_relaxed);
        }
        // Any other failure is told by the named way, whose errors say more: a removed
        // folder refuses unnamed files as not permitted, named ones as not found.
    }
    return RenameNamed(name, bytes, report);
}

FreeName PosixOpenedFolder::LinkUnnamed(Descriptor& file, const std::string& name, std::string_view bytes,
                                        WriteReport& report) const {
    if (!WriteAll(file.get(), bytes)) {
        Fail(report, FailureOf(errno, Step::kNewFile));
        return FreeName::kFailed;
    }
    const std::string self = "/proc/self/fd/" + std::to_string(file.get());
    if (::linkat(AT_FDCWD, self.c_str(), folder_.get(), name.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        if (errno == EEXIST) return FreeName::kTaken;
        if (errno != ENOENT) {
            Fail(report, FailureOf(errno, Step::kNewFile));
            return FreeName::kFailed;
        }
        // No /proc to name the file by: a temporary name instead, from now on.
        unnamedUnsupported_.store(true, std::memory_order_relaxed);
        return RenameNamed(name, bytes, report);
    }
    if (file.Close()) return FreeName::kWritten;
    // A write-back error surfaces only at the close: the file under the name may be cut.
    const int error = errno;
    ::unlinkat(folder_.get(), name.c_str(), 0);
    Fail(report, FailureOf(error, Step::kNewFile));
    return FreeName::kFailed;
}

// The file under a temporary name of the folder, renamed to the name only while it is free.
FreeName PosixOpenedFolder::RenameNamed(const std::string& name, std::string_view bytes, WriteReport& report) const {
    std::string temporary;
    if (!WriteTemporary(bytes, temporary, report)) return FreeName::kFailed;
    if (RenameIfFree(temporary, name)) return FreeName::kWritten;
    const int error = errno;
    ::unlinkat(folder_.get(), temporary.c_str(), 0);
    // EINVAL: the name could not be kept free; the checked way looks at it first.
    if (error == EEXIST || error == EINVAL) return FreeName::kTaken;
    Fail(report, FailureOf(error, Step::kExistingFile));
    return FreeName::kFailed;
}

// What stands under the name is examined and held, then the file replaces it by a rename.
bool PosixOpenedFolder::Replace(const std::string& name, std::string_view bytes, WriteReport& report) const {
    Descriptor held(-1);
    bool exists = false;
    if (!HoldExisting(name, held, exists, report)) return false;
    std::string temporary;
    if (!WriteTemporary(bytes, temporary, report)) return false;
    if (RenameIntoPlace(temporary, name, exists)) return true;
    const int error = errno;
    ::unlinkat(folder_.get(), temporary.c_str(), 0);
    return Fail(report, FailureOf(error, Step::kExistingFile));
}

// What stands under the name: nothing (exists false), or a regular file with one name
// that nobody else holds locked, opened for writing (so the user may write it) and locked
// in held until it is replaced. Anything else is refused without being opened.
bool PosixOpenedFolder::HoldExisting(const std::string& name, Descriptor& held, bool& exists,
                                     WriteReport& report) const {
    struct stat status {};
    exists = ::fstatat(folder_.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists) return errno == ENOENT || Fail(report, FailureOf(errno, Step::kExistingFile));
    if (!IsReplaceableFile(status)) return Fail(report, WriteFailure::kNotARegularFile);
    // Opened without cutting it: a file someone else holds locked keeps its contents.
    held.Reset(::openat(folder_.get(), name.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (!held.IsOpen()) {
        if (errno != ENOENT) return Fail(report, FailureOf(errno, Step::kExistingFile));
        exists = false;   // gone again meanwhile: the name is free after all
        return true;
    }
    if (::fstat(held.get(), &status) != 0 || !IsReplaceableFile(status)) {
        return Fail(report, WriteFailure::kNotARegularFile);
    }
    return LockExclusively(held.get()) || Fail(report, WriteFailure::kFileUnwritable);
}

// The bytes in a new file of the folder under a temporary name, closed; on failure no such
// file stays.
bool PosixOpenedFolder::WriteTemporary(std::string_view bytes, std::string& temporary, WriteReport& report) const {
    int descriptor = -1;
    for (int attempt = 0; attempt < kTemporaryNameAttempts && descriptor < 0; ++attempt) {
        temporary = TemporaryName();
        descriptor = ::openat(folder_.get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor < 0 && errno != EEXIST) break;
    }
    if (descriptor < 0) return Fail(report, FailureOf(errno, Step::kNewFile));
    Descriptor file(descriptor);
    if (WriteAll(file.get(), bytes) && file.Close()) return true;
    const int error = errno;
    ::unlinkat(folder_.get(), temporary.c_str(), 0);
    return Fail(report, FailureOf(error, Step::kNewFile));
}

// A name that was free is taken only if it still is; a file that stood there is replaced.
bool PosixOpenedFolder::RenameIntoPlace(const std::string& temporary, const std::string& name, bool exists) const {
    if (!exists) {
        if (RenameIfFree(temporary, name)) return true;
        if (errno != EINVAL) return false;   // EINVAL: a file system that cannot keep the name free
    }
    return ::renameat(folder_.get(), temporary.c_str(), folder_.get(), name.c_str()) == 0;
}

// The temporary file renamed to the name only while the name is free. A file system that
// cannot keep a name free (no RENAME_NOREPLACE) fails with EINVAL, once asked and from then
// on without asking.
bool PosixOpenedFolder::RenameIfFree(const std::string& temporary, const std::string& name) const {
    if (!freeNameUnkept_.load(std::memory_order_relaxed)) {
        if (::renameat2(folder_.get(), temporary.c_str(), folder_.get(), name.c_str(), RENAME_NOREPLACE) == 0) return true;
        if (errno != EINVAL) return false;
        freeNameUnkept_.store(true, std::memory_order_relaxed);
    }
    errno = EINVAL;
    return false;
}

}  // namespace

FolderOpening OpenPosixFolder(const Text& path, NewFiles newFiles) {
    const std::optional<std::string> utf8Path = StrictUtf8(path);
    if (path.empty() || !utf8Path) return {.folder = nullptr, .failure = WriteFailure::kNameNotAllowed};
    const int folder = ::open(utf8Path->c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder >= 0) return {.folder = std::make_unique<PosixOpenedFolder>(folder, newFiles), .failure = WriteFailure::kNone};
    const int error = errno;
    struct stat status {};
    // A link under the last component gives ELOOP, or ENOTDIR when it leads to a folder.
    const bool link = ::lstat(utf8Path->c_str(), &status) == 0 && S_ISLNK(status.st_mode);
    if (link || error == ELOOP) return {.folder = nullptr, .failure = WriteFailure::kNotARegularFile};
    switch (error) {
        case EACCES:
        case EPERM: return {.folder = nullptr, .failure = WriteFailure::kFolderUnwritable};
        default: return {.folder = nullptr, .failure = WriteFailure::kFolderMissing};
    }
}

}  // namespace korvel::platform
