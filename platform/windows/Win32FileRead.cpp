/*
 * Reads a whole regular file into memory once its size is within a limit. ReadWholeFileAt opens
 * the file without following reparse points, refuses anything IsRegularFile rejects, and reads
 * through ReadAll in chunks of at most 1 GiB.
 */
#include "platform/windows/Win32FileRead.h"

#include <windows.h>

#include <algorithm>

#include "platform/windows/Win32FileKind.h"
#include "platform/windows/Win32Handles.h"

namespace korvel::platform {
namespace {

// ReadFile moves at most a DWORD at a time.
constexpr DWORD kLargestRead = 1u << 30;

bool ReadAll(HANDLE file, std::vector<uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, kLargestRead));
        DWORD read = 0;
        // A zero-byte read before the buffer is full means the file shrank after its size was
        // taken; this counts as a failure.
        if (!::ReadFile(file, bytes.data() + done, wanted, &read, nullptr) || read == 0) return false;
        done += read;
    }
    return true;
}

}  // namespace

WholeFile ReadWholeFileAt(const std::wstring& path, uint64_t sizeLimit) {
    WholeFile result;
    const UniqueHandle file = OwnFileHandle(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                                          OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file || !IsRegularFile(file.get())) return result;
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.get(), &size) || size.QuadPart < 0) return result;
    result.opened = true;
    // A file over the limit keeps opened true, so the caller can tell it apart from a file that
    // could not be opened.
    if (static_cast<uint64_t>(size.QuadPart) > sizeLimit) {
        result.tooLarge = true;
        return result;
    }
    result.bytes.resize(static_cast<std::size_t>(size.QuadPart));
    if (!ReadAll(file.get(), result.bytes)) return WholeFile();
    return result;
}

}  // namespace korvel::platform
