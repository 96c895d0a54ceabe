#pragma once
// UTF-16 to UTF-8 and back over ICU, the one place the platform changes between the two
// Unicode forms. An unpaired surrogate or a malformed UTF-8 sequence becomes U+FFFD.
#include <string>
#include <string_view>

namespace korvel::platform {

std::string Utf16ToUtf8(std::u16string_view utf16);
std::u16string Utf8ToUtf16(std::string_view utf8);

}  // namespace korvel::platform
