#pragma once
// The shell's folder picker: the file dialog in folder mode, file-system folders only,
// the prompt as its title, starting at the desktop. Its name field takes a typed path.
#include <windows.h>

#include <string>
#include <string_view>

#include "core/Text.h"

namespace korvel::win32 {

// Shows the picker modal to owner and returns the chosen folder's full path, without a
// trailing "\" except for a drive's root ("C:\"); empty when the user cancels or the
// picker cannot be shown.
std::wstring PickFolder(HWND owner, const Text& prompt);

// The path without trailing separators, except that a drive's root keeps its own.
std::wstring WithoutTrailingSeparator(std::wstring_view path);

}  // namespace korvel::win32
