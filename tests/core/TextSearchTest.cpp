// Splitting, searching and replacing GBK text.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/CodePage.h"
#include "core/TextOperations.h"
#include "tests/core/GbkBytes.h"

namespace korvel {
namespace {

using testing_support::Elements;
using testing_support::GbkText;

// One row of the split table. expected holds each piece as raw bytes, compared with what Elements
// makes of the returned list.
struct SplitCase {
    const char* name;
    Text text;
    Text separator;
    // An empty optional passes no cap. Per the rows, a cap of zero or below gives no pieces, and a
    // cap above the piece count changes nothing.
    std::optional<int32_t> maxPieces;
    std::vector<std::string> expected;
};

// A separator at the very end adds no empty piece, so "a\r\n" gives {"a"}, while "a\r\n\r\n" gives
// {"a", ""} because the second separator ends a blank line. An empty separator leaves the text as
// one piece. A separator matches only where a character starts, so a trail byte equal to its byte
// is not a match.
TEST(SplitText, Cases) {
    const SplitCase cases[] = {
        {"empty text", "", "\r\n", {}, {}},
        {"two lines", "a\r\nb", "\r\n", {}, {"a", "b"}},
        {"separator at the end adds nothing", "a\r\n", "\r\n", {}, {"a"}},
        {"blank last line", "a\r\n\r\n", "\r\n", {}, {"a", ""}},
        {"separator alone", "\r\n", "\r\n", {}, {""}},
        {"two separators", "\r\n\r\n", "\r\n", {}, {"", ""}},
        {"empty line between", "a\r\n\r\nb", "\r\n", {}, {"a", "", "b"}},
        {"lone CR and LF are no separator", "a\rb\nc", "\r\n", {}, {"a\rb\nc"}},
        {"empty separator", "abc", "", {}, {"abc"}},
        {"max pieces drops the rest", "a,b,c", ",", 2, {"a", "b"}},
        {"max pieces zero", "a,b,c", ",", 0, {}},
        {"max pieces negative", "a,b,c", ",", -1, {}},
        {"max pieces above count", "a,b,c", ",", 5, {"a", "b", "c"}},
        {"max pieces reached at the last separator", "a,b,", ",", 2, {"a", "b"}},
        {"separator longer than text", "a", "abc", {}, {"a"}},
        // D8 7C is one character: its second byte is no separator.
        {"trail byte is no separator", GbkText({0xD8, 0x7C, 0x7C}), "|", {}, {"\xD8\x7C"}},
        {"separator after two-byte character", GbkText({0xB1, 0xED, 0x2C, 0x61}), ",", {}, {"\xB1\xED", "a"}},
        // A lead byte right before the end stands alone and ends the scan.
        {"lone lead byte at the end", GbkText({0x61, 0x2C, 0xB1}), ",", {}, {"a", "\xB1"}},
        {"two-byte separator", GbkText({0x61, 0xA3, 0xAC, 0x62}), GbkText({0xA3, 0xAC}), {}, {"a", "b"}},
        // 0xA3 0xA3 0xAC: the separator A3 AC would start on a trail byte.
        {"two-byte separator off boundary", GbkText({0xA3, 0xA3, 0xAC}), GbkText({0xA3, 0xAC}), {}, {"\xA3\xA3\xAC"}},
        // 0x80 is "€" and 0xFF a byte of its own: neither swallows the CR after it.
        {"euro sign at a line end", GbkText({'5', 0x80, '\r', '\n', 'b'}), "\r\n", {}, {"5\x80", "b"}},
        {"0xFF at a line end", GbkText({0xFF, '\r', '\n', 'b'}), "\r\n", {}, {"\xFF", "b"}},
    };
    for (const SplitCase& c : cases) {
        // One test runs every row, so the row's name marks which one failed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Elements(SplitText(c.text, c.separator, c.maxPieces)), c.expected);
    }
}

// The names are two-byte characters; the expected pieces are their GBK bytes (.str()), not the
// UTF-8 spelled in this source.
TEST(SplitText, ChineseColumn) {
    const Text column = ConcatText("35020180001\r\n"_gbk, "张三\r\n"_gbk, "李四"_gbk);
    EXPECT_EQ(Elements(SplitText(column, "\r\n")),
              (std::vector<std::string>{"35020180001", ("张三"_gbk).str(), ("李四"_gbk).str()}));
}

// start and expected are 1-based byte positions, and -1 means not found. An empty start searches
// from the first byte.
struct FindCase {
    const char* name;
    Text text;
    Text sought;
    std::optional<int32_t> start;
    bool ignoreCase;
    int32_t expected;
};

// From start 4, "abcabc" is searched from its second "a", and the "c" is found at byte 6. A start
// below 1 is treated as 1. With ignoreCase, bytes fold one by one, trail bytes included.
TEST(FindText, Cases) {
    const FindCase cases[] = {
        {"from start 4", "abcabc", "c", 4, false, 6},
        {"first occurrence", "abcabc", "bc", {}, false, 2},
        {"ignore case", "abc", "C", {}, true, 3},
        {"case matters", "abc", "C", {}, false, -1},
        {"empty sought from start 2 is position 1", "abc", "", 2, false, 1},
        {"empty sought past the end", "abc", "", 4, false, -1},
        {"empty text", "", "a", {}, false, -1},
        {"empty text and sought", "", "", {}, false, -1},
        {"start below 1 counts as 1", "abc", "a", -7, false, 1},
        {"start past the end", "abc", "c", 9, false, -1},
        {"start at the match", "abc", "c", 3, false, 3},
        {"sought longer than the rest", "abc", "bcd", {}, false, -1},
        {"trail byte does not start a match", GbkText({0xD8, 0x7C, 0x7C}), "|", {}, false, 3},
        // B0 41 and B0 61: the trail bytes are ASCII letters and fold byte by byte.
        {"ignore case folds trail bytes", GbkText({0x78, 0xB0, 0x41}), GbkText({0xB0, 0x61}), {}, true, 2},
        {"exact case on trail bytes", GbkText({0x78, 0xB0, 0x41}), GbkText({0xB0, 0x61}), {}, false, -1},
        {"lone lead byte ends the search", GbkText({0x61, 0xB0}), "b", {}, false, -1},
        {"lone lead byte found as itself", GbkText({0x61, 0xB0}), GbkText({0xB0}), {}, false, 2},
        {"the sign after a euro sign", GbkText({0x80, '&', 'x'}), "&", {}, false, 2},
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindText(c.text, c.sought, c.start, c.ignoreCase), c.expected);
    }
}

// "张三" takes bytes 1 to 4, two bytes per character, so the "-" is at 5.
TEST(FindText, PositionCountsTwoByteCharactersAsTwo) {
    EXPECT_EQ(FindText("张三-35020180001"_gbk, "-"), 5);
}

// A nullopt replacement deletes each match. With caseSensitive false, any case matches, and the
// replacement is written exactly as given.
struct ReplaceCase {
    const char* name;
    Text text;
    Text sought;
    std::optional<Text> replacement;
    bool caseSensitive;
    Text expected;
};

// Matches are taken from the left without overlap, so in "aaa" the match "aa" covers bytes 1 and
// 2, giving "ba". Inserted text is not searched again, so "ab" with "a" → "aa" gives "aab" instead
// of growing. An empty sought leaves the text as it is.
TEST(ReplaceText, Cases) {
    const ReplaceCase cases[] = {
        {"non-overlapping from the left", "aaa", "aa", Text("b"), true, "ba"},
        {"empty sought", "abc", "", Text("x"), true, "abc"},
        {"empty text", "", "a", Text("x"), true, ""},
        {"missing replacement deletes", "a-b-c", "-", std::nullopt, true, "abc"},
        {"replacement is not scanned again", "ab", "a", Text("aa"), true, "aab"},
        {"case-blind normalises", "set-cookie: a\r\nSET-COOKIE: b", "Set-Cookie", Text("Set-Cookie"), false,
         "Set-Cookie: a\r\nSet-Cookie: b"},
        {"case-blind delete", "Set-Cookie: a; set-cookie: b", "set-cookie:", std::nullopt, false, " a;  b"},
        {"exact case keeps other case", "Aa", "a", Text("x"), true, "Ax"},
        {"trail byte is not replaced", GbkText({0xD8, 0x7C, 0x7C}), "|", Text("/"), true, GbkText({0xD8, 0x7C, 0x2F})},
        {"lone lead byte at the end kept", GbkText({0x61, 0xB0}), "a", Text("b"), true, GbkText({0x62, 0xB0})},
    };
    for (const ReplaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReplaceText(c.text, c.sought, c.replacement, c.caseSensitive), c.expected);
    }
}

// A multi-byte GBK marker inside Chinese text is replaced by a one-byte quote, and the characters
// around it stay whole.
TEST(ReplaceText, QuoteMarkerInChineseText) {
    EXPECT_EQ(ReplaceText("他说#引号你好#引号"_gbk, "#引号"_gbk, Text("\""), true), "他说\"你好\""_gbk);
}

}  // namespace
}  // namespace korvel
