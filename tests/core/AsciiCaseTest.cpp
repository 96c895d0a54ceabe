// The one letter fold of the program: A-Z and a-z only, whatever else a unit might be.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/AsciiCase.h"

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

}  // namespace
}  // namespace korvel
