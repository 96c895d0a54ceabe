// One workflow at a time, on the real window offscreen: the two buttons follow what is
// under way, and nothing a user does (or a handler calls) during a registration or an
// export starts a second one.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include "app/ImportWorkflow.h"
#include "app/Workflows.h"
#include "core/CodePage.h"
#include "tests/app/PersonalExportFixture.h"
// After the fixture: it names korvel::testing, which would hide ::testing in the fixture.
#include "tests/app/ImportRegistrationServer.h"

namespace korvel::test {
namespace {

using namespace std::chrono_literals;

// Both buttons at one moment: "on" when usable.
struct Buttons {
    bool import;
    bool personal;
    bool operator==(const Buttons&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Buttons& buttons) {
    return out << "按钮1 " << (buttons.import ? "on" : "off") << ", 按钮2 " << (buttons.personal ? "on" : "off");
}

// Posts a press and a release, and for a double click the second press and release, into
// the window system's queue, as a user's clicks arrive: they are taken only when the
// window next takes its messages, which may be inside a workflow already under way.
void PostClicks(QWidget* button, int clicks) {
    const QPointF centre = QRectF(button->rect()).center();
    const auto post = [&](QEvent::Type type, Qt::MouseButtons held) {
        QCoreApplication::postEvent(button, new QMouseEvent(type, centre, button->mapToGlobal(centre), Qt::LeftButton,
                                                            held, Qt::NoModifier));
    };
    for (int i = 0; i < clicks; ++i) {
        post(i == 0 ? QEvent::MouseButtonPress : QEvent::MouseButtonDblClick, Qt::LeftButton);
        post(QEvent::MouseButtonRelease, Qt::NoButton);
    }
}

class WorkflowGuardTest : public PersonalExportTest {
protected:
    void SetUp() override {
        PersonalExportTest::SetUp();
        window_.SetRegistrationServer(server_.Address());
        window_.SetFolderChooser([this](const Text&) {
            ++browsed_;
            return QString::fromStdString(chosen_.string());
        });
    }

    Buttons Now() const {
        return {window_.ControlWidget(Control::按钮1)->isEnabled(), window_.ControlWidget(Control::按钮2)->isEnabled()};
    }
    void Click(Control button) { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }
    // Runs during at the first moment the window takes its messages from now on.
    void During(std::function<void()> during) { QTimer::singleShot(0, &window_, std::move(during)); }
    // A registration whose server keeps the window waiting a while and then gives an id.
    void RegisterSlowly() {
        server_.HoldThenAnswerId("slow", 300ms);
        Click(Control::按钮1);
    }
    void ShowPreview() {
        server_.AnswerId("preview");
        Click(Control::按钮1);
        ASSERT_TRUE(window_.IsVisible(Control::分组框1));
    }

    // Back to the state at start: no preview, the initial roster's shape.
    void Reset() {
        if (window_.IsVisible(Control::分组框1)) ClosePreview(window_);
        SetRoster("1", "A", "X1");
    }

    ImportRegistrationServer server_;
    int browsed_ = 0;
};

struct GuardCase {
    const char* name;
    std::function<void()> before;   // brings the window to the state
    std::function<void()> run;      // starts the workflow as a user would; returns at its end
    Buttons during;                 // the first time the window takes its messages after the start
    Buttons after;
};

TEST_F(WorkflowGuardTest, TheButtonsFollowWhatIsUnderWay) {
    const auto nothing = [] {};
    const auto preview = [this] { ShowPreview(); };
    const auto failSlowly = [this] {
        server_.HoldThenAnswerId("", 300ms);
        Click(Control::按钮1);
    };
    const Buttons off{false, false}, both{true, true}, importOnly{true, false};
    const GuardCase cases[] = {
        {"a registration that shows its code", nothing, [this] { RegisterSlowly(); }, off, importOnly},
        {"a registration that fails", nothing, failSlowly, off, both},
        // A new registration closes the earlier code first (so no failure shows beside it).
        {"a registration that fails while an earlier code shows", preview, failSlowly, off, both},
        {"a registration again while an earlier code shows", preview, [this] { RegisterSlowly(); }, off, importOnly},
        // Refused before anything is sent; "during" is while its message box is open.
        {"unequal columns while an earlier code shows", preview,
         [this] {
             SetRoster("1\r\n2", "A", "X1");
             Click(Control::按钮1);
         },
         off, both},
        {"an export", nothing, [this] { Click(Control::按钮2); }, off, both},
        {"closing the preview", preview,
         [this] { QTest::mouseDClick(window_.ControlWidget(Control::图片框1), Qt::LeftButton); }, both, both},
    };
    for (const GuardCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        c.before();
        Buttons during = Now();
        During([&] { during = Now(); });
        c.run();
        QTest::qWait(20);   // a workflow that never took its messages: the state after it
        EXPECT_EQ(during, c.during);
        EXPECT_EQ(Now(), c.after);
    }
}

// What a user, or a handler, tries while a workflow is under way: a double click on 按钮1,
// a click on 按钮2, and both workflows called straight away (a registration that would
// fail among them).
struct AttemptCase {
    const char* name;
    std::function<void()> run;
    size_t requests;   // the workflow's own
    int browsed;       // the workflow's own
};

TEST_F(WorkflowGuardTest, NothingStartsWhileAWorkflowIsUnderWay) {
    const AttemptCase cases[] = {
        {"registering", [this] { RegisterSlowly(); }, 1, 0},
        {"exporting", [this] { Click(Control::按钮2); }, 0, 1},
    };
    for (const AttemptCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        const size_t requestsBefore = server_.Requests().size();
        const int browsedBefore = browsed_;
        const size_t messagesBefore = messages_.Seen().size();
        bool tried = false;
        Buttons afterTrying{true, true};
        During([&] {
            PostClicks(window_.ControlWidget(Control::按钮1), 2);
            PostClicks(window_.ControlWidget(Control::按钮2), 1);
            QCoreApplication::processEvents();
            ImportRegistrationServer failing;
            failing.AnswerStatus(500, "Internal Server Error");
            GenerateImportQr(window_, failing.Address());
            EXPECT_TRUE(failing.Requests().empty());
            GeneratePersonalQrs(window_);
            afterTrying = Now();
            tried = true;
        });
        c.run();
        QTest::qWait(50);   // clicks that slipped through would run now

        EXPECT_TRUE(tried);
        EXPECT_EQ(afterTrying, (Buttons{false, false}));
        EXPECT_EQ(server_.Requests().size() - requestsBefore, c.requests);
        EXPECT_EQ(browsed_ - browsedBefore, c.browsed);
        // The export's own message at most, never a second workflow's.
        EXPECT_LE(messages_.Seen().size() - messagesBefore, size_t{1});
    }
}

TEST_F(WorkflowGuardTest, ADoubleClickOnTheImportButtonSendsOneRequest) {
    server_.AnswerId("once", 200ms);
    server_.AnswerId("twice");
    PostClicks(window_.ControlWidget(Control::按钮1), 2);
    QTest::qWait(100);
    QTRY_VERIFY(window_.IsVisible(Control::分组框1));
    QTest::qWait(100);
    EXPECT_EQ(server_.Requests().size(), 1u);
    EXPECT_EQ(Now(), (Buttons{true, false}));
}

}  // namespace
}  // namespace korvel::test
