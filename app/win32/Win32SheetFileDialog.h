#pragma once
// The shell's save dialog for the printable sheet: one PDF file, the suggested name filled
// in, ".pdf" added to a name without it; the shell asks before a file is replaced.
#include <windows.h>

#include <string>

#include "core/Text.h"

namespace korvel::win32 {

// Shows the dialog modal to owner and returns the chosen file's full path as the system
// gives it; empty when the user cancels or the dialog cannot be shown.
std::wstring ChooseSheetFileToSave(HWND owner, const Text& suggestedName);

// Opens the file with the program Windows associates with its kind, without waiting;
// false when none could be started.
bool OpenWithAssociatedProgram(HWND owner, const Text& path);

}  // namespace korvel::win32
