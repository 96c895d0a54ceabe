// WriteWholeFile over the wide Win32 calls: the UTF-8 path becomes UTF-16 (CP_UTF8).
#include "encoder/FileOutput.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>

namespace korvel::encoder {
namespace {

struct HandleCloser {
    void operator()(HANDLE handle) const { ::CloseHandle(handle); }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

std::optional<std::wstring> WidePath(const std::string& utf8Path) {
    if (utf8Path.empty() || utf8Path.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    const int length = static_cast<int>(utf8Path.size());
    const int units = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8Path.data(), length, nullptr, 0);
    if (units <= 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    if (::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8Path.data(), length, wide.data(), units) != units) {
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
bool WriteWholeFile(const std::string& utf8Path, const std::vector<uint8_t>& bytes) {
    const std::optional<std::wstring> path = WidePath(utf8Path);
    if (!path) return false;
    const HANDLE opened = ::CreateFileW(path->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return false;
    UniqueHandle file(opened);
    const bool written = WriteAll(file.get(), bytes);
    const bool closed = ::CloseHandle(file.release()) != 0;
    if (written && closed) return true;
    ::DeleteFileW(path->c_str());
    return false;
}

}  // namespace korvel::encoder
