// The closed-window rule both windows share: while the window is open each operation
// reaches its toolkit's hook; once it is closed none does, and each gives its empty value.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/ClosableWindow.h"

namespace korvel::test {
namespace {

// Every hook counts its call and gives a value that is not empty.
class CountingWindow final : public ClosableWindow {
public:
    int hookCalls() const { return hookCalls_; }
    void Close() { MarkClosed(); }
    bool StopRequested() const override { return false; }

private:
    template <typename Value>
    Value Reached(Value value) const {
        ++hookCalls_;
        return value;
    }
    void Reached() const { ++hookCalls_; }

    Text ControlText(Control) const override { return Reached(Text("1")); }
    std::vector<ShownLine> ControlLinesWithUnusableCharacters(Control) const override {
        return Reached(std::vector<ShownLine>{{1, Text("?")}});
    }
    void WriteControlText(Control, const Text&) override { Reached(); }
    void ShowControl(Control, bool) override { Reached(); }
    bool IsControlShown(Control) const override { return Reached(true); }
    void DisableControl(Control, bool) override { Reached(); }
    void ShowPicture(const Bytes&) override { Reached(); }
    Bytes ShownPicture() const override { return Reached(Bytes(std::vector<uint8_t>{'B', 'M'})); }
    void ShowMessageBox(const Text&) override { Reached(); }
    PathChoice AskForFolder(const Text&) override { return Reached(PathChoice{.path = Text("C:\\")}); }
    void ReportProgress(int32_t, int32_t) override { Reached(); }
    void FinishProgress() override { Reached(); }
    PathChoice AskForSheetFile(const Text&) override { return Reached(PathChoice{.path = Text("C:\\a.pdf")}); }
    bool StartViewer(const Text&) override { return Reached(true); }
    void DisableMenuCommands(bool) override { Reached(); }

    mutable int hookCalls_ = 0;
};

// An operation as a workflow calls it; call is true when it gave a value that is not empty
// (an operation without a result gives none), as a read of the open window does.
struct Operation {
    const char* name;
    bool read;
    std::function<bool(ClosableWindow&)> call;
};

const std::vector<Operation>& Operations() {
    static const std::vector<Operation> operations = {
        {"ReadText", true, [](ClosableWindow& w) { return !w.ReadText(Control::编辑框1).empty(); }},
        {"LinesWithUnusableCharacters", true, [](ClosableWindow& w) { return !w.LinesWithUnusableCharacters(Control::编辑框2).empty(); }},
        {"WriteText", false, [](ClosableWindow& w) { return w.WriteText(Control::标签1, Text("x")), false; }},
        {"SetVisible", false, [](ClosableWindow& w) { return w.SetVisible(Control::分组框1, true), false; }},
        {"IsVisible", true, [](ClosableWindow& w) { return w.IsVisible(Control::按钮1); }},
        {"SetDisabled", false, [](ClosableWindow& w) { return w.SetDisabled(Control::按钮2, true), false; }},
        {"SetPicture", false, [](ClosableWindow& w) { return w.SetPicture(Control::图片框1, Bytes()), false; }},
        {"ReadPicture", true, [](ClosableWindow& w) { return !w.ReadPicture(Control::图片框1).empty(); }},
        {"ShowMessage", false, [](ClosableWindow& w) { return w.ShowMessage(Text("m")), false; }},
        {"ChooseFolder", true, [](ClosableWindow& w) { return !w.ChooseFolder(Text("p")).path.empty(); }},
        {"ShowProgress", false, [](ClosableWindow& w) { return w.ShowProgress(1, 2), false; }},
        {"HideProgress", false, [](ClosableWindow& w) { return w.HideProgress(), false; }},
        {"ChooseSheetFile", true, [](ClosableWindow& w) { return !w.ChooseSheetFile(Text("s.pdf")).path.empty(); }},
        {"OpenInViewer", true, [](ClosableWindow& w) { return w.OpenInViewer(Text("s.pdf")); }},
        {"SetMenuDisabled", false, [](ClosableWindow& w) { return w.SetMenuDisabled(true), false; }},
    };
    return operations;
}

TEST(ClosableWindowTest, AnOpenWindowHandsEachOperationToItsHook) {
    CountingWindow window;
    for (const Operation& operation : Operations()) {
        SCOPED_TRACE(operation.name);
        const int before = window.hookCalls();
        EXPECT_EQ(operation.call(window), operation.read);
        EXPECT_EQ(window.hookCalls(), before + 1);
    }
    EXPECT_FALSE(window.IsClosed());
}

TEST(ClosableWindowTest, AClosedWindowReachesNoHookAndGivesEmptyValues) {
    CountingWindow window;
    window.Close();
    ASSERT_TRUE(window.IsClosed());
    for (const Operation& operation : Operations()) {
        SCOPED_TRACE(operation.name);
        EXPECT_FALSE(operation.call(window));
    }
    EXPECT_EQ(window.hookCalls(), 0);
}

// Only 图片框1 holds a picture: any other control's picture is empty and never set.
TEST(ClosableWindowTest, OnlyThePictureBoxHasAPicture) {
    CountingWindow window;
    window.SetPicture(Control::分组框1, Bytes(std::vector<uint8_t>{'B', 'M'}));
    EXPECT_TRUE(window.ReadPicture(Control::标签4).empty());
    EXPECT_EQ(window.hookCalls(), 0);
}

}  // namespace
}  // namespace korvel::test
