// Rosters as people paste them into the real window, exported end to end: what the row
// counters say, the files the export leaves and its one message.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include <map>
#include <string>

#include "app/Workflows.h"
#include "core/CodePage.h"
#include "tests/app/PersonalExportFixture.h"
#include "tests/support/QrDecoders.h"

namespace korvel::test {
namespace {

using testing_support::DecodeQrBmp;
using testing_support::QrDecoder;

// How a roster reaches the boxes: each column set as a user's paste leaves it, or one
// block pasted into a single box from the clipboard.
struct HostileCase {
    const char* name = "";
    QString serials = {}, names = {}, ids = {};   // set straight into the boxes, when no block is pasted
    QString block = {};                           // pasted into blockBox, when not empty
    Control blockBox = Control::编辑框2;
    int rows = 0;                    // what every counter reads afterwards
    std::map<std::string, std::string> files = {};   // UTF-8 name -> content of its code
    std::string message = {};
};

QString TenIdsWithANulAfterRow5() {
    QString ids;
    for (int row = 1; row <= 10; ++row) {
        ids += (row > 1 ? QStringLiteral("\n") : QString()) + QString::number(35020180000LL + row);
        if (row == 5) ids += QChar(u'\0');
    }
    return ids;
}

std::map<std::string, std::string> TenInitialFiles() {
    const char* names[] = {"张伟", "王秀英", "李娜", "刘建国", "陈静", "杨晓明", "赵磊", "黄丽华", "孙浩", "吴敏"};
    std::map<std::string, std::string> files;
    for (int row = 1; row <= 10; ++row) {
        const std::string id = std::to_string(35020180000LL + row);
        files[std::to_string(row) + "-" + names[row - 1] + "-" + id + ".jpg"] = "djxh" + id;
    }
    return files;
}

class HostileRosterTest : public PersonalExportTest {
protected:
    void Paste(const HostileCase& c) {
        if (c.block.isEmpty()) {
            Box(Control::编辑框1)->setPlainText(c.serials);
            Box(Control::编辑框2)->setPlainText(c.names);
            Box(Control::编辑框3)->setPlainText(c.ids);
            return;
        }
        QApplication::clipboard()->setText(c.block);
        Box(c.blockBox)->setFocus();
        Box(c.blockBox)->paste();
    }
    QPlainTextEdit* Box(Control control) { return Find<QPlainTextEdit>(control); }
    QString Counter(Control label) { return Find<QLabel>(label)->text(); }
};

TEST_F(HostileRosterTest, EachPasteIsCountedAndExportedAsTheUserSeesIt) {
    const HostileCase cases[] = {
        {.name = "a euro sign at a line end",
         .serials = "1\n2\n3", .names = "价格5€\n李四\n王五", .ids = "X1\nX2\nX3", .rows = 3,
         .files = {{"1-价格5€-X1.jpg", "djxhX1"}, {"2-李四-X2.jpg", "djxhX2"}, {"3-王五-X3.jpg", "djxhX3"}},
         .message = "输出图片成功"},
        {.name = "a NUL in the middle of a column",
         .serials = "1\n2\n3\n4\n5\n6\n7\n8\n9\n10", .names = "张伟\n王秀英\n李娜\n刘建国\n陈静\n杨晓明\n赵磊\n黄丽华\n孙浩\n吴敏",
         .ids = TenIdsWithANulAfterRow5(), .rows = 10, .files = TenInitialFiles(), .message = "输出图片成功"},
        {.name = "three columns copied from a spreadsheet at once",
         .block = "1\t张三\t35020180001\r\n2\t李四\t35020180002\r\n", .rows = 2,
         .files = {{"1-张三-35020180001.jpg", "djxh35020180001"}, {"2-李四-35020180002.jpg", "djxh35020180002"}},
         .message = "输出图片成功"},
        {.name = "a block with an empty row, pasted into the ID column",
         .block = "7\t周\tX7\n\n9\t吴\tX9", .blockBox = Control::编辑框3, .rows = 3,
         .files = {{"7-周-X7.jpg", "djxhX7"}, {"--.jpg", "djxh"}, {"9-吴-X9.jpg", "djxhX9"}},
         .message = "输出图片成功"},
        {.name = "a block whose last row has an empty cell",
         .block = "1\t\t11\r\n2\t李四\t\r\n\t王五\t33\r\n", .blockBox = Control::编辑框1, .rows = 3,
         .files = {{"1--11.jpg", "djxh11"}, {"2-李四-.jpg", "djxh"}, {"-王五-33.jpg", "djxh33"}},
         .message = "输出图片成功"},
        {.name = "a block of quoted cells, as a spreadsheet copies them",
         .block = "\"1\"\t\"张三\"\t\"X1\"\r\n2\t\"李\"\"四\"\"\"\tX2\r\n", .rows = 2,
         .files = {{"1-张三-X1.jpg", "djxhX1"}},
         .message = "输出图片完成，但有1行未能保存：\r\n2-李\"四\"-X2（文件名含有不允许的字符）"},
        {.name = "characters code page 936 cannot hold",
         .serials = "1\n2\n3", .names = "emoji😀\n李四\nשלום", .ids = "X1\nX2\nX3", .rows = 3,
         .files = {{"2-李四-X2.jpg", "djxhX2"}},
         .message = "输出图片完成，但有2行未能保存：\r\n1-emoji□-X1（含有无法使用的字符）\r\n3-□□□□-X3（含有无法使用的字符）"},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        RenewChosenFolder();
        Paste(c);
        const QString rows = QString::number(c.rows);
        EXPECT_EQ(Counter(Control::标签1), QStringLiteral("序号列") + rows + QStringLiteral("行"));
        EXPECT_EQ(Counter(Control::标签2), QStringLiteral("姓名列") + rows + QStringLiteral("行"));
        EXPECT_EQ(Counter(Control::标签3), QStringLiteral("编号列") + rows + QStringLiteral("行"));

        GeneratePersonalQrs(recording_);

        EXPECT_EQ(recording_.Messages().back(), Utf8ToGbk(c.message));
        std::vector<std::string> names;
        for (const auto& [name, content] : c.files) names.push_back(name);
        EXPECT_EQ(NamesIn(chosen_), names);
        for (const auto& [name, content] : c.files) {
            SCOPED_TRACE(name);
            EXPECT_EQ(DecodeQrBmp(QrDecoder::kZXing, (chosen_ / name).string()).bytes, content);
        }
    }
}

// Anything without a tab is pasted as it stands; a block that cannot fill the three
// columns is told, naming its row, and changes nothing.
TEST_F(HostileRosterTest, OnlyBlocksOfThreeColumnsFillTheColumns) {
    struct Case {
        QString pasted;
        QString message;   // empty: pasted where the caret is
    };
    const QString refused = QStringLiteral("，未粘贴任何内容。只能粘贴相邻的三列：序号、姓名、编号。");
    const Case cases[] = {
        {"plain\nlines", ""},
        {"a\tb", "粘贴的表格第1行有2列" + refused},
        {"1\t2\t3\n4\t5", "粘贴的表格第2行有2列" + refused},
        {"1\t2\t3\t4", "粘贴的表格第1行有4列" + refused},
        {"1\t\"张\n三\"\tX1\r\n", "粘贴的表格第1行的单元格含有换行" + refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted.toStdString());
        Box(Control::编辑框1)->setPlainText(QStringLiteral("kept"));
        Box(Control::编辑框3)->setPlainText(QStringLiteral("untouched"));
        Box(Control::编辑框1)->moveCursor(QTextCursor::End);
        QApplication::clipboard()->setText(c.pasted);
        const size_t boxesBefore = messages_.Seen().size();
        Box(Control::编辑框1)->paste();
        const QString pasted = c.message.isEmpty() ? c.pasted : QString();
        EXPECT_EQ(Box(Control::编辑框1)->toPlainText(), QStringLiteral("kept") + pasted);
        EXPECT_EQ(Box(Control::编辑框3)->toPlainText(), QStringLiteral("untouched"));
        ASSERT_EQ(messages_.Seen().size(), boxesBefore + (c.message.isEmpty() ? 0 : 1));
        if (!c.message.isEmpty()) {
            EXPECT_EQ(messages_.Seen().back().text, c.message);
        }
    }
}

// One undo in the column the block was pasted into takes all three columns back; a redo
// there brings the block back to all three. A column edited after the paste keeps the edit.
TEST_F(HostileRosterTest, UndoInTheColumnPastedIntoTakesTheWholeBlockBack) {
    const QString before[] = {Box(Control::编辑框1)->toPlainText(), Box(Control::编辑框2)->toPlainText(),
                              Box(Control::编辑框3)->toPlainText()};
    const QString after[] = {QStringLiteral("11"), QStringLiteral("新生"), QStringLiteral("N11")};
    const auto columnsRead = [this](const QString (&texts)[3], const char* counts) {
        const Control boxes[] = {Control::编辑框1, Control::编辑框2, Control::编辑框3};
        for (int c = 0; c < 3; ++c) EXPECT_EQ(Box(boxes[c])->toPlainText(), texts[c]) << c;
        EXPECT_EQ(Counter(Control::标签1) + Counter(Control::标签2) + Counter(Control::标签3), QString::fromUtf8(counts));
    };
    Paste({.block = "11\t新生\tN11", .blockBox = Control::编辑框2});
    columnsRead(after, "序号列1行姓名列1行编号列1行");

    QTest::keyClick(Box(Control::编辑框2), Qt::Key_Z, Qt::ControlModifier);
    columnsRead(before, "序号列10行姓名列10行编号列10行");
    QTest::keyClick(Box(Control::编辑框2), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    columnsRead(after, "序号列1行姓名列1行编号列1行");

    // An undo in another column is that column's own; a column edited since keeps its edit.
    QTest::keyClick(Box(Control::编辑框3), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Box(Control::编辑框1)->toPlainText(), after[0]);
    Box(Control::编辑框3)->moveCursor(QTextCursor::End);
    QTest::keyClicks(Box(Control::编辑框3), QStringLiteral("x"));
    QTest::keyClick(Box(Control::编辑框2), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Box(Control::编辑框1)->toPlainText(), before[0]);
    EXPECT_EQ(Box(Control::编辑框2)->toPlainText(), before[1]);
    EXPECT_EQ(Box(Control::编辑框3)->toPlainText(), QStringLiteral("N11x"));
}

}  // namespace
}  // namespace korvel::test
