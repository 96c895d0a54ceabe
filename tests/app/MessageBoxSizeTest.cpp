// Message boxes whose text carries what a user or a server wrote, however long: the box,
// its OK button included, stays on the screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include "app/qt/MessageBoxes.h"
#include "core/CodePage.h"
#include "core/TextOperations.h"
#include "tests/app/WindowTestSupport.h"

namespace korvel::test {
namespace {

// The box's frame while it is open, then answered.
QRect BoxShown(const std::function<void()>& show) {
    QRect frame;
    const ModalAnswerer answerer([&frame](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) return modal->close(), void();
        frame = box->frameGeometry();
        box->button(QMessageBox::Ok)->click();
    });
    show();
    return frame;
}

TEST(MessageBoxSize, AnyTextFitsOnTheScreen) {
    std::string manyLines;
    for (int line = 1; line <= 500; ++line) manyLines += "第" + std::to_string(line) + "行\r\n";
    const struct {
        const char* name;
        Text text;
    } cases[] = {
        {"a name of 10,000 characters", ConcatText("注册失败："_gbk, Text(std::string(10000, 'n')))},
        {"a Chinese line of 5,000 characters", ConcatText(Text(std::string(5000, 'x')), "名"_gbk)},
        {"500 lines", Utf8ToGbk(manyLines)},
    };
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect frame = BoxShown([&] { ShowInformationBox(c.text); });
        ASSERT_TRUE(frame.isValid());
        EXPECT_LE(frame.height(), screen.height());
        EXPECT_LE(frame.width(), screen.width());
    }
}

}  // namespace
}  // namespace korvel::test
