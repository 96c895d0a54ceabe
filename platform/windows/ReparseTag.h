#pragma once
// Which reparse points the program leaves alone. A reparse point that names another place
// (a name surrogate: a symbolic link, a junction, a mount point) would send a file
// elsewhere; every other tag belongs to a file that is itself here, such as OneDrive's
// files on demand (the cloud tags), deduplicated or compressed (WOF) files, whose data
// the system brings back when the file is opened.
#include <windows.h>

namespace korvel::platform {

// True when a reparse point of this tag stands for another place (IsReparseTagNameSurrogate).
bool NamesAnotherPlace(DWORD reparseTag);

}  // namespace korvel::platform
