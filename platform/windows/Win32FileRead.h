#pragma once
#include <cstdint>
#include <string>

#include "core/os/WholeFile.h"

namespace korvel::platform {

// FileSystem::ReadWholeFile at a UTF-16 path: a regular file only (no folder, device or
// link), shared with other readers.
WholeFile ReadWholeFileAt(const std::wstring& path, uint64_t sizeLimit);

}  // namespace korvel::platform
