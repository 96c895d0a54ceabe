#pragma once
// A GBK path as the wide calls take it.
#include <optional>
#include <string>

#include "core/Text.h"

namespace korvel::platform {

// The UTF-16 path, converted strictly with code page 936 as GbkPathToWide (WideText.h)
// does; nullopt when it is empty or the bytes are not valid GBK.
std::optional<std::wstring> WidePathOf(const Text& path);

// A UTF-16 path as GBK, converted with code page 936; nullopt when GBK cannot hold every
// character of it, so the GBK path always names the same file.
std::optional<Text> GbkPathOf(const std::wstring& path);

// The running program's file as a UTF-16 path; empty when Windows does not give it.
std::wstring WideProgramFile();

// The path in the form the wide calls take beyond MAX_PATH characters ("\\?\C:\…",
// "\\?\UNC\server\…") when it is that long, on every Windows whatever its long-path
// setting; a shorter path, or one in another form, as it stands. The path must be a full
// one with "\" separators and no "." or ".." component, as the folder picker gives it.
std::wstring ExtendedLengthPath(const std::wstring& path);

}  // namespace korvel::platform
