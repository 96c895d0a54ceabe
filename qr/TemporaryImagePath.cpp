#include "qr/TemporaryImagePath.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/CodePage.h"
#include "core/FatalError.h"
#include "core/Services.h"
#include "core/TextOperations.h"

namespace korvel {
namespace {

struct PrivateFolder {
    std::string folder;      // UTF-8, as the file system sees it
    std::string imageFile;   // UTF-8
    std::string imageName;   // UTF-8, with its leading separator: the same in every subfolder
    Text imagePath;          // GBK, as the encoder and the bitmap loader take it
    pid_t owner;             // the process that made it
};

// Never destroyed: the exit handler still needs it after static objects are gone. Atomic,
// so a signal handler on any thread reads either nothing or the whole folder.
std::atomic<const PrivateFolder*> g_folder{nullptr};
// Subfolders made so far: read without a lock by the exit and signal handlers.
std::atomic<int> g_subfolders{0};

// Threads that make images at the same time each need a picture file of their own. Slot 0
// is the folder's own file; slot k > 0 the same name in the subfolder "k". A thread's slot
// is given back when the thread ends and goes to the next thread that asks.
class PictureSlots {
public:
    int Take() {
        const std::lock_guard lock(mutex_);
        if (free_.empty()) return next_++;
        const int slot = free_.back();
        free_.pop_back();
        return slot;
    }
    void GiveBack(int slot) {
        const std::lock_guard lock(mutex_);
        free_.push_back(slot);
    }

private:
    std::mutex mutex_;
    std::vector<int> free_;
    int next_ = 0;
};

PictureSlots& Slots() {
    static auto* const slots = new PictureSlots;   // never destroyed, as g_folder
    return *slots;
}

// A path built in a fixed buffer, without allocating memory, so that a signal handler may
// build one. A path that would not fit leaves it unusable (Fits false).
class FixedPath {
public:
    FixedPath& Add(std::string_view part) {
        if (!fits_ || part.size() >= sizeof(text_) - length_) {
            fits_ = false;
            return *this;
        }
        std::memcpy(text_ + length_, part.data(), part.size());
        length_ += part.size();
        text_[length_] = '\0';
        return *this;
    }
    FixedPath& AddNumber(int number) {
        char digits[16];
        std::size_t first = sizeof(digits);
        do {
            digits[--first] = static_cast<char>('0' + number % 10);
            number /= 10;
        } while (number > 0);
        return Add(std::string_view(digits + first, sizeof(digits) - first));
    }
    bool Fits() const { return fits_; }
    const char* CString() const { return text_; }

private:
    char text_[PATH_MAX] = {};
    std::size_t length_ = 0;
    bool fits_ = true;
};

// The folder of a slot k > 0: the subfolder "k".
FixedPath SubfolderOf(const PrivateFolder& folder, int slot) {
    FixedPath path;
    path.Add(folder.folder).Add("/").AddNumber(slot);
    return path;
}

// Only calls that are safe in a signal handler. A forked child (a test's death test)
// shares the folder with its parent and leaves it alone.
void RemovePrivateFolder() {
    const PrivateFolder* folder = g_folder.load(std::memory_order_acquire);
    if (!folder || ::getpid() != folder->owner) return;
    for (int slot = g_subfolders.load(); slot >= 1; --slot) {
        const FixedPath subfolder = SubfolderOf(*folder, slot);
        FixedPath file = subfolder;
        if (file.Add(folder->imageName).Fits()) ::unlink(file.CString());
        if (subfolder.Fits()) ::rmdir(subfolder.CString());
    }
    ::unlink(folder->imageFile.c_str());
    ::rmdir(folder->folder.c_str());
}

// The picture path of one slot; empty when its subfolder cannot be made.
Text PicturePathOf(int slot) {
    const PrivateFolder& folder = *g_folder.load(std::memory_order_acquire);
    if (slot == 0) return folder.imagePath;
    const FixedPath subfolder = SubfolderOf(folder, slot);
    if (!subfolder.Fits() || (::mkdir(subfolder.CString(), 0700) != 0 && errno != EEXIST)) return Text();
    int made = g_subfolders.load();
    while (made < slot && !g_subfolders.compare_exchange_weak(made, slot)) {
    }
    return Utf8ToGbk(subfolder.CString() + folder.imageName);
}

// The calling thread's slot, taken at its first picture and given back when it ends.
struct ThreadPicture {
    int slot = -1;
    Text path;
    ~ThreadPicture() {
        if (slot >= 0) Slots().GiveBack(slot);
    }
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

// mkdtemp makes the folder with mode 0700 under a name no other process can predict; the
// process id in the name tells whose folder it is. A parent whose name GBK cannot carry is
// passed over, so the GBK path names the same file.
const PrivateFolder* MakePrivateFolder() {
    for (const std::string& parent : CandidateParents()) {
        if (!IsWritableFolder(parent)) continue;
        std::string folder = parent + "/korvel-qr-" + std::to_string(::getpid()) + "-XXXXXX";
        if (!::mkdtemp(folder.data())) continue;
        const Text folderGbk = Utf8ToGbk(folder);
        if (GbkToUtf8(folderGbk) != folder) {
            ::rmdir(folder.c_str());
            continue;
        }
        auto* made = new PrivateFolder;
        made->folder = folder;
        made->owner = ::getpid();
        made->imagePath = ConcatText(folderGbk, PathSeparator(), "二维码图片.bmp"_gbk);
        made->imageFile = GbkToUtf8(made->imagePath);
        made->imageName = made->imageFile.substr(folder.size());
        return made;
    }
    return nullptr;
}

}  // namespace

Text TemporaryImagePath() {
    static const bool made = [] {
        const PrivateFolder* folder = MakePrivateFolder();
        if (!folder) return false;
        g_folder.store(folder, std::memory_order_release);
        std::atexit(RemovePrivateFolder);
        AddFatalCleanup(RemovePrivateFolder);
        return true;
    }();
    if (!made) return Text();
    thread_local ThreadPicture picture;
    if (picture.slot < 0) {
        picture.slot = Slots().Take();
        picture.path = PicturePathOf(picture.slot);
    }
    return picture.path;
}

void RemoveTemporaryImageFolder() { RemovePrivateFolder(); }

}  // namespace korvel
