#pragma once
// The shell's folder picker: the file dialog in folder mode, file-system folders only,
// the prompt as its title, starting at the desktop. Its name field takes a typed path.
#include <windows.h>

#include <string>
#include <string_view>

#include "core/Text.h"

namespace korvel::win32 {

// Shows the picker modal to owner and returns the chosen folder's full path in GBK (code
// page 936), without a trailing "\" except for a drive's root ("C:\"); the empty text
// when the user cancels or the picker cannot be shown.
Text PickFolder(HWND owner, const Text& prompt);

// The path without trailing separators, except that a drive's root keeps its own.
std::wstring WithoutTrailingSeparator(std::wstring_view path);

}  // namespace korvel::win32
