/*
 * Converts between a code page's bytes and UTF-16 in two passes: Convert first asks
 * MultiByteToWideChar for the needed length, allocates that much, then converts into the buffer.
 * ToWide turns any failure into an empty string, ToWideStrict refuses undefined sequences and
 * returns nullopt, and FromWide returns an empty string on failure.
 */
#include "platform/windows/WideText.h"

#include <windows.h>

#include <climits>

namespace korvel::platform {
namespace {

// The Win32 conversions count in int; longer texts do not occur in this program and are
// refused rather than cut.
bool FitsInt(std::size_t length) { return length <= static_cast<std::size_t>(INT_MAX); }

std::optional<std::wstring> Convert(unsigned codePage, std::string_view bytes, DWORD flags) {
    // Empty input gives an empty string here, because a length of zero would make the system call
    // fail.
    if (bytes.empty()) return std::wstring();
    if (!FitsInt(bytes.size())) return std::nullopt;
    const int length = static_cast<int>(bytes.size());
    const int units = ::MultiByteToWideChar(codePage, flags, bytes.data(), length, nullptr, 0);
    if (units <= 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    if (::MultiByteToWideChar(codePage, flags, bytes.data(), length, wide.data(), units) != units) return std::nullopt;
    return wide;
}

}  // namespace

std::wstring ToWide(unsigned codePage, std::string_view bytes) { return Convert(codePage, bytes, 0).value_or(L""); }

std::optional<std::wstring> ToWideStrict(unsigned codePage, std::string_view bytes) {
    return Convert(codePage, bytes, MB_ERR_INVALID_CHARS);
}

std::string FromWide(unsigned codePage, std::wstring_view wide) {
    if (wide.empty() || !FitsInt(wide.size())) return std::string();
    const int length = static_cast<int>(wide.size());
    const int size = ::WideCharToMultiByte(codePage, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return std::string();
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // A count that differs from the first pass means the conversion did not finish, so no partial
    // bytes are returned.
    if (::WideCharToMultiByte(codePage, 0, wide.data(), length, bytes.data(), size, nullptr, nullptr) != size) {
        return std::string();
    }
    return bytes;
}

}  // namespace korvel::platform
