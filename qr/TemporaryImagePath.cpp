#include "qr/TemporaryImagePath.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/CodePage.h"
#include "core/FatalError.h"
#include "core/Services.h"
#include "core/TextOperations.h"

namespace korvel {
namespace {

// One thread's folder. Kept on the clean-up list, and never freed, once made: the exit and
// signal handlers may walk the list at any moment, so its fields never change after that.
struct ThreadFolder {
    std::string folder;      // UTF-8, as the file system sees it
    std::string imageFile;   // UTF-8
    Text imagePath;          // GBK, as the encoder and the bitmap loader take it
    pid_t owner;             // the process that made it
    std::atomic<bool> removed{false};
    const ThreadFolder* next = nullptr;
};

// The clean-up list, newest first; pushed onto without a lock.
std::atomic<const ThreadFolder*> g_folders{nullptr};

// Only calls that are safe in a signal handler. A forked child (a test's death test) shares
// the folder with its parent and leaves it alone.
void RemoveFolder(const ThreadFolder& folder) {
    if (::getpid() != folder.owner) return;
    ::unlink(folder.imageFile.c_str());
    ::rmdir(folder.folder.c_str());
}

void RemoveEveryFolder() {
    for (const ThreadFolder* folder = g_folders.load(std::memory_order_acquire); folder; folder = folder->next) {
        if (!folder->removed.load(std::memory_order_acquire)) RemoveFolder(*folder);
    }
}

void AddToCleanUpList(ThreadFolder* folder) {
    static const bool handlersSet = [] {
        std::atexit(RemoveEveryFolder);
        AddFatalCleanup(RemoveEveryFolder);
        return true;
    }();
    (void)handlersSet;
    const ThreadFolder* head = g_folders.load(std::memory_order_relaxed);
    do {
        folder->next = head;
    } while (!g_folders.compare_exchange_weak(head, folder, std::memory_order_release, std::memory_order_relaxed));
}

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

// mkdtemp makes the folder with mode 0700 under a name no other process can predict; the
// process id in the name tells whose folder it is. A parent whose name GBK cannot carry is
// passed over, so the GBK path names the same file.
ThreadFolder* MakeThreadFolder() {
    for (const std::string& parent : CandidateParents()) {
        if (!IsWritableFolder(parent)) continue;
        std::string folder = parent + "/korvel-qr-" + std::to_string(::getpid()) + "-XXXXXX";
        if (!::mkdtemp(folder.data())) continue;
        const Text folderGbk = Utf8ToGbk(folder);
        if (GbkToUtf8(folderGbk) != folder) {
            ::rmdir(folder.c_str());
            continue;
        }
        auto* made = new ThreadFolder;
        made->folder = folder;
        made->owner = ::getpid();
        made->imagePath = ConcatText(folderGbk, PathSeparator(), "二维码图片.bmp"_gbk);
        made->imageFile = GbkToUtf8(made->imagePath);
        return made;
    }
    return nullptr;
}

// The calling thread's folder, made at its first picture and removed when the thread ends.
struct ThreadPicture {
    ThreadFolder* folder = nullptr;
    bool tried = false;
    ~ThreadPicture() {
        if (!folder) return;
        RemoveFolder(*folder);
        folder->removed.store(true, std::memory_order_release);
    }
};

}  // namespace

Text TemporaryImagePath() {
    thread_local ThreadPicture picture;
    if (!picture.tried) {
        picture.tried = true;
        picture.folder = MakeThreadFolder();
        if (picture.folder) AddToCleanUpList(picture.folder);
    }
    return picture.folder ? picture.folder->imagePath : Text();
}

void RemoveTemporaryImageFolder() { RemoveEveryFolder(); }

}  // namespace korvel
