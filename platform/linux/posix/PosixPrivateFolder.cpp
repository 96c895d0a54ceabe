#include "platform/linux/posix/PosixPrivateFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/CodePage.h"
#include "platform/linux/posix/FolderRemoval.h"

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
std::vector<std::string> CandidateParents() {
    std::vector<std::string> parents = {"/dev/shm"};
    if (const char* tmpdir = std::getenv("TMPDIR")) parents.emplace_back(tmpdir);
    parents.emplace_back("/tmp");
    return parents;
}

}  // namespace

std::unique_ptr<PrivateFolder> MakePosixPrivateFolder(std::string_view nameStart) {
    for (const std::string& parent : CandidateParents()) {
        if (!IsWritableFolder(parent)) continue;
        std::string folder = parent + "/" + std::string(nameStart) + "-" + std::to_string(::getpid()) + "-XXXXXX";
        if (!::mkdtemp(folder.data())) continue;
        Text folderGbk = Utf8ToGbk(folder);
        if (GbkToUtf8(folderGbk) != folder) {
            ::rmdir(folder.c_str());
            continue;
        }
        return std::make_unique<PosixPrivateFolder>(std::move(folder), std::move(folderGbk));
    }
    return nullptr;
}

}  // namespace korvel::platform
