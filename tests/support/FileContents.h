#pragma once
// A file's bytes as a test reads them back, on every platform.
#include <cstddef>
#include <filesystem>
#include <string>

namespace korvel::testing_support {

// Every byte of the file; empty when it cannot be read.
std::string FileContents(const std::filesystem::path& path);

// The file's first bytes (fewer when it is shorter); empty when it cannot be read.
std::string FileStart(const std::filesystem::path& path, std::size_t bytes);

}  // namespace korvel::testing_support
