// Which row keys may name a saved picture: only plain file names, read as GBK characters.
#include <gtest/gtest.h>

#include "app/ExportFileName.h"
#include "core/CodePage.h"
#include "core/TextOperations.h"
#include "tests/core/GbkBytes.h"

namespace korvel::test {
namespace {

using testing_support::GbkText;

TEST(ExportFileName, OnlyAPlainFileNameInGbkCharactersPasses) {
    struct Case {
        const char* name;
        Text key;
        bool plain;
    };
    const Case cases[] = {
        {"a roster row", "1-张伟-35020180001"_gbk, true},
        {"dots inside a key", Text("3-..-X3"), true},
        {"blanks and other punctuation", Text(" 1-a b.c,d;e'f[g]-#%& "), true},
        {"trail bytes 0x5C and 0x7C", "淺東"_gbk, true},
        {"a lead byte last", Text("1-A-\x81"), true},
        {".", Text("."), false},
        {"..", Text(".."), false},
        {"slash", Text("1-a/b-X"), false},
        {"backslash", Text("1-a\\b-X"), false},
        {"colon", Text("C:x"), false},
        {"asterisk", Text("a*"), false},
        {"question mark", Text("a?"), false},
        {"quotation mark", Text("a\"b"), false},
        {"less than", Text("a<b"), false},
        {"greater than", Text("a>b"), false},
        {"bar", Text("a|b"), false},
        {"tab", Text("a\tb"), false},
        {"DEL", Text("a\x7F"), false},
        // A lead byte before a byte that cannot follow it forms no character: the slash
        // after it is still a slash when the name reaches the file system.
        {"slash after a stray lead byte", Text("1-\x81/../x"), false},
        {"backslash after a full character", ConcatText("淺"_gbk, "\\"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsPlainFileStem(c.key), c.plain);
        const std::optional<Text> name = ExportFileName(c.key);
        EXPECT_EQ(name.has_value(), c.plain);
        if (name) {
            EXPECT_EQ(*name, Text(c.key.str() + ".jpg"));
        }
    }
}

// One export's names meet without regard to ASCII letter case, as on Windows and a USB
// stick; the second byte of a two-byte character is no letter.
TEST(WrittenFileNames, NamesMeetWithoutRegardToLetterCase) {
    WrittenFileNames written;
    written.Note("1-g-X1.jpg"_gbk, 1);
    written.Note(GbkText({0x81, 0x41, '-', 'A', '-', '1', '.', 'j', 'p', 'g'}), 2);   // 丄
    const struct {
        const char* name;
        Text fileName;
        std::optional<int32_t> row;
    } cases[] = {
        {"the same name", "1-g-X1.jpg"_gbk, 1},
        {"apart in case", "1-G-x1.JPG"_gbk, 1},
        {"another name", "1-g-X2.jpg"_gbk, std::nullopt},
        {"a second byte apart in case (乤)", GbkText({0x81, 0x61, '-', 'A', '-', '1', '.', 'j', 'p', 'g'}), std::nullopt},
        {"the two-byte name itself, its letters apart in case", GbkText({0x81, 0x41, '-', 'a', '-', '1', '.', 'J', 'P', 'G'}), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(written.RowThatWrote(c.fileName), c.row);
    }
}

}  // namespace
}  // namespace korvel::test
