#pragma once
// Writing a whole file under an exclusive lock over POSIX.
#include <string>
#include <string_view>

#include "core/os/WriteReport.h"

namespace korvel::platform {

// FileSystem::WriteWholeFileLocked for a UTF-8 path: a link or special file under the name
// is refused before anything is opened, nothing is followed or waited for, and a file
// locked elsewhere (flock) keeps its contents.
bool WriteFileLocked(const std::string& utf8Path, std::string_view bytes, WriteReport& report);

}  // namespace korvel::platform
