#pragma once
#include <string>

namespace korvel::platform {

// Removes the folder with every file and subfolder in it. A link (reparse point) inside is
// removed as itself, never followed. Windows runs exit and console-control handlers on an
// ordinary thread, so this may allocate.
void RemoveFolderTree(const std::wstring& folder);

}  // namespace korvel::platform
