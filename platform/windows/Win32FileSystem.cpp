#include "platform/windows/Win32FileSystem.h"

#include <windows.h>

#include <string>

#include "platform/windows/Win32FileRead.h"
#include "platform/windows/Win32FileWrite.h"
#include "platform/windows/Win32PrivateFolder.h"
#include "platform/windows/WidePath.h"

namespace korvel::platform {

// The running program's file; the empty text when GBK cannot name it.
Text Win32FileSystem::ProgramFile() const {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return Text();
        if (length < path.size()) {
            path.resize(length);
            return GbkPathOf(path).value_or(Text());
        }
        path.resize(path.size() * 2);  // cut short: try again with more room
    }
}

WholeFile Win32FileSystem::ReadWholeFile(const Text& path, uint64_t sizeLimit) const {
    const std::optional<std::wstring> wide = WidePathOf(path);
    if (!wide) return WholeFile();
    return ReadWholeFileAt(*wide, sizeLimit);
}

bool Win32FileSystem::WriteWholeFileLocked(const Text& path, std::string_view bytes, WriteReport& report) const {
    const std::optional<std::wstring> wide = WidePathOf(path);
    if (!wide) {
        report.failure = WriteFailure::kNameNotAllowed;
        return false;
    }
    return WriteFileLocked(*wide, bytes, report);
}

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

std::unique_ptr<PrivateFolder> Win32FileSystem::MakePrivateFolder(std::string_view nameStart) const {
    return MakeWin32PrivateFolder(nameStart);
}

const Win32FileSystem& SharedWin32FileSystem() {
    // Never destroyed: exit handlers may still reach the files after static objects are gone.
    static const auto* const instance = new Win32FileSystem;
    return *instance;
}

}  // namespace korvel::platform
