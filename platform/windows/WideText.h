#pragma once
// Code page 936 (GBK) and UTF-8 to and from the UTF-16 the wide Win32 calls take, over
// MultiByteToWideChar and WideCharToMultiByte. The code page is named at every call.
#include <optional>
#include <string>
#include <string_view>

namespace korvel::platform {

inline constexpr unsigned kCodePageGbk = 936;
inline constexpr unsigned kCodePageUtf8 = 65001;

// Bytes in the code page to UTF-16; a sequence the code page does not define becomes the
// system's substitute.
std::wstring ToWide(unsigned codePage, std::string_view bytes);
// The same, but nullopt when any sequence is undefined: for a path, which must never
// name some other file.
std::optional<std::wstring> ToWideStrict(unsigned codePage, std::string_view bytes);
// UTF-16 to the code page; a character it cannot hold becomes its default character.
std::string FromWide(unsigned codePage, std::wstring_view wide);

}  // namespace korvel::platform
