#include "platform/linux/posix/PosixPrivateFolder.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/CodePage.h"
#include "platform/linux/posix/Descriptor.h"
#include "platform/linux/posix/FolderRemoval.h"
#include "platform/linux/posix/LeftFolders.h"

namespace korvel::platform {
namespace {

class PosixPrivateFolder final : public PrivateFolder {
public:
    PosixPrivateFolder(std::string utf8Path, Text gbkPath)
        : utf8Path_(std::move(utf8Path)), gbkPath_(std::move(gbkPath)), owner_(::getpid()) {}

    const Text& Path() const override { return gbkPath_; }

    // A forked child (a test's death test) shares the folder with its parent and leaves it
    // alone.
    void RemoveNow() const override {
        if (::getpid() == owner_) RemoveFolderTree(utf8Path_.c_str());
    }

private:
    const std::string utf8Path_;   // as the file system names it; read by a signal handler
    const Text gbkPath_;
    const pid_t owner_;            // the process that made it
};

bool IsWritableFolder(const std::string& path) {
    struct stat status {};
    return !path.empty() && ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           ::access(path.c_str(), W_OK | X_OK) == 0;
}

// Memory first: the picture is written and read once per image and never needs a disk.
// Then the user's own runtime folder, then the system's temporary folder.
std::vector<std::string> CandidateParents() {
    std::vector<std::string> parents = {"/dev/shm"};
    for (const char* variable : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
        if (const char* folder = std::getenv(variable); folder && *folder) parents.emplace_back(folder);
    }
    parents.emplace_back("/tmp");
    return parents;
}

// Whether a file of room bytes fits into the folder now: a full file system (a /dev/shm
// that is full) makes the folder but no picture in it.
bool HasRoom(const std::string& folder, uint64_t room) {
    const std::string probe = folder + "/room";
    const Descriptor file(::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file.IsOpen()) return false;
    const bool fits = ::posix_fallocate(file.get(), 0, static_cast<off_t>(room)) == 0;
    ::unlink(probe.c_str());
    return fits;
}

std::unique_ptr<PrivateFolder> MakeIn(const std::string& parent, std::string_view nameStart, uint64_t room) {
    if (!IsWritableFolder(parent)) return nullptr;
    std::string folder = parent + "/" + std::string(nameStart) + "-" + std::to_string(::getpid()) + "-XXXXXX";
    if (!::mkdtemp(folder.data())) return nullptr;
    Text folderGbk = Utf8ToGbk(folder);
    // A parent whose name GBK cannot carry is passed over, so the GBK path names the folder.
    if (GbkToUtf8(folderGbk) != folder || !HasRoom(folder, room)) {
        ::rmdir(folder.c_str());
        return nullptr;
    }
    return std::make_unique<PosixPrivateFolder>(std::move(folder), std::move(folderGbk));
}

}  // namespace

std::unique_ptr<PrivateFolder> MakePosixPrivateFolder(std::string_view nameStart, uint64_t room) {
    for (const std::string& parent : CandidateParents()) {
        if (std::unique_ptr<PrivateFolder> folder = MakeIn(parent, nameStart, room)) return folder;
    }
    return nullptr;
}

void RemovePosixLeftPrivateFolders(std::string_view nameStart) {
    for (const std::string& parent : CandidateParents()) RemoveFoldersOfEndedProcesses(parent, nameStart);
}

}  // namespace korvel::platform
