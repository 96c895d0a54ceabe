/*
 * Converts a path to GBK by way of its UTF-8 form, its char8_t bytes copied as char.
 */
#include "tests/support/GbkPath.h"

#include <string>

#include "core/CodePage.h"

namespace korvel::testing_support {

Text GbkPath(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return Utf8ToGbk(std::string(utf8.begin(), utf8.end()));
}

}  // namespace korvel::testing_support
