// The main window as a user meets it: what it shows at start, where everything stands,
// the keyboard, and the preview's double-click.
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "app/qt/PictureBox.h"
#include "app/qt/QtMainMenu.h"
#include "app/qt/WindowPlacement.h"
#include "core/CodePage.h"
#include "core/Services.h"
#include "tests/app/WindowTestSupport.h"

namespace korvel::test {
namespace {

using MainWindowTest = WindowTest;

// The fixture's window_ is checked untouched. The captions are compared with _gbk literals, so
// ReadText hands back the same GBK Text form that the other tests write.
TEST_F(MainWindowTest, StartsWithPlainTitlesHiddenPreviewAndUsableButtons) {
    EXPECT_EQ(window_.windowTitle(), QStringLiteral("【Korvel】二维码生成器"));
    EXPECT_EQ(window_.ReadText(Control::标签1), "序号列"_gbk);
    EXPECT_EQ(window_.ReadText(Control::标签2), "姓名列"_gbk);
    EXPECT_EQ(window_.ReadText(Control::标签3), "编号列"_gbk);
    EXPECT_FALSE(window_.ControlWidget(Control::分组框1)->isVisible());
    // 图片框1 is a child of 分组框1 (checked further down), so hiding the group is enough to make the
    // picture box report not visible.
    EXPECT_FALSE(window_.ControlWidget(Control::图片框1)->isVisible());
    EXPECT_FALSE(window_.ControlWidget(Control::编辑框4)->isVisible());
    EXPECT_TRUE(window_.ControlWidget(Control::按钮1)->isEnabled());
    EXPECT_TRUE(window_.ControlWidget(Control::按钮2)->isEnabled());
    EXPECT_TRUE(window_.ReadPicture(Control::图片框1).empty());
    EXPECT_TRUE(window_.ReadText(Control::编辑框4).empty());
    // The payload's one long line is never laid out wrapped (bench_import_registration).
    EXPECT_EQ(Find<QPlainTextEdit>(Control::编辑框4)->lineWrapMode(), QPlainTextEdit::NoWrap);
    // Only 编辑框4 turns wrapping off. The column boxes keep wrapping at the widget's width.
    EXPECT_EQ(Find<QPlainTextEdit>(Control::编辑框1)->lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

TEST_F(MainWindowTest, ColumnsStartWithTenRowsSeparatedByCrLf) {
    // Each column holds ten rows joined by CR LF with no separator after the last one, so ten rows
    // carry nine "\r\n" pairs.
    EXPECT_EQ(window_.ReadText(Control::编辑框1), Text("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10"));
    EXPECT_EQ(window_.ReadText(Control::编辑框2),
              "张伟\r\n王秀英\r\n李娜\r\n刘建国\r\n陈静\r\n杨晓明\r\n赵磊\r\n黄丽华\r\n孙浩\r\n吴敏"_gbk);
    EXPECT_EQ(window_.ReadText(Control::编辑框3),
              Text("35020180001\r\n35020180002\r\n35020180003\r\n35020180004\r\n35020180005\r\n"
                   "35020180006\r\n35020180007\r\n35020180008\r\n35020180009\r\n35020180010"));
}

TEST_F(MainWindowTest, EveryControlCarriesItsNameAtItsPlace) {
    struct Expected {
        Control control;
        QRect place;
    };
    // Each rectangle is x, y, width, height in its parent's coordinates. 图片框1's {14, 20} is
    // measured inside 分组框1, not the window. For example, 编辑框3 spans x 280 to 503 and 编辑框4 starts
    // at 512.
    const Expected table[] = {
        {Control::标签1, {32, 16, 80, 24}},     {Control::标签2, {168, 16, 80, 24}},
        {Control::标签3, {344, 16, 80, 24}},    {Control::编辑框1, {8, 46, 120, 384}},
        {Control::编辑框2, {144, 46, 120, 384}}, {Control::编辑框3, {280, 46, 224, 384}},
        {Control::编辑框4, {512, 0, 144, 48}},   {Control::标签4, {520, 48, 144, 272}},
        {Control::按钮1, {536, 328, 112, 40}},  {Control::按钮2, {536, 384, 112, 40}},
        {Control::分组框1, {32, 16, 430, 430}},  {Control::图片框1, {14, 20, 400, 400}},
    };
    for (const Expected& expected : table) {
        // ControlName gives the UTF-16 objectName that findChild looks up. findChild searches
        // recursively, so it also reaches 图片框1 inside 分组框1.
        const QString name = QString::fromStdU16String(std::u16string(ControlName(expected.control)));
        SCOPED_TRACE(name.toStdString());
        QWidget* widget = window_.findChild<QWidget*>(name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget, window_.ControlWidget(expected.control));
        // QRect::bottomRight is x+w-1, y+h-1. For 编辑框1 that is (127, 429) in its parent before it
        // is mapped to the window.
        EXPECT_EQ(widget->geometry(), expected.place);
        // Every control lies inside the client area.
        EXPECT_TRUE(window_.rect().contains(widget->mapTo(&window_, widget->rect().bottomRight())));
    }
    // The preview picture sits inside the group box, so showing or hiding 分组框1 carries 图片框1 with
    // it.
    EXPECT_EQ(window_.ControlWidget(Control::图片框1)->parentWidget(), window_.ControlWidget(Control::分组框1));
}

TEST_F(MainWindowTest, OpensCentredAtTheFixedOuterSize) {
    window_.PlaceCentred();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect frame = window_.frameGeometry();
    // The menu bar above the designed client area adds its height.
    const int barHeight = window_.Menu().Bar()->height();
    // kOuterSize is the size without the bar. The centring line below therefore uses 684 by 499
    // plus the bar. On a 1920x1080 screen with a 20-pixel bar that gives x = (1920-684)/2 = 618
    // and y = (1080-499-20)/2 = 280, using integer division.
    EXPECT_EQ(frame.size(), kOuterSize + QSize(0, barHeight));
    EXPECT_EQ(frame.topLeft(),
              screen.topLeft() + QPoint((screen.width() - 684) / 2, (screen.height() - 499 - barHeight) / 2));
    // Equal minimum and maximum sizes fix the size, so the user cannot resize the window, and no
    // maximize button is offered.
    EXPECT_EQ(window_.minimumSize(), window_.maximumSize());
    EXPECT_FALSE(window_.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(window_.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    // The icon must offer exactly these three sizes, compared as an ordered list.
    EXPECT_EQ(window_.windowIcon().availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
}

TEST_F(MainWindowTest, ControlsUseTheTwelvePixelFontAndTheInstructionSixteen) {
    // Casting each index from 0 to kControlCount-1 to Control covers every control only because
    // the enumeration runs without gaps from zero.
    for (std::size_t index = 0; index < kControlCount; ++index) {
        const auto control = static_cast<Control>(index);
        SCOPED_TRACE(QString::fromStdU16String(std::u16string(ControlName(control))).toStdString());
        EXPECT_EQ(window_.ControlWidget(control)->font().pixelSize(), control == Control::标签4 ? 16 : 12);
    }
}

// n lines "1", separated by CR LF.
Text Lines(int n) {
    // n=3 gives "1\r\n1\r\n1". Any n below 2 skips the loop and still yields the single line "1".
    std::string text = "1";
    for (int line = 2; line <= n; ++line) text += "\r\n1";
    return Text(text);
}

TEST_F(MainWindowTest, EveryCharacterOfARowCounterShowsInsideItsLabel) {
    struct Case {
        const char* name;
        Control label;
        std::function<void()> write;
        const char* caption;
        bool fullFont;   // the controls' 12-pixel font, not a smaller one
    };
    // The cases run in order on one window. The first three give captions long enough that the
    // label may shrink its font, down to 8 pixels at least. The last two check that the font
    // returns to 12 once a short caption is back. The first case sets the caption by filling 编辑框1,
    // and the others write the label directly.
    const Case cases[] = {
        {"10,000 serials", Control::标签1, [this] { window_.WriteText(Control::编辑框1, Lines(10000)); },
         "序号列10000行", false},
        {"9,999,999 names", Control::标签2, [this] { window_.WriteText(Control::标签2, "姓名列9999999行"_gbk); },
         "姓名列9999999行", false},
        {"9,999,999 IDs", Control::标签3, [this] { window_.WriteText(Control::标签3, "编号列9999999行"_gbk); },
         "编号列9999999行", false},
        {"ten serials again", Control::标签1, [this] { window_.WriteText(Control::编辑框1, Lines(10)); },
         "序号列10行", true},
        {"a plain title after a long count", Control::标签3, [this] { window_.WriteText(Control::标签3, "编号列"_gbk); },
         "编号列", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.write();
        const auto* label = Find<QLabel>(c.label);
        EXPECT_EQ(label->text(), QString::fromUtf8(c.caption));
        const QFontMetrics metrics(label->font());
        // The streamed pixel size tells a failure which font size the label chose.
        EXPECT_LE(metrics.horizontalAdvance(label->text()), label->contentsRect().width()) << label->font().pixelSize();
        EXPECT_LE(metrics.height(), label->contentsRect().height());
        if (c.fullFont) {
            EXPECT_EQ(label->font().pixelSize(), 12);
        } else {
            EXPECT_GE(label->font().pixelSize(), 8);
        }
    }
}

TEST_F(MainWindowTest, ShownPreviewLiesAboveTheColumns) {
    window_.SetVisible(Control::分组框1, true);
    EXPECT_TRUE(window_.ControlWidget(Control::图片框1)->isVisible());
    const QPoint underTheMenuBar(0, window_.Menu().Bar()->height());
    // The points use the designed client layout, shifted down by the bar height. (40, 20) lies
    // over 标签1, (60, 200) over 编辑框1 and (200, 300) over 编辑框2. (400, 440) is still inside 分组框1,
    // whose area runs to 461 by 445.
    for (const QPoint point : {QPoint(60, 200), QPoint(200, 300), QPoint(400, 440), QPoint(40, 20)}) {
        const QWidget* hit = window_.childAt(point + underTheMenuBar);
        ASSERT_NE(hit, nullptr);
        // A hit on the group itself or on a direct child such as 图片框1 shows that the preview is
        // stacked above the columns.
        EXPECT_TRUE(hit == window_.ControlWidget(Control::分组框1) ||
                    hit->parentWidget() == window_.ControlWidget(Control::分组框1))
            << hit->objectName().toStdString();
    }
}

// Keys typed into a column box of the initial window, and the three captions after them.
struct TypingCase {
    const char* name;
    Control box;
    std::function<void(QPlainTextEdit*)> keys;
    // The captions are UTF-8 literals, converted with Utf8ToGbk when they are compared.
    const char* captions[3];
};

// Putting the caret after the last character makes the keys that follow append.
void AtEnd(QPlainTextEdit* box) { box->moveCursor(QTextCursor::End); }

TEST_F(MainWindowTest, TypingInAColumnCountsOnlyThatColumn) {
    // Only the edited column's label gains a count, while the other two keep their plain titles.
    // Appending "1" turns "10" into "101", which is still ten rows. Deleting everything gives 0
    // rows. Enter at the end alone stays at ten because the empty last line is not counted. Adding
    // "7" after it makes 11, and Enter at the very start makes 11 as well.
    const TypingCase cases[] = {
        {"a character at the end of the serials", Control::编辑框1,
         [](QPlainTextEdit* box) { AtEnd(box); QTest::keyClicks(box, "1"); },
         {"序号列10行", "姓名列", "编号列"}},
        {"all names deleted", Control::编辑框2,
         [](QPlainTextEdit* box) {
             QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClick(box, Qt::Key_Delete);
         },
         {"序号列", "姓名列0行", "编号列"}},
        {"Enter at the end of the IDs", Control::编辑框3,
         [](QPlainTextEdit* box) { AtEnd(box); QTest::keyClick(box, Qt::Key_Return); },
         {"序号列", "姓名列", "编号列10行"}},
        {"Enter and a character on the new line", Control::编辑框3,
         [](QPlainTextEdit* box) { AtEnd(box); QTest::keyClick(box, Qt::Key_Return); QTest::keyClicks(box, "7"); },
         {"序号列", "姓名列", "编号列11行"}},
        {"Enter at the very start of the serials", Control::编辑框1,
         [](QPlainTextEdit* box) { box->moveCursor(QTextCursor::Start); QTest::keyClick(box, Qt::Key_Enter); },
         {"序号列11行", "姓名列", "编号列"}},
    };
    for (const TypingCase& typing : cases) {
        SCOPED_TRACE(typing.name);
        // A fresh window per case keeps earlier typing from changing later captions.
        MainWindow window;
        window.show();
        // Key events need a shown, exposed window to reach the box.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        auto* box = qobject_cast<QPlainTextEdit*>(window.ControlWidget(typing.box));
        box->setFocus();
        typing.keys(box);
        EXPECT_EQ(window.ReadText(Control::标签1), Utf8ToGbk(typing.captions[0]));
        EXPECT_EQ(window.ReadText(Control::标签2), Utf8ToGbk(typing.captions[1]));
        EXPECT_EQ(window.ReadText(Control::标签3), Utf8ToGbk(typing.captions[2]));
    }
}

TEST_F(MainWindowTest, EnterInAColumnBreaksTheLineWithCrLf) {
    auto* box = Find<QPlainTextEdit>(Control::编辑框1);
    box->setFocus();
    box->moveCursor(QTextCursor::End);
    // Return inside the box stores a CR LF pair, not a bare line feed, and unlike Escape it leaves
    // the window open.
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, "11");
    EXPECT_EQ(window_.ReadText(Control::编辑框1), Text("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11"));
    EXPECT_TRUE(window_.isVisible());
}

TEST_F(MainWindowTest, EscapeInAColumnClosesTheWindow) {
    auto* box = Find<QPlainTextEdit>(Control::编辑框2);
    box->setFocus();
    // Escape is not consumed by the editor. It reaches the window and closes it.
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(window_.isVisible());
    // IsClosed tells a real close apart from a window that is merely hidden.
    EXPECT_TRUE(window_.IsClosed());
}

TEST_F(MainWindowTest, EscapeOnAButtonClosesTheWindow) {
    auto* button = Find<QPushButton>(Control::按钮2);
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Escape);
    EXPECT_TRUE(window_.IsClosed());
}

TEST_F(MainWindowTest, TabMovesThroughColumnsAndButtonsOnly) {
    window_.activateWindow();
    // Tab only moves focus once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    window_.ControlWidget(Control::编辑框1)->setFocus();
    // The labels and 编辑框4 are skipped, and Tab from 按钮2 wraps back to 编辑框1.
    const Control expected[] = {Control::编辑框2, Control::编辑框3, Control::按钮1, Control::按钮2, Control::编辑框1};
    for (Control next : expected) {
        QTest::keyClick(window_.focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(window_.focusWidget(), window_.ControlWidget(next)) << window_.focusWidget()->objectName().toStdString();
    }
    // No column kept a tab character for itself.
    EXPECT_EQ(window_.ReadText(Control::标签1), "序号列"_gbk);
    EXPECT_EQ(window_.ReadText(Control::标签2), "姓名列"_gbk);
    EXPECT_EQ(window_.ReadText(Control::标签3), "编号列"_gbk);
}

TEST_F(MainWindowTest, EnterOnAFocusedButtonPressesItAsSpaceDoes) {
    // What each press shows: 按钮2 opens the folder chooser (answered with a cancel), 按钮1
    // refuses an uneven roster with a message box before it sends anything.
    int browsed = 0;
    // Counting the chooser's calls lets each press of 按钮2 be seen without a real dialog.
    window_.SetFolderChooser([&browsed](const Text&) {
        ++browsed;
        return QString();
    });
    // 编辑框1 drops to one row while the other columns keep ten, which is what makes the roster
    // uneven for 按钮1.
    window_.WriteText(Control::编辑框1, Text("1"));
    struct Case {
        const char* name;
        Control button;
        Qt::Key key;
    };
    const Case cases[] = {
        {"Return on 按钮1", Control::按钮1, Qt::Key_Return}, {"keypad Enter on 按钮1", Control::按钮1, Qt::Key_Enter},
        {"Space on 按钮1", Control::按钮1, Qt::Key_Space},   {"Return on 按钮2", Control::按钮2, Qt::Key_Return},
        {"keypad Enter on 按钮2", Control::按钮2, Qt::Key_Enter}, {"Space on 按钮2", Control::按钮2, Qt::Key_Space},
    };
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* button = Find<QPushButton>(c.button);
        button->setFocus();
        ASSERT_EQ(window_.focusWidget(), button);
        const int browsedBefore = browsed;
        // The answerer is created anew on each pass, so Seen reflects only this key press. It
        // closes whatever modal appears so the key click returns.
        const ModalAnswerer answerer([](QWidget* modal) { modal->close(); });
        QTest::keyClick(button, c.key);
        if (c.button == Control::按钮1) {
            EXPECT_TRUE(answerer.Seen()) << "no message: 按钮1 was not pressed";
        } else {
            EXPECT_EQ(browsed, browsedBefore + 1) << "no folder chooser: 按钮2 was not pressed";
        }
        // No button key, neither Enter nor Space, closes the window.
        EXPECT_FALSE(window_.IsClosed());
    }
}

TEST_F(MainWindowTest, LeftDoubleClickOnThePreviewClosesIt) {
    window_.SetVisible(Control::分组框1, true);
    window_.SetDisabled(Control::按钮2, true);
    auto* picture = Find<PictureBox>(Control::图片框1);

    // A right double-click changes nothing: the preview stays shown and 按钮2 stays disabled.
    QTest::mouseDClick(picture, Qt::RightButton);
    EXPECT_TRUE(window_.ControlWidget(Control::分组框1)->isVisible());
    EXPECT_FALSE(window_.ControlWidget(Control::按钮2)->isEnabled());

    // A left double-click hides the preview group and enables 按钮2 again.
    QTest::mouseDClick(picture, Qt::LeftButton);
    EXPECT_FALSE(window_.ControlWidget(Control::分组框1)->isVisible());
    EXPECT_TRUE(window_.ControlWidget(Control::按钮2)->isEnabled());
}

TEST_F(MainWindowTest, ClosedInsideTheEventPumpLeavesEveryControlAlone) {
    // A handler yields; while it does, the user presses Esc.
    QMetaObject::invokeMethod(
        &window_, [this] { QTest::keyClick(window_.ControlWidget(Control::编辑框1), Qt::Key_Escape); },
        Qt::QueuedConnection);
    // The queued Escape is delivered only inside this pump, which plays the part of a handler
    // yielding while the user acts.
    ProcessPendingMessages();
    ASSERT_TRUE(window_.IsClosed());

    // The handler's remaining steps change nothing and wait for nobody.
    window_.SetVisible(Control::分组框1, true);
    window_.SetDisabled(Control::按钮2, true);
    window_.WriteText(Control::编辑框4, Text("bjdl"));
    window_.SetPicture(Control::图片框1, Bytes(std::vector<uint8_t>{'B', 'M'}));
    const ModalAnswerer answerer([](QWidget* modal) { modal->close(); });
    // After the close no message box opens and no folder chooser asks, so ChooseFolder returns an
    // empty path straight away.
    window_.ShowMessage("输出图片成功"_gbk);
    EXPECT_TRUE(window_.ChooseFolder("保存："_gbk).path.empty());
    // The short wait gives any queued modal time to appear before Seen is checked.
    QTest::qWait(50);
    EXPECT_FALSE(answerer.Seen());
    // Each call made after the close leaves its control as the close found it. The group stays
    // hidden, 按钮2 stays enabled despite SetDisabled, and 编辑框4 and the picture stay empty.
    EXPECT_TRUE(window_.ControlWidget(Control::分组框1)->isHidden());
    EXPECT_TRUE(window_.ControlWidget(Control::按钮2)->isEnabled());
    EXPECT_TRUE(Find<QPlainTextEdit>(Control::编辑框4)->toPlainText().isEmpty());
    EXPECT_TRUE(Find<PictureBox>(Control::图片框1)->Picture().empty());
}

}  // namespace
}  // namespace korvel::test
