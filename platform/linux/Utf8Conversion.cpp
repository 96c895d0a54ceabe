/*
 * Converts between UTF-16 and UTF-8 by passing the text through an ICU UnicodeString.
 */
#include "platform/linux/Utf8Conversion.h"

#include <unicode/unistr.h>

namespace korvel::platform {

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string utf8;
    // This constructor only aliases the view's units, so the view must stay alive for this one
    // statement.
    icu::UnicodeString(false, utf16.data(), static_cast<int32_t>(utf16.size())).toUTF8String(utf8);
    return utf8;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    const icu::UnicodeString unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    return std::u16string(unicode.getBuffer(), static_cast<std::size_t>(unicode.length()));
}

}  // namespace korvel::platform
