#pragma once
// The ASCII range, units below 0x80. Code page 936 and UTF-8 hold each such character as
// one byte of the same value, and UTF-16 as one unit of the same value, so a text that
// stays in the range passes between them without a converter.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace korvel {

// True when every unit of text lies below 0x80; an empty text is ASCII. For char (GBK or
// UTF-8 bytes) and char16_t (UTF-16 units) texts.
template <typename Unit>
constexpr bool IsAscii(std::basic_string_view<Unit> text) {
    return std::all_of(text.begin(), text.end(),
                       [](Unit unit) { return static_cast<std::make_unsigned_t<Unit>>(unit) < 0x80; });
}
constexpr bool IsAscii(std::string_view bytes) { return IsAscii<char>(bytes); }
constexpr bool IsAscii(std::u16string_view utf16) { return IsAscii<char16_t>(utf16); }

// True when every byte is a printable ASCII character other than the blank (0x21 to
// 0x7E), as in a URL or an id that goes into one; an empty text is such.
constexpr bool IsPrintableAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x21 && byte <= 0x7E;
    });
}

// The UTF-16 text as the bytes of the same ASCII characters; nullopt when a unit lies
// outside the range.
inline std::optional<std::string> NarrowedAscii(std::u16string_view utf16) {
    if (!IsAscii(utf16)) return std::nullopt;
    return std::string(utf16.begin(), utf16.end());
}

}  // namespace korvel
