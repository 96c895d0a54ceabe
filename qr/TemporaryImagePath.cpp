#include "qr/TemporaryImagePath.h"

#include <atomic>
#include <cstdlib>
#include <memory>

#include "core/CodePage.h"
#include "core/FatalError.h"
#include "core/Services.h"
#include "core/TextOperations.h"
#include "core/os/FileSystem.h"

namespace korvel {
namespace {

// Room for the encoder's picture: a 400 x 400 picture of one bit per pixel is 20,862
// bytes; the rest spares a file system that counts in large blocks.
constexpr uint64_t kPictureRoom = 64 * 1024;
// The picture folders' names start so: "korvel-qr-<process id>-<random>".
constexpr std::string_view kFolderNameStart = "korvel-qr";

// One thread's folder. Kept on the clean-up list, and never freed, once made: the exit and
// signal handlers may walk the list at any moment, so its fields never change after that.
struct ThreadFolder {
    std::unique_ptr<PrivateFolder> folder;   // never destroyed either
    Text imagePath;                          // GBK, as the encoder and the bitmap loader take it
    std::atomic<bool> removed{false};
    const ThreadFolder* next = nullptr;
};

// The clean-up list, newest first; pushed onto without a lock.
std::atomic<const ThreadFolder*> g_folders{nullptr};

// Safe in a signal handler, as the folders' removal is.
void RemoveEveryFolder() {
    for (const ThreadFolder* folder = g_folders.load(std::memory_order_acquire); folder; folder = folder->next) {
        if (!folder->removed.load(std::memory_order_acquire)) folder->folder->RemoveNow();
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

ThreadFolder* MakeThreadFolder() {
    std::unique_ptr<PrivateFolder> folder = TheFileSystem().MakePrivateFolder(kFolderNameStart, kPictureRoom);
    if (!folder) return nullptr;
    auto* made = new ThreadFolder;
    made->imagePath = ConcatText(folder->Path(), PathSeparator(), "二维码图片.bmp"_gbk);
    made->folder = std::move(folder);
    return made;
}

// The calling thread's folder, made at its first picture. Plain values only: with the
// emulated thread-local storage of the Windows build, a thread-local object's destructor
// runs after its storage was freed when the thread ends, so the folder is removed by the
// thread's ThreadPictureFolder instead, or at exit.
thread_local ThreadFolder* t_folder = nullptr;
thread_local bool t_tried = false;

}  // namespace

const Text& TemporaryImagePath() {
    static const Text kNone;
    if (!t_tried) {
        t_tried = true;
        t_folder = MakeThreadFolder();
        if (t_folder) AddToCleanUpList(t_folder);
    }
    return t_folder ? t_folder->imagePath : kNone;
}

ThreadPictureFolder::~ThreadPictureFolder() {
    if (t_folder) {
        t_folder->folder->RemoveNow();
        t_folder->removed.store(true, std::memory_order_release);
    }
    t_folder = nullptr;
    t_tried = false;
}

void RemovePictureFoldersOfEndedPrograms() { TheFileSystem().RemoveLeftPrivateFolders(kFolderNameStart); }

void RemoveTemporaryImageFolder() { RemoveEveryFolder(); }

}  // namespace korvel
