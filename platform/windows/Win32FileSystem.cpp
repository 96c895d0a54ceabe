#include "platform/windows/Win32FileSystem.h"

#include <windows.h>

#include <string>

#include "platform/windows/Win32FileRead.h"
#include "platform/windows/Win32OpenedFolder.h"
#include "platform/windows/Win32PrivateFolder.h"
#include "platform/windows/WidePath.h"

namespace korvel::platform {

// The running program's file; the empty text when GBK cannot name it.
Text Win32FileSystem::ProgramFile() const {
    const std::wstring path = WideProgramFile();
    if (path.empty()) return Text();
    return GbkPathOf(path).value_or(Text());
}

WholeFile Win32FileSystem::ReadWholeFile(const Text& path, uint64_t sizeLimit) const {
    const std::optional<std::wstring> wide = WidePathOf(path);
    if (!wide) return WholeFile();
    return ReadWholeFileAt(*wide, sizeLimit);
}

FolderOpening Win32FileSystem::OpenFolder(const Text& path) const { return OpenWin32Folder(path); }

bool Win32FileSystem::RemoveFile(const Text& path) const {
    const std::optional<std::wstring> wide = WidePathOf(path);
    return wide && ::DeleteFileW(wide->c_str()) != 0;
}

bool Win32FileSystem::RenameReplacing(const Text& from, const Text& to) const {
    const std::optional<std::wstring> wideFrom = WidePathOf(from);
    const std::optional<std::wstring> wideTo = WidePathOf(to);
    // Within one folder the move is a rename, which replaces a file or a link in one step;
    // write-through returns only once the new name is on the disk.
    return wideFrom && wideTo &&
           ::MoveFileExW(wideFrom->c_str(), wideTo->c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

// A file waiting to be deleted still holds its name (its attributes are refused, with
// ERROR_ACCESS_DENIED): only "not found" says the name is free.
bool Win32FileSystem::Exists(const Text& path) const {
    const std::optional<std::wstring> wide = WidePathOf(path);
    if (!wide) return false;
    if (::GetFileAttributesW(wide->c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    const DWORD error = ::GetLastError();
    return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}

std::unique_ptr<PrivateFolder> Win32FileSystem::MakePrivateFolder(std::string_view nameStart, uint64_t room) const {
    return MakeWin32PrivateFolder(nameStart, room);
}

void Win32FileSystem::RemoveLeftPrivateFolders(std::string_view nameStart) const {
    RemoveWin32LeftPrivateFolders(nameStart);
}

const Win32FileSystem& SharedWin32FileSystem() {
    // Never destroyed: exit handlers may still reach the files after static objects are gone.
    static const auto* const instance = new Win32FileSystem;
    return *instance;
}

}  // namespace korvel::platform
