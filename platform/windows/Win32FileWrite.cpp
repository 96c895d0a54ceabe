#include "platform/windows/Win32FileWrite.h"

#include <windows.h>

#include <algorithm>

#include "platform/windows/Win32FileKind.h"
#include "platform/windows/Win32Handles.h"

namespace korvel::platform {
namespace {

// WriteFile moves at most a DWORD at a time.
constexpr std::size_t kLargestWrite = 1u << 30;

bool WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD wanted = static_cast<DWORD>(std::min(bytes.size(), kLargestWrite));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), wanted, &written, nullptr)) return false;
        if (written == 0) {  // no progress and no error: nothing more will go
            ::SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

// Whether a failure belongs to this file or to its folder, which would fail every file.
WriteFailure FailureOf(DWORD error) {
    switch (error) {
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return WriteFailure::kDiskFull;
        case ERROR_PATH_NOT_FOUND:
            return WriteFailure::kFolderMissing;
        case ERROR_WRITE_PROTECT:
            return WriteFailure::kFolderUnwritable;
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_FILENAME_EXCED_RANGE:
            return WriteFailure::kNameNotAllowed;  // the system's own file-name rules
        case ERROR_CANT_ACCESS_FILE:               // a reparse point the system will not open
            return WriteFailure::kNotARegularFile;
        default:
            return WriteFailure::kFileUnwritable;  // in use elsewhere, no access, a failed write
    }
}

// A link, folder or device already under the name is refused before it is opened.
bool SomethingElseStandsThere(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    return (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)) != 0;
}

// Opens the file under the name for writing, shared with nobody: made anew when there is
// none (madeNow), otherwise the one there, without cutting it, so that a file open
// elsewhere keeps its contents.
UniqueHandle OpenForWriting(const std::wstring& path, bool& madeNow) {
    constexpr DWORD kAccess = GENERIC_WRITE | DELETE;
    constexpr DWORD kFlags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT;
    UniqueHandle file = OwnFileHandle(::CreateFileW(path.c_str(), kAccess, 0, nullptr, CREATE_NEW, kFlags, nullptr));
    madeNow = file != nullptr;
    if (!madeNow && ::GetLastError() == ERROR_FILE_EXISTS) {
        file = OwnFileHandle(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, kFlags, nullptr));
    }
    return file;
}

// The file made by this call goes when its handle closes.
void RemoveAtClose(HANDLE file) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    ::SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
}

// Written over from the start and then cut to the data's length; false with the
// failure's error kept.
bool WriteOpened(UniqueHandle& file, bool madeNow, std::string_view bytes, DWORD* error) {
    const bool written = WriteAll(file.get(), bytes);
    if (!written) *error = ::GetLastError();
    if (!madeNow && !::SetEndOfFile(file.get())) {
        if (written) *error = ::GetLastError();
        return false;
    }
    if (!written) return false;
    if (!::CloseHandle(file.release())) {
        *error = ::GetLastError();
        return false;
    }
    return true;
}

bool Fail(WriteReport& report, WriteFailure failure) {
    report.failure = failure;
    return false;
}

}  // namespace

bool WriteFileLocked(const std::wstring& path, std::string_view bytes, WriteReport& report) {
    if (SomethingElseStandsThere(path)) return Fail(report, WriteFailure::kNotARegularFile);
    bool madeNow = false;
    UniqueHandle file = OpenForWriting(path, madeNow);
    if (!file) return Fail(report, FailureOf(::GetLastError()));
    if (!IsRegularFile(file.get())) {
        if (madeNow) RemoveAtClose(file.get());
        return Fail(report, WriteFailure::kNotARegularFile);
    }
    // From here on the former contents may be overwritten.
    report.writingBegan = true;
    DWORD error = ERROR_SUCCESS;
    if (!WriteOpened(file, madeNow, bytes, &error)) return Fail(report, FailureOf(error));
    return true;
}

}  // namespace korvel::platform
