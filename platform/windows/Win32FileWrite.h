#pragma once
#include <string>
#include <string_view>

#include "core/os/WriteReport.h"

namespace korvel::platform {

// FileSystem::WriteWholeFileLocked at a UTF-16 path. The file is opened with a share mode
// of 0, so nobody else has it open while it is written and a file open elsewhere fails
// untouched. A link (reparse point), folder or device under the name is never opened for
// writing. After a failed write the file keeps what was written (report.writingBegan
// tells), as on every platform: the caller removes it.
bool WriteFileLocked(const std::wstring& path, std::string_view bytes, WriteReport& report);

}  // namespace korvel::platform
