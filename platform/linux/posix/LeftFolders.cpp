#include "platform/linux/posix/LeftFolders.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/linux/posix/FolderRemoval.h"

namespace korvel::platform {
namespace {

// mkdtemp's unpredictable part: six letters or digits.
constexpr std::size_t kRandomPartLength = 6;
// A process id has at most this many digits (pid_max is at most 2^22).
constexpr std::size_t kLongestProcessId = 10;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetterOrDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

struct FolderCloser {
    void operator()(DIR* folder) const { ::closedir(folder); }
};

// The folder was made by this user for this user alone, as MakePrivateFolder makes it.
bool IsOursAlone(const struct stat& status) {
    return S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() && (status.st_mode & 07777) == S_IRWXU;
}

// Signal 0 checks that a process exists; only ESRCH says no process has the id.
bool NoProcessHas(long processId) { return ::kill(static_cast<pid_t>(processId), 0) != 0 && errno == ESRCH; }

}  // namespace

bool IsPrivateFolderName(std::string_view name, std::string_view nameStart, long* processId) {
    if (!name.starts_with(nameStart) || name.size() <= nameStart.size() || name[nameStart.size()] != '-') return false;
    std::string_view rest = name.substr(nameStart.size() + 1);
    std::size_t digits = 0;
    long id = 0;
    while (digits < rest.size() && IsDigit(rest[digits]) && digits < kLongestProcessId) {
        id = id * 10 + (rest[digits] - '0');
        ++digits;
    }
    if (digits == 0 || digits >= rest.size() || rest[digits] != '-') return false;
    const std::string_view random = rest.substr(digits + 1);
    if (random.size() != kRandomPartLength) return false;
    for (const char c : random) {
        if (!IsLetterOrDigit(c)) return false;
    }
    *processId = id;
    return id > 0;
}

void RemoveFoldersOfEndedProcesses(const std::string& parent, std::string_view nameStart) {
    const std::unique_ptr<DIR, FolderCloser> folder(::opendir(parent.c_str()));
    if (!folder) return;
    const int folderDescriptor = ::dirfd(folder.get());
    while (const struct dirent* entry = ::readdir(folder.get())) {
        long processId = 0;
        if (!IsPrivateFolderName(entry->d_name, nameStart, &processId) || processId == ::getpid()) continue;
        struct stat status {};
        if (::fstatat(folderDescriptor, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 || !IsOursAlone(status)) continue;
        if (!NoProcessHas(processId)) continue;
        RemoveFolderTree((parent + "/" + entry->d_name).c_str());
    }
}

}  // namespace korvel::platform
