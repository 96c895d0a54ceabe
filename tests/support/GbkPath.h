#pragma once
// A file system path as the program names it: GBK, converted from the path's UTF-8 form,
// so that it reads the same on every platform (a plain string is the ANSI code page on
// Windows).
#include <filesystem>

#include "core/Text.h"

namespace korvel::testing_support {

Text GbkPath(const std::filesystem::path& path);

}  // namespace korvel::testing_support
