// Rosters as people paste them into the real window, exported end to end: what the row
// counters say, the files the export leaves and its one message.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>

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
    int rows;                        // what every counter reads afterwards
    std::map<std::string, std::string> files;   // UTF-8 name -> content of its code
    std::string message;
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

// Anything that is not a block of three columns is pasted as it stands.
TEST_F(HostileRosterTest, AnyOtherPasteIsAnOrdinaryPaste) {
    const QString pastes[] = {"a\tb", "1\t2\t3\n4\t5", "plain\nlines", "1\t2\t3\t4"};
    for (const QString& text : pastes) {
        SCOPED_TRACE(text.toStdString());
        Box(Control::编辑框1)->setPlainText(QStringLiteral("kept"));
        Box(Control::编辑框3)->setPlainText(QStringLiteral("untouched"));
        Box(Control::编辑框1)->moveCursor(QTextCursor::End);
        QApplication::clipboard()->setText(text);
        Box(Control::编辑框1)->paste();
        EXPECT_EQ(Box(Control::编辑框1)->toPlainText(), QStringLiteral("kept") + text);
        EXPECT_EQ(Box(Control::编辑框3)->toPlainText(), QStringLiteral("untouched"));
    }
}

}  // namespace
}  // namespace korvel::test
