// Texts as spreadsheets put them on the clipboard, read as blocks of three columns, and
// the blocks that cannot fill the three columns refused with their row named.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "app/SpreadsheetBlock.h"
#include "core/CodePage.h"

namespace korvel::test {
namespace {

// A paste that must be taken: the text and the expected three columns, each column's cells joined
// by \n.
struct TakenCase {
    const char* name;
    std::u16string pasted;
    BlockColumns columns;
};

// Rows end at CR, LF or CRLF, and a final line break adds no row, so
// "1\t\t11\r\n2\t李四\t\r\n\t王五\t33\r\n" gives three rows and a first column of "1\n2\n".
TEST(SpreadsheetBlockTest, ABlockOfThreeColumnsIsReadCellByCell) {
    const TakenCase cases[] = {
        {"rows with the line break a spreadsheet puts after the last", u"1\t张三\tX1\r\n2\t李四\tX2\r\n",
         {u"1\n2", u"张三\n李四", u"X1\nX2"}},
        {"no line break after the last row, lone CR and LF between rows", u"1\tA\tX1\r2\tB\tX2\n3\tC\tX3",
         {u"1\n2\n3", u"A\nB\nC", u"X1\nX2\nX3"}},
        {"an empty cell at the end of a row and at its start", u"1\t\t11\r\n2\t李四\t\r\n\t王五\t33\r\n",
         {u"1\n2\n\n", u"\n李四\n王五", u"11\n\n33"}},
        {"the last row all empty cells", u"1\tA\tX1\r\n\t\t\r\n", {u"1\n\n", u"A\n\n", u"X1\n\n"}},
        {"one row of one value", u"\t王五\t", {u"\n", u"王五", u"\n"}},
        {"an empty line is a row of three empty cells", u"7\t周\tX7\n\n9\t吴\tX9", {u"7\n\n9", u"周\n\n吴", u"X7\n\nX9"}},
        {"quoted cells holding a tab and quotes", u"1\t\"张\"\"三\"\"\"\t\"X\t1\"\r\n",
         {u"1", u"张\"三\"", u"X\t1"}},
        {"a quote inside an unquoted cell stays", u"5\"\t李\"娜\tX5", {u"5\"", u"李\"娜", u"X5"}},
        {"a quote that never closes is taken as it stands", u"1\t\"张三\tX1", {u"1", u"\"张三", u"X1"}},
    };
    for (const TakenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // ReadPastedBlock returns one of three results: columns, a refusal, or not a block.
        const PastedBlock block = ReadPastedBlock(c.pasted);
        ASSERT_TRUE(std::holds_alternative<BlockColumns>(block));
        EXPECT_EQ(std::get<BlockColumns>(block), c.columns);
    }
}

// A paste that must be refused: the text and the part of the message that names the row.
struct RefusedCase {
    const char* name;
    std::u16string pasted;
    const char* problem;   // UTF-8, what the message says of the row
};

// Rows are counted from 1, and the first bad row is the one named: in "1\t2\t3\n4\t5\n" the second
// row has only 2 columns.
TEST(SpreadsheetBlockTest, ABlockThatCannotFillTheThreeColumnsIsRefusedNamingItsRow) {
    const RefusedCase cases[] = {
        {"four columns", u"1\t张三\tX1\t一班\r\n", "第1行有4列"},
        {"two columns", u"a\tb", "第1行有2列"},
        {"a ragged block", u"1\t2\t3\n4\t5\n", "第2行有2列"},
        {"a row longer than the others", u"1\tA\tX1\r\n2\tB\tX2\tmore\r\n", "第2行有4列"},
        {"a quoted cell holding a line break", u"1\tA\tX1\r\n2\t\"张\n三\"\tX2\r\n", "第2行的单元格含有换行"},
        {"a quoted cell holding a line separator", u"1\t\"A\u2028B\"\tX1", "第1行的单元格含有换行"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PastedBlock block = ReadPastedBlock(c.pasted);
        ASSERT_TRUE(std::holds_alternative<RefusedBlock>(block));
        // The message is compared in GBK, with the row's problem set between a fixed opening and a
        // fixed closing.
        EXPECT_EQ(std::get<RefusedBlock>(block).message,
                  Utf8ToGbk(std::string("粘贴的表格") + c.problem + "，未粘贴任何内容。只能粘贴相邻的三列：序号、姓名、编号。"));
    }
}

// Without a tab, even quoted text or an empty string is not read as a block.
TEST(SpreadsheetBlockTest, TextWithoutATabIsAnOrdinaryPaste) {
    for (const std::u16string& pasted : {std::u16string(u"plain\nlines"), std::u16string(u"\"quoted\"\r\n"), std::u16string()}) {
        EXPECT_TRUE(std::holds_alternative<NotABlock>(ReadPastedBlock(pasted)));
    }
}

}  // namespace
}  // namespace korvel::test
