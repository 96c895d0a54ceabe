/*
 * Conversions between the caller's UTF-16 arguments and byte strings: viewing an argument,
 * widening Latin-1 header bytes and narrowing text to GBK.
 */
#include "platform/linux/winhttp/WideText.h"

#include "core/CodePage.h"

namespace korvel::platform::winhttp {

std::u16string_view WideArgument(const char16_t* text, DWORD length) {
    if (!text) return {};
    if (length == 0xFFFFFFFF) return std::u16string_view(text);
    return std::u16string_view(text, length);
}

std::u16string WidenLatin1(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    // The cast through unsigned char makes bytes above 0x7F give units 0x80 to 0xFF rather than
    // negative values.
    for (char byte : bytes) out += static_cast<char16_t>(static_cast<unsigned char>(byte));
    return out;
}

std::string Utf16ToCodePage936(std::u16string_view text) {
    if (text.empty()) return {};
    return Utf16ToGbk(text).str();
}

}  // namespace korvel::platform::winhttp
