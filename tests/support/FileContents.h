#pragma once
// A file's bytes and a folder's names as a test reads them back, on every platform.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace korvel::testing_support {

// Every byte of the file; empty when it cannot be read.
std::string FileContents(const std::filesystem::path& path);

// The file's first bytes (fewer when it is shorter); empty when it cannot be read.
std::string FileStart(const std::filesystem::path& path, std::size_t bytes);

// The names in a folder (UTF-8, as on disk), sorted; empty when it is no folder.
std::vector<std::string> NamesIn(const std::filesystem::path& folder);

}  // namespace korvel::testing_support
