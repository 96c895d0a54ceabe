#pragma once
// Code page 936 (GBK) and UTF-8 to and from the UTF-16 the wide Win32 calls take, over
// MultiByteToWideChar and WideCharToMultiByte. The code page is named at every call.
// Header-only: the encoder library, which links nothing of the program's, converts its
// paths with GbkPathToWide too, so a GBK path means the same file on both sides.
#include <windows.h>

#include <climits>
#include <optional>
#include <string>
#include <string_view>

namespace korvel::platform {

inline constexpr unsigned kCodePageGbk = 936;
inline constexpr unsigned kCodePageUtf8 = 65001;

namespace detail {

// The Win32 conversions count in int; longer texts do not occur in this program and are
// refused rather than cut.
inline bool FitsConversionLength(std::size_t length) { return length <= static_cast<std::size_t>(INT_MAX); }

// MultiByteToWideChar with the given flags; nullopt when it fails.
inline std::optional<std::wstring> MultiByteToWide(unsigned codePage, std::string_view bytes, DWORD flags) {
    if (bytes.empty()) return std::wstring();
    if (!FitsConversionLength(bytes.size())) return std::nullopt;
    const int length = static_cast<int>(bytes.size());
    const int units = ::MultiByteToWideChar(codePage, flags, bytes.data(), length, nullptr, 0);
    if (units <= 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    if (::MultiByteToWideChar(codePage, flags, bytes.data(), length, wide.data(), units) != units) return std::nullopt;
    return wide;
}

}  // namespace detail

// Bytes in the code page to UTF-16; a sequence the code page does not define becomes the
// system's substitute.
inline std::wstring ToWide(unsigned codePage, std::string_view bytes) {
    return detail::MultiByteToWide(codePage, bytes, 0).value_or(L"");
}

// A code page 936 path as the wide calls take it; nullopt when it is empty or holds a
// sequence the code page does not define (MB_ERR_INVALID_CHARS), so a bad path never
// names some other file.
inline std::optional<std::wstring> GbkPathToWide(std::string_view gbk) {
    if (gbk.empty()) return std::nullopt;
    return detail::MultiByteToWide(kCodePageGbk, gbk, MB_ERR_INVALID_CHARS);
}

// UTF-16 to the code page; a character it cannot hold becomes its default character.
inline std::string FromWide(unsigned codePage, std::wstring_view wide) {
    if (wide.empty() || !detail::FitsConversionLength(wide.size())) return std::string();
    const int length = static_cast<int>(wide.size());
    const int size = ::WideCharToMultiByte(codePage, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return std::string();
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (::WideCharToMultiByte(codePage, 0, wide.data(), length, bytes.data(), size, nullptr, nullptr) != size) {
        return std::string();
    }
    return bytes;
}

}  // namespace korvel::platform
