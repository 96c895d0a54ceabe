/*
 * Empties a folder depth first and then removes it: RemoveFolderTree lists the entries, and
 * RemoveEntry deletes each one, calling back into RemoveFolderTree for a plain subfolder. Failures
 * are not reported; an entry that cannot be deleted leaves its folder in place.
 */
#include "platform/windows/FolderRemoval.h"

#include <windows.h>

#include "platform/windows/Win32Handles.h"

namespace korvel::platform {
namespace {

bool IsDotEntry(const wchar_t* name) { return std::wstring_view(name) == L"." || std::wstring_view(name) == L".."; }

void RemoveEntry(const std::wstring& path, const WIN32_FIND_DATAW& entry) {
    const bool folder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const bool link = (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    // A read-only file cannot be deleted until the mark is cleared.
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_READONLY) {
        ::SetFileAttributesW(path.c_str(), entry.dwFileAttributes & ~FILE_ATTRIBUTE_READONLY);
    }
    // Only a real subfolder is descended into; a junction or symbolic link to a folder is removed
    // as the link itself, so its target keeps its files.
    if (folder && !link) {
        RemoveFolderTree(path);
    } else if (folder) {
        ::RemoveDirectoryW(path.c_str());
    } else {
        ::DeleteFileW(path.c_str());
    }
}

}  // namespace

void RemoveFolderTree(const std::wstring& folder) {
    WIN32_FIND_DATAW entry{};
    const UniqueFindSearch search = OwnFindSearch(::FindFirstFileW((folder + L"\\*").c_str(), &entry));
    if (search) {
        do {
            if (!IsDotEntry(entry.cFileName)) RemoveEntry(folder + L"\\" + entry.cFileName, entry);
        } while (::FindNextFileW(search.get(), &entry));
    }
    ::RemoveDirectoryW(folder.c_str());
}

}  // namespace korvel::platform
