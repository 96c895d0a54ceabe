#include "platform/windows/Win32FileKind.h"

namespace korvel::platform {

// Reserved device names (CON, NUL, COM1, …) open devices, which are no disk files; a
// reparse point was opened as itself (FILE_FLAG_OPEN_REPARSE_POINT), never followed.
bool IsRegularFile(HANDLE file) {
    if (::GetFileType(file) != FILE_TYPE_DISK) return false;
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(file, &information)) return false;
    constexpr DWORD kNotPlain = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
    return (information.dwFileAttributes & kNotPlain) == 0;
}

}  // namespace korvel::platform
