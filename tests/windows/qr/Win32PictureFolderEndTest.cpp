// The private picture folder goes when the program ends, normally, through the fatal
// report, or by its console (Ctrl+Break). Each case runs a copy of this program that makes
// one picture and prints the picture's path; the folder must be gone once the copy has
// ended.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "core/CodePage.h"
#include "core/FatalError.h"
#include "core/os/FileSystem.h"
#include "qr/MakeQrImage.h"
#include "qr/TemporaryImagePath.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WineDifference.h"

namespace korvel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing_support::ChildCommand;
using testing_support::ChildEnding;
using testing_support::ChildResult;

constexpr const char* kPathMark = "picture path: ";

void MakeAPictureAndTellWhere() {
    ASSERT_FALSE(MakeQrImage("djxh1").empty());
    std::printf("%s%s\n", kPathMark, GbkToUtf8(TemporaryImagePath()).c_str());
    std::fflush(stdout);
}

// Run by the Win32PictureFolder tests in a copy of this program.
TEST(Win32PictureFolderChild, DISABLED_EndsNormally) { MakeAPictureAndTellWhere(); }
TEST(Win32PictureFolderChild, DISABLED_EndsThroughTheFatalReport) {
    MakeAPictureAndTellWhere();
    ReportFatalError(1, "m");
}
// Waits for the console to end it; ends by itself, normally, when no event comes.
TEST(Win32PictureFolderChild, DISABLED_WaitsForTheConsole) {
    MakeAPictureAndTellWhere();
    ::Sleep(30000);
}

// The picture's folder as the child printed it (UTF-8); empty when it printed none.
fs::path PrintedFolder(const std::string& output) {
    const std::size_t mark = output.find(kPathMark);
    if (mark == std::string::npos) return fs::path();
    const std::size_t start = mark + std::string(kPathMark).size();
    const std::string utf8 = output.substr(start, output.find_first_of("\r\n", start) - start);
    return fs::path(GbkToUtf16(Utf8ToGbk(utf8))).parent_path();
}

// A copy of this program and the encoder beside it, in a folder of the test's own.
class Win32PictureFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder_.path().empty());
        const fs::path program(GbkToUtf16(TheFileSystem().ProgramFile()));
        fs::copy_file(program, copy_);
        fs::copy_file(program.parent_path() / L"QRCodeWin32.dll", folder_.path() / L"QRCodeWin32.dll");
    }
    ChildCommand RunningTheChild(const std::string& test) const {
        return {.program = copy_,
                .arguments = {"--gtest_also_run_disabled_tests", "--gtest_filter=Win32PictureFolderChild." + test}};
    }

    testing_support::TempFolder folder_;
    const fs::path copy_ = folder_.path() / L"test_qr_alone.exe";
};

TEST_F(Win32PictureFolder, PictureFolderGoesAtTheEnd) {
    const struct {
        const char* test;
        int exitCode;
    } cases[] = {
        {"DISABLED_EndsNormally", 0},
        {"DISABLED_EndsThroughTheFatalReport", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exitCode);
        const ChildResult end = testing_support::RunChild(RunningTheChild(c.test));
        ASSERT_NE(end.ending, ChildEnding::kNotStarted) << end.errors;
        EXPECT_EQ(end.exitCode, c.exitCode) << end.output;
        const fs::path pictureFolder = PrintedFolder(end.output);
        ASSERT_FALSE(pictureFolder.empty()) << end.output;
        EXPECT_FALSE(fs::exists(pictureFolder)) << pictureFolder;
    }
}

// The console's Ctrl+Break ends a program without its exit handlers; the console control
// handler removes the folder first. The copy runs in a process group of its own, so that
// the event reaches it alone (Ctrl+C is switched off in a new group; Ctrl+Break is not).
TEST_F(Win32PictureFolder, PictureFolderGoesWhenTheConsoleEndsTheProgram) {
    ChildCommand command = RunningTheChild("DISABLED_WaitsForTheConsole");
    command.ownProcessGroup = true;
    testing_support::ChildProgram child(command);
    ASSERT_TRUE(child.Started()) << child.StartError();
    for (int waited = 0; waited < 400 && PrintedFolder(child.Output()).empty(); ++waited) ::Sleep(50);
    const bool eventSent = ::GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, static_cast<DWORD>(child.Id())) != 0;
    const unsigned long sendError = eventSent ? 0 : ::GetLastError();
    if (!eventSent) child.Stop(1s);
    const std::optional<int> exitCode = child.WaitForExit(60s);
    const std::string output = child.Output();
    const fs::path pictureFolder = PrintedFolder(output);
    ASSERT_FALSE(pictureFolder.empty()) << output;
    if (testing::WineDiffers("Wine 8 delivers no console event to a program of its own process group")) {
        EXPECT_FALSE(eventSent) << "Wine delivered the event: expect the folder gone, as on Windows";
        fs::remove_all(pictureFolder);
        return;
    }
    ASSERT_TRUE(eventSent) << "GenerateConsoleCtrlEvent failed: " << sendError;
    EXPECT_EQ(exitCode, static_cast<int>(STATUS_CONTROL_C_EXIT)) << output;
    EXPECT_FALSE(fs::exists(pictureFolder)) << pictureFolder;
}

}  // namespace
}  // namespace korvel
