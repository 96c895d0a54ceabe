#pragma once
// Reading a whole regular file over POSIX.
#include <cstdint>
#include <string>

#include "core/os/WholeFile.h"

namespace korvel::platform {

// The regular file at the UTF-8 path, whole, when it holds at most sizeLimit bytes. A
// file that shrinks while it is read gives what was there.
WholeFile ReadWholeFileAt(const std::string& utf8Path, uint64_t sizeLimit);

}  // namespace korvel::platform
