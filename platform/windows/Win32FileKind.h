#pragma once
// Whether an open handle is a plain file on a disk: no folder, device, pipe or link.
#include <windows.h>

namespace korvel::platform {

bool IsRegularFile(HANDLE file);

}  // namespace korvel::platform
