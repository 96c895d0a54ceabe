// The end of the user's session (log-off, shut-down, a restart for an update) as the
// system tells the window, and keys that must not end the program.
#include <filesystem>
#include <future>
#include <ostream>
#include <thread>

#include "core/CodePage.h"
#include "qr/MakeQrImage.h"
#include "qr/TemporaryImagePath.h"
#include "tests/support/TempFolder.h"
#include "tests/windows/app/Win32WindowFixture.h"

namespace korvel::test {
namespace {

namespace fs = std::filesystem;

// A thread that has made a picture and keeps its picture folder until it is let go, as the
// export's helpers do while they run.
class PictureMakingThread {
public:
    PictureMakingThread() {
        BindQrImageMaker();
        std::promise<fs::path> made;
        folder_ = made.get_future();
        thread_ = std::thread([this, made = std::move(made)]() mutable {
            const ThreadPictureFolder holder;
            (void)MakeQrImage(Text("djxhG350201200000000001"), 0, 0, 1.0);
            made.set_value(fs::path(GbkToUtf16(TemporaryImagePath())).parent_path());
            letGo_.get_future().wait();
        });
    }
    ~PictureMakingThread() {
        letGo_.set_value();
        thread_.join();
    }

    fs::path Folder() { return folder_.get(); }

private:
    std::promise<void> letGo_;
    std::future<fs::path> folder_;
    std::thread thread_;
};

struct SessionEnd {
    const char* name;
    LPARAM why;   // WM_ENDSESSION's reasons
};

void PrintTo(const SessionEnd& c, std::ostream* out) { *out << c.name; }

class SessionEndTest : public Win32WindowTest, public ::testing::WithParamInterface<SessionEnd> {};

// After WM_ENDSESSION returns the system may end the process at any moment, without its
// exit handlers: the picture folders in %TEMP% must be gone by then.
TEST_P(SessionEndTest, RemovesThePictureFoldersAndClosesTheWindow) {
    PictureMakingThread helper;
    const fs::path folder = helper.Folder();
    ASSERT_TRUE(fs::is_directory(folder)) << folder;

    EXPECT_EQ(::SendMessageW(window_.Handle(), WM_QUERYENDSESSION, 0, GetParam().why), TRUE);
    ::SendMessageW(window_.Handle(), WM_ENDSESSION, TRUE, GetParam().why);
    EXPECT_FALSE(fs::exists(folder)) << folder;
    EXPECT_TRUE(window_.IsClosed());
}

INSTANTIATE_TEST_SUITE_P(Window, SessionEndTest,
                         ::testing::Values(SessionEnd{"ShutDown", 0}, SessionEnd{"LogOff", ENDSESSION_LOGOFF},
                                           SessionEnd{"RestartForAnUpdate", ENDSESSION_CLOSEAPP},
                                           SessionEnd{"Critical", ENDSESSION_CRITICAL}),
                         [](const ::testing::TestParamInfo<SessionEnd>& info) { return std::string(info.param.name); });

using EndingTest = Win32WindowTest;

// Another program refused the end: the session goes on, and so does this program.
TEST_F(EndingTest, AnEndThatDoesNotComeLeavesEverything) {
    PictureMakingThread helper;
    const fs::path folder = helper.Folder();
    ::SendMessageW(window_.Handle(), WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_FALSE(window_.IsClosed());
}

// An export running does not hold the session up: its files are whole or absent, and it can
// be run again.
TEST_F(EndingTest, AnExportRunningDoesNotHoldTheEndUp) {
    testing_support::TempFolder folder;
    LRESULT answer = FALSE;
    window_.SetFolderChooser([&](const Text&) {
        answer = ::SendMessageW(window_.Handle(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
        return std::wstring();   // no folder: the export ends there
    });
    ::SendMessageW(Of(Control::按钮2), BM_CLICK, 0, 0);
    EXPECT_EQ(answer, TRUE);
}

// Esc ends the program only when it reaches the window as Esc. While an input method
// composes, it takes the key itself (to cancel the composition) and the window sees
// VK_PROCESSKEY in its place.
TEST_F(EndingTest, OnlyAnEscThatReachesTheWindowAsEscClosesIt) {
    const UINT escScan = ::MapVirtualKeyW(VK_ESCAPE, MAPVK_VK_TO_VSC);
    ::PostMessageW(Of(Control::编辑框2), WM_KEYDOWN, VK_PROCESSKEY, 1 | (static_cast<LPARAM>(escScan) << 16));
    Pump();
    EXPECT_FALSE(window_.IsClosed());
    PressKey(Of(Control::编辑框2), VK_ESCAPE);
    EXPECT_TRUE(window_.IsClosed());
}

}  // namespace
}  // namespace korvel::test
