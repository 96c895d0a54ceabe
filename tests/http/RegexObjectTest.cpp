// RegexObject over the real "VBScript.RegExp" class: searches, matches, sub-matches,
// byte positions in GBK subjects, replacement and the COM start-up it holds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "core/CodePage.h"
#include "core/binding/Binding.h"
#include "http/RegexObject.h"
#include "tests/automation/TextPrinting.h"

namespace korvel {
namespace {

// searched is what Search returns, count is MatchCount and firstMatch is the bytes of
// MatchText(1), "" when there is none.
struct SearchCase {
    const char* name;
    Text pattern;
    Text subject;
    SearchOptions options;
    bool searched;
    int32_t count;
    std::string firstMatch;
};

TEST(RegexObject, Search) {
    // The defaults shown are case-insensitive, global and multi-line. The quote marker becomes a
    // double quote only when quoteMarker is set. An unbalanced "(" makes Search return false with
    // no matches, while a pattern that finds nothing still counts as a search.
    const SearchCase cases[] = {
        {"no match is still a search", "a", "xyz", {}, true, 0, ""},
        {"invalid pattern", "(", "(", {}, false, 0, ""},
        {"letter case ignored by default", "A", "a", {}, true, 1, "a"},
        {"case sensitive", "A", "a", {.caseSensitive = true}, true, 0, ""},
        {"global by default", "a", "aXa", {}, true, 2, "a"},
        {"first match only", "a", "aXa", {.global = false}, true, 1, "a"},
        {"multi-line by default", "^b", "a\r\nb", {}, true, 1, "b"},
        {"single line", "^b", "a\r\nb", {.multiline = false}, true, 0, ""},
        {"quote marker", "=#引号(\\w+)"_gbk, "x=\"y\"", {.quoteMarker = true}, true, 1, "=\"y"},
        {"quote marker left as written", "#引号"_gbk, "\"#引号"_gbk, {}, true, 1, "#引号"_gbk.str()},
        {"Chinese pattern", "中+"_gbk, "a中中b"_gbk, {}, true, 1, "中中"_gbk.str()},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.name);
        RegexObject regex;
        EXPECT_EQ(regex.Search(c.pattern, c.subject, c.options), c.searched);
        EXPECT_EQ(regex.MatchCount(), c.count);
        // Matches are numbered from 1.
        EXPECT_EQ(regex.MatchText(1).str(), c.firstMatch);
    }
}

TEST(RegexObject, CharsetDeclarationInAnUpperCaseTag) {
    RegexObject regex;
    // A lower-case pattern finds the upper-case tag through the default case-insensitivity.
    ASSERT_TRUE(regex.Search("<meta.+?charset=[^\\w]?([-\\w]+)", "<META content=text/html;charset=GB2312>"));
    EXPECT_EQ(regex.MatchCount(), 1);
    // Sub-matches are numbered from 1 within a match. SubMatchCount counts the groups of the first
    // match.
    EXPECT_EQ(regex.SubMatchText(1, 1), Text("GB2312"));
    EXPECT_EQ(regex.SubMatchCount(), 1);
}

TEST(RegexObject, PatternAfterTheQuoteMarker) {
    RegexObject regex;
    // GetPattern returns the pattern as last searched, after any marker replacement.
    EXPECT_EQ(regex.GetPattern(), Text()) << "before any search";
    regex.Search("a#引号"_gbk, "a\"", {.quoteMarker = true});
    EXPECT_EQ(regex.GetPattern(), Text("a\""));
    regex.Search("a#引号"_gbk, "a\"");
    EXPECT_EQ(regex.GetPattern(), "a#引号"_gbk);
}

TEST(RegexObject, BytePositions) {
    struct Case {
        const char* name;
        Text pattern;
        Text subject;
        int32_t match;
        int32_t subMatch;   // 0: the whole match
        std::string text;
        int32_t position;
    };
    // Positions are byte offsets from 0 in the GBK subject: in "中b文b" the second b sits at 2 + 1 +
    // 2 = 5. A match or group out of range gives "" and 0, and an empty subject gives -2.
    const Case cases[] = {
        {"ASCII", "ab", "aab", 1, 0, "ab", 1},
        {"after a two-byte character", "ab", Text("\xD6\xD0" "ab"), 1, 0, "ab", 2},
        {"second match after Chinese", "b", "中b文b"_gbk, 2, 0, "b", 5},
        {"letter case ignored in the search", "AB", Text("\xD6\xD0" "ab"), 1, 0, "ab", 2},
        {"sub-match", "a(b)", "中ab"_gbk, 1, 1, "b", 3},
        {"match past the end", "a", "xa", 2, 0, "", 0},
        {"sub-match past the groups", "a(b)", "ab", 1, 2, "", 0},
        {"no subject", "a", "", 1, 0, "", -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegexObject regex;
        regex.Search(c.pattern, c.subject);
        // Preset to 99 to show that every case writes the position.
        int32_t position = 99;
        const Text text = c.subMatch == 0 ? regex.MatchText(c.match, &position)
                                          : regex.SubMatchText(c.match, c.subMatch, &position);
        EXPECT_EQ(text.str(), c.text);
        EXPECT_EQ(position, c.position);
    }
}

TEST(RegexObject, SubMatches) {
    RegexObject regex;
    EXPECT_EQ(regex.SubMatchCount(), 0) << "before any search";
    ASSERT_TRUE(regex.Search("a(b)(c)|(x)", "abc"));
    // The third group counts even though it took no part in the match.
    EXPECT_EQ(regex.SubMatchCount(), 2 + 1);
    EXPECT_EQ(regex.SubMatchText(1, 2), Text("c"));
    EXPECT_EQ(regex.SubMatchText(1, 3), Text()) << "a group that took no part";
    EXPECT_EQ(regex.SubMatchText(1, 4), Text()) << "beyond the groups";
    ASSERT_TRUE(regex.Search("a(b)", "x"));
    // A search with no match still returns true, and the first match's groups are then 0.
    EXPECT_EQ(regex.SubMatchCount(), 0) << "no first match";
}

TEST(RegexObject, ReplaceMatches) {
    RegexObject regex;
    EXPECT_EQ(regex.ReplaceMatches("x"), Text()) << "before any search";
    ASSERT_TRUE(regex.Search("(a)n", "bananA"));
    // Each "an" becomes "[a]" through $1. The trailing "A" has no "n" after it, so it stays.
    EXPECT_EQ(regex.ReplaceMatches("[$1]"), Text("b[a][a]A"));
    ASSERT_TRUE(regex.Search("a", "中a文a"_gbk, {.global = false}));
    // A search that is not global replaces only the first match. The GBK bytes around it are kept
    // as they were.
    EXPECT_EQ(regex.ReplaceMatches("字"_gbk), "中字文a"_gbk);
    regex.Search("(", "a");
    // A failed search leaves nothing to replace, so the result is empty.
    EXPECT_EQ(regex.ReplaceMatches("x"), Text()) << "after a failed search";
}

// Whether a CoInitialize now would start COM on this thread: its answer is S_OK (0) only
// when no start is open here. The call is ended at once, so the count is left as it was.
bool ComStartsAfresh() {
    const bool afresh = binding::Call<binding::kCoInitialize>(nullptr) == 0;
    binding::Call<binding::kCoUninitialize>();
    return afresh;
}

// On a thread of its own, where COM was never started: each object holds a start of its
// own while it lives, the copy included, and every start is ended with the last of them.
TEST(RegexObject, CopySharesMatchesAndKeepsComBalanced) {
    // A new thread, so COM starts there with no earlier start from other tests.
    std::thread([] {
        ASSERT_TRUE(ComStartsAfresh());
        auto original = std::make_unique<RegexObject>();
        EXPECT_FALSE(ComStartsAfresh()) << "the object holds COM";
        ASSERT_TRUE(original->Search("b+", "abbc"));
        {
            const RegexObject copy(*original);
            EXPECT_EQ(copy.MatchText(1), Text("bb"));
            EXPECT_EQ(copy.ReplaceMatches("-"), Text("a-c"));
        }
        EXPECT_FALSE(ComStartsAfresh()) << "the copy's end leaves the original's start";
        EXPECT_EQ(original->MatchText(1), Text("bb")) << "the copy's end leaves the original whole";

        {
            const RegexObject copy(*original);
            // The original ends while the copy still lives, to show that the copy keeps its own
            // start and its matches.
            original.reset();
            EXPECT_FALSE(ComStartsAfresh()) << "the copy holds a start of its own";
            EXPECT_EQ(copy.MatchText(1), Text("bb")) << "the original's end leaves the copy whole";
        }
        EXPECT_TRUE(ComStartsAfresh()) << "every start was ended";
    }).join();
}

}  // namespace
}  // namespace korvel
