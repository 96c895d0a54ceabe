/*
 * Finds folders that ended runs of the program left behind and removes them.
 * RemoveFoldersOfEndedProcesses lists the parent with a wildcard and keeps only plain folders
 * whose name IsPrivateFolderName accepts. It skips the current process and any id that
 * NoProcessRuns does not confirm as gone, and hands the rest to RemoveFolderTree.
 */
#include "platform/windows/LeftFolders.h"

#include <windows.h>

#include "platform/windows/FolderRemoval.h"
#include "platform/windows/Win32Handles.h"

namespace korvel::platform {
namespace {

// The unpredictable part: 16 hexadecimal digits.
constexpr std::size_t kRandomPartLength = 16;
// A process id is a DWORD: at most ten digits.
constexpr std::size_t kLongestProcessId = 10;

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool IsHexDigit(wchar_t c) { return IsDigit(c) || (c >= L'a' && c <= L'f'); }

// No process has the id (OpenProcess refuses it as a parameter), or the one that has it
// has ended and is only still held by someone.
bool NoProcessRuns(unsigned long processId) {
    const UniqueHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    // Any other failure to open, such as a refused access, counts as a running process, so the
    // folder is kept.
    if (!process) return ::GetLastError() == ERROR_INVALID_PARAMETER;
    DWORD exitCode = 0;
    return ::GetExitCodeProcess(process.get(), &exitCode) && exitCode != STILL_ACTIVE;
}

}  // namespace

bool IsPrivateFolderName(std::wstring_view name, std::wstring_view nameStart, unsigned long* processId) {
    if (name.substr(0, nameStart.size()) != nameStart || name.size() <= nameStart.size() || name[nameStart.size()] != L'-') {
        return false;
    }
    const std::wstring_view rest = name.substr(nameStart.size() + 1);
    std::size_t digits = 0;
    unsigned long long id = 0;
    // At most ten digits are read; after an eleventh digit, rest[digits] is a digit and not '-',
    // so the name is refused below.
    while (digits < rest.size() && IsDigit(rest[digits]) && digits < kLongestProcessId) {
        id = id * 10 + static_cast<unsigned>(rest[digits] - L'0');
        ++digits;
    }
    // Ten digits beyond the DWORD range, such as 9999999999, fail the last check; an id of 0
    // passes here.
    if (digits == 0 || digits >= rest.size() || rest[digits] != L'-' || id > 0xFFFFFFFFull) return false;
    const std::wstring_view random = rest.substr(digits + 1);
    if (random.size() != kRandomPartLength) return false;
    // Only lowercase hexadecimal digits count, so a name with uppercase letters is left alone.
    for (const wchar_t c : random) {
        if (!IsHexDigit(c)) return false;
    }
    *processId = static_cast<unsigned long>(id);
    return true;
}

void RemoveFoldersOfEndedProcesses(const std::wstring& parent, const std::wstring& nameStart) {
    WIN32_FIND_DATAW entry{};
    const std::wstring pattern = parent + L"\\" + nameStart + L"-*";
    const UniqueFindSearch search = OwnFindSearch(::FindFirstFileW(pattern.c_str(), &entry));
    if (!search) return;
    do {
        unsigned long processId = 0;
        const bool plainFolder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                                 !(entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
        if (!plainFolder || !IsPrivateFolderName(entry.cFileName, nameStart, &processId)) continue;
        // The program's own folder is never removed, even when the pattern matches it.
        if (processId == ::GetCurrentProcessId() || !NoProcessRuns(processId)) continue;
        RemoveFolderTree(parent + L"\\" + entry.cFileName);
    } while (::FindNextFileW(search.get(), &entry));
}

}  // namespace korvel::platform
