#pragma once
// A GBK path as the wide calls take it.
#include <optional>
#include <string>

#include "core/Text.h"

namespace korvel::platform {

// The UTF-16 path, converted with code page 936; nullopt when the bytes are not valid GBK,
// so a bad path never names some other file.
std::optional<std::wstring> WidePathOf(const Text& path);

// A UTF-16 path as GBK, converted with code page 936; nullopt when GBK cannot hold every
// character of it, so the GBK path always names the same file.
std::optional<Text> GbkPathOf(const std::wstring& path);

}  // namespace korvel::platform
