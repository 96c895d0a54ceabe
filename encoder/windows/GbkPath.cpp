// GbkPathToUtf8 over the system's own code page 936 table: the program converts its paths
// with the same table (platform/windows/WideText.cpp), so both mean the same file.
#include "encoder/GbkPath.h"

#include <windows.h>

#include <climits>

namespace korvel::encoder {
namespace {

constexpr UINT kCodePageGbk = 936;

// A byte sequence the table does not define stops the conversion (MB_ERR_INVALID_CHARS)
// rather than becoming a substitute.
std::optional<std::wstring> ToUtf16(std::string_view gbk) {
    if (gbk.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    const int length = static_cast<int>(gbk.size());
    const int units = ::MultiByteToWideChar(kCodePageGbk, MB_ERR_INVALID_CHARS, gbk.data(), length, nullptr, 0);
    if (units <= 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    if (::MultiByteToWideChar(kCodePageGbk, MB_ERR_INVALID_CHARS, gbk.data(), length, wide.data(), units) != units) {
        return std::nullopt;
    }
    return wide;
}

std::optional<std::string> ToUtf8(const std::wstring& wide) {
    const int length = static_cast<int>(wide.size());
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return std::nullopt;
    std::string utf8(static_cast<std::size_t>(size), '\0');
    if (::WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, utf8.data(), size, nullptr, nullptr) != size) {
        return std::nullopt;
    }
    return utf8;
}

}  // namespace

std::optional<std::string> GbkPathToUtf8(std::string_view gbk) {
    if (gbk.empty()) return std::string();
    const std::optional<std::wstring> wide = ToUtf16(gbk);
    if (!wide) return std::nullopt;
    return ToUtf8(*wide);
}

}  // namespace korvel::encoder
