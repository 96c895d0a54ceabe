#include "platform/windows/ConsoleEndRemoval.h"

#include <windows.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/windows/FolderRemoval.h"

namespace korvel::platform {
namespace {

// Never destroyed: the handler may run on its own thread while static objects are being
// destroyed at the process's end.
struct FolderList {
    std::mutex mutex;
    std::vector<std::wstring> folders;
};

FolderList& Folders() {
    static FolderList* const list = new FolderList;
    return *list;
}

// Runs on a thread the system starts for the event; the system's own handling ends the
// process once the folders are gone, as it would have without this handler.
BOOL WINAPI OnConsoleEnd(DWORD /*event*/) {
    RemoveFoldersForConsoleEnd();
    return FALSE;
}

}  // namespace

void RemoveAtConsoleEnd(const std::wstring& folder) {
    static const bool installed = ::SetConsoleCtrlHandler(&OnConsoleEnd, TRUE) != 0;
    (void)installed;
    std::lock_guard lock(Folders().mutex);
    Folders().folders.push_back(folder);
}

void ForgetAtConsoleEnd(const std::wstring& folder) {
    std::lock_guard lock(Folders().mutex);
    std::vector<std::wstring>& folders = Folders().folders;
    const auto found = std::find(folders.begin(), folders.end(), folder);
    if (found != folders.end()) folders.erase(found);
}

// The list is copied, so that a folder's owner may come and go meanwhile.
void RemoveFoldersForConsoleEnd() {
    std::vector<std::wstring> folders;
    {
        std::lock_guard lock(Folders().mutex);
        folders = Folders().folders;
    }
    for (const std::wstring& folder : folders) RemoveFolderTree(folder);
}

}  // namespace korvel::platform
