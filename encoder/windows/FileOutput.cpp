// WriteWholeFile over the wide Win32 calls: the code page 936 path becomes UTF-16 once.
#include "encoder/FileOutput.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/windows/Win32Handles.h"

namespace korvel::encoder {
namespace {

constexpr UINT kCodePageGbk = 936;

// The UTF-16 name of a code page 936 path, over the system's own table, which the program
// converts its paths with too (platform/windows/WideText.cpp), so both mean the same file.
// A byte sequence the table does not define stops the conversion (MB_ERR_INVALID_CHARS)
// rather than becoming a substitute.
std::optional<std::wstring> WidePath(std::string_view gbk) {
    if (gbk.empty() || gbk.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    const int length = static_cast<int>(gbk.size());
    const int units = ::MultiByteToWideChar(kCodePageGbk, MB_ERR_INVALID_CHARS, gbk.data(), length, nullptr, 0);
    if (units <= 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    if (::MultiByteToWideChar(kCodePageGbk, MB_ERR_INVALID_CHARS, gbk.data(), length, wide.data(), units) != units) {
        return std::nullopt;
    }
    return wide;
}

bool WriteAll(HANDLE file, const std::vector<uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data() + done, wanted, &written, nullptr) || written == 0) return false;
        done += written;
    }
    return true;
}

}  // namespace

// Opened with a share mode of 0, so no reader sees the picture half written.
bool WriteWholeFile(std::string_view gbkPath, const std::vector<uint8_t>& bytes) {
    const std::optional<std::wstring> path = WidePath(gbkPath);
    if (!path) return false;
    platform::UniqueHandle file = platform::OwnFileHandle(
        ::CreateFileW(path->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    const bool written = WriteAll(file.get(), bytes);
    const bool closed = ::CloseHandle(file.release()) != 0;
    if (written && closed) return true;
    ::DeleteFileW(path->c_str());
    return false;
}

}  // namespace korvel::encoder
