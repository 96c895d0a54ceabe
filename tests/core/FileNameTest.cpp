// Where a GBK path's file name begins: at a separator only where the separator is a
// character of its own.
#include <gtest/gtest.h>

#include <string_view>

#include "core/FileName.h"

namespace korvel {
namespace {

TEST(FileNameStart, ASeparatorCountsOnlyAsACharacterOfItsOwn) {
    const struct {
        const char* name;
        std::string_view path;
        char separator;
        std::size_t start;
    } cases[] = {
        {"a bare name", "a.jpg", '/', 0},
        {"the last of several", "/tmp/x/a.jpg", '/', 7},
        {"a trailing separator", "/tmp/", '/', 5},
        {"a slash after a stray lead byte", "a\x81/b", '/', 3},
        // 乗 is 81 5C: its second byte is no backslash where the backslash separates.
        {"a backslash that ends a character", "c:\\a\x81\\b", '\\', 3},
        {"a backslash after a full character", "c:\\\x81\x40\\b", '\\', 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileNameStart(c.path, c.separator), c.start);
    }
}

}  // namespace
}  // namespace korvel
