/*
 * Reads files in binary mode, so bytes come back unchanged on every platform. A file or folder
 * that cannot be opened gives an empty result, not an error.
 */
#include "tests/support/FileContents.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace korvel::testing_support {

std::string FileContents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string FileStart(const std::filesystem::path& path, std::size_t bytes) {
    std::ifstream in(path, std::ios::binary);
    std::string start(bytes, '\0');
    in.read(start.data(), static_cast<std::streamsize>(bytes));
    // gcount gives what was actually read: asking 8 bytes of a 3-byte file returns 3.
    start.resize(static_cast<std::size_t>(in.gcount()));
    return start;
}

std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // The error_code overload makes a missing folder end the loop with no entries instead of
    // throwing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::u8string name = entry.path().filename().u8string();
        names.emplace_back(name.begin(), name.end());
    }
    // Sorted so the order does not depend on the directory's iteration.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace korvel::testing_support
