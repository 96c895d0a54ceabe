#pragma once
// Which module a bound address lies in, for tests of where libraries are loaded from.
#include <string>

namespace korvel::testing_support {

// The full path of the program or library that holds address; empty when none does.
std::wstring ModuleFileHolding(const void* address);

// True when path lies directly in the system folder (GetSystemDirectoryW), letter case
// ignored, as Windows compares paths.
bool LiesInTheSystemFolder(const std::wstring& path);

}  // namespace korvel::testing_support
