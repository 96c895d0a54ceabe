// Code page 936 through the system's own tables, as every text edge of the program uses it.
#include <gtest/gtest.h>

#include <string>

#include "core/CodePage.h"
#include "tests/core/GbkBytes.h"

namespace korvel {
namespace {

using testing_support::GbkText;

// Each case is checked in both directions, so a GBK byte sequence and its UTF-16 form must map one
// to one for every listed character.
TEST(Win32CodePage, GbkAndUtf16RoundTrip) {
    const struct {
        const char* name;
        Text gbk;
        std::u16string utf16;
    } cases[] = {
        {"ASCII", "roster.txt", u"roster.txt"},
        {"Chinese name", GbkText({0xD5, 0xC5, 0xC8, 0xFD}), u"张三"},
        {"second byte 5C is no backslash", GbkText({0x81, 0x5C}), u"乗"},
        {"second byte 7C is no bar", GbkText({0x81, 0x7C}), u"亅"},
        {"euro sign of code page 936", GbkText({0x80}), u"€"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GbkToUtf16(c.gbk), c.utf16);
        // The reverse conversion must give back the very same bytes, so 乗 returns as 81 5C and is
        // not split into a character and a backslash.
        EXPECT_EQ(Utf16ToGbk(c.utf16), c.gbk);
    }
}

TEST(Win32CodePage, CharacterGbkCannotHoldBecomesQuestionMark) {
    // U+AC00 has no GBK form, so only it becomes '?' and its neighbours stay, giving the three
    // bytes "a?b".
    EXPECT_EQ(Utf16ToGbk(u"a\uAC00b"), Text("a?b"));  // a Hangul syllable
}

TEST(Win32CodePage, Utf8GoesThroughUtf16) {
    EXPECT_EQ(GbkToUtf8(GbkText({0xD5, 0xC5, 0xC8, 0xFD})), "张三");
    EXPECT_EQ(Utf8ToGbk("张三"), GbkText({0xD5, 0xC5, 0xC8, 0xFD}));
    // Empty text converts to an empty string rather than failing.
    EXPECT_EQ(GbkToUtf8(Text()), "");
}

}  // namespace
}  // namespace korvel
