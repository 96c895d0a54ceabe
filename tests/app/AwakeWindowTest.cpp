// The program while the registration server keeps it waiting: the window takes typing and
// counts rows, and closing it ends the program, both before the server has answered.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/qt/MainWindow.h"
#include "core/CodePage.h"
#include "tests/app/ImportRegistrationServer.h"

namespace korvel::test {
namespace {

using namespace std::chrono_literals;

// As main() runs it: the event loop until the last window closes.
class ProgramLoop {
public:
    ProgramLoop() { QApplication::setQuitOnLastWindowClosed(true); }
    ~ProgramLoop() { QApplication::setQuitOnLastWindowClosed(false); }
    int Run() { return QApplication::exec(); }
};

TEST(AwakeWindow, TypingIsCountedAndClosingEndsTheProgramWhileTheServerHoldsItsAnswer) {
    ImportRegistrationServer server;
    server.HoldThenAnswerId("late", 20s);
    MainWindow window;
    window.SetRegistrationServer(server.Address());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* serials = qobject_cast<QPlainTextEdit*>(window.ControlWidget(Control::编辑框1));
    const auto* counter = qobject_cast<QLabel*>(window.ControlWidget(Control::标签1));

    std::optional<bool> answeredWhenCounted;
    QString counted;
    // After the window's own handler, which writes the counter.
    QObject::connect(serials, &QPlainTextEdit::textChanged, [&] {
        counted = counter->text();
        answeredWhenCounted = server.Answered();
    });
    // Everything reaches the window through its event queue, as a user's input would.
    QTimer::singleShot(0, &window, [&] { QTest::mouseClick(window.ControlWidget(Control::按钮1), Qt::LeftButton); });
    QTimer::singleShot(300, &window, [&] {
        QCoreApplication::postEvent(serials, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r"));
    });
    QTimer::singleShot(600, &window, [&] {
        QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    });
    ProgramLoop program;
    const int exitCode = program.Run();
    const bool answeredAtTheEnd = server.Answered();

    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(counted, QStringLiteral("序号列11行"));
    EXPECT_EQ(answeredWhenCounted, false);
    EXPECT_TRUE(window.IsClosed());
    EXPECT_FALSE(answeredAtTheEnd);
    EXPECT_EQ(exitCode, 0);
}

}  // namespace
}  // namespace korvel::test
