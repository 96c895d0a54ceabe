// The one letter fold of the program: A-Z and a-z only, whatever else a unit might be; and
// the ASCII range that texts may cross encodings in unconverted.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/AsciiCase.h"
#include "core/AsciiRange.h"

namespace korvel {
namespace {

TEST(AsciiCase, FoldsOnlyTheTwentySixLetters) {
    const struct {
        const char* name;
        std::string_view a;
        std::string_view b;
        bool equal;
    } cases[] = {
        {"letters of either case", "Winhttp.DLL", "WINHTTP.dll", true},
        {"the neighbours of A-Z are no letters", "@[`{", "`{@[", false},
        // A byte above 0x7F that is a letter's value plus 0x80 is no letter.
        {"a byte 0x80 above a letter", "\xC1", "\xE1", false},
        {"a trail byte that is a letter folds", "\x81\x41", "\x81\x61", true},
        {"different lengths", "ab", "abc", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EqualIgnoringAsciiCase(c.a, c.b), c.equal);
        EXPECT_EQ(FoldedAscii(c.a) == FoldedAscii(c.b), c.equal);
    }
}

TEST(AsciiCase, Utf16UnitsFoldTheSameLettersOnly) {
    EXPECT_TRUE(EqualIgnoringAsciiCase(u"TrUe", u"true"));
    // Full-width letters and the Turkish dotted capital I are no ASCII letters.
    EXPECT_FALSE(EqualIgnoringAsciiCase(u"\uFF34rue", u"true"));
    EXPECT_FALSE(EqualIgnoringAsciiCase(u"\u0130", u"i"));
    EXPECT_EQ(FoldedAscii(std::u16string_view(u"Set-Cookie\u00C9")), u"set-cookie\u00C9");
}

// One text as GBK bytes and as UTF-16 units.
using SameText = std::pair<std::string_view, std::u16string_view>;

// A byte is a char, signed here: 0x80 and above are negative and must still count as
// outside the range.
TEST(AsciiRange, HoldsUnitsBelow0x80Only) {
    const SameText inside[] = {{"", u""}, {"utf-8 \x7F", u"utf-8 \x7F"}};
    const SameText outside[] = {
        {"a\x80", u"a\x80"},                // the first unit above the range
        {"\xFF", u"\uFF21"},                // the highest byte; a full-width letter
        {"ID \xD5\xC5", u"ID \u5F20"},     // a Chinese character after ASCII
    };
    for (const auto& [bytes, utf16] : inside) {
        EXPECT_TRUE(IsAscii(bytes));
        EXPECT_TRUE(IsAscii(utf16));
        EXPECT_EQ(NarrowedAscii(utf16), std::optional<std::string>(bytes));
    }
    for (const auto& [bytes, utf16] : outside) {
        EXPECT_FALSE(IsAscii(bytes));
        EXPECT_FALSE(IsAscii(utf16));
        EXPECT_EQ(NarrowedAscii(utf16), std::nullopt);
    }
}

}  // namespace
}  // namespace korvel
