// The program as a user gets it: installed with cmake --install into a fresh prefix,
// started through its launcher link on a bare X server of the test's own, and driven with
// the mouse and the keyboard: a click on 按钮2, a folder typed into the browser, Enter, and
// Enter again on the box that ends the export.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/installed/InstallLock.h"
#include "tests/installed/VirtualDesktop.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/FileContents.h"
#include "tests/support/QrDecoders.h"
#include "tests/support/TempFolder.h"

namespace korvel::test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using testing_support::ChildProgram;
using testing_support::ChildResult;
using testing_support::DecodeQrBmp;
using testing_support::NamesIn;
using testing_support::QrDecoder;

// Window titles, as the program sets them.
const std::string kMainTitle = "【Korvel】二维码生成器";
const std::string kBrowserTitle = "保存：";
const std::string kMessageTitle = "信息：";
const std::string kErrorTitle = "错误";

// The middle of 按钮2 in the window's fixed layout (inside the frame; the bare server
// draws no frame), under the menu bar: the window's height beyond the designed client
// area's 470 pixels is the bar's.
constexpr int kExportButtonX = 536 + 112 / 2;
constexpr int kExportButtonY = 384 + 40 / 2;
constexpr int kDesignedClientHeight = 470;

// Bounds, generous enough for a sanitizer build on a busy machine.
constexpr auto kInstall = 180s;
constexpr auto kWindowAppears = 60s;
constexpr auto kExportEnds = 120s;
constexpr auto kFocus = 10s;
constexpr auto kProgramEnds = 30s;

// The rows of the roster the window starts with: file name -> content of its code.
std::map<std::string, std::string> InitialRosterFiles() {
    const std::vector<std::string> names = {"张伟", "王秀英", "李娜", "刘建国", "陈静",
                                            "杨晓明", "赵磊", "黄丽华", "孙浩", "吴敏"};
    std::map<std::string, std::string> files;
    for (int row = 1; row <= 10; ++row) {
        const std::string id = std::to_string(35020180000 + row);
        files[std::to_string(row) + "-" + names[row - 1] + "-" + id + ".jpg"] = "djxh" + id;
    }
    return files;
}

// The files of shared libraries named name that the process has mapped.
std::vector<fs::path> MappedLibraries(pid_t pid, const std::string& name) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::vector<fs::path> files;
    for (std::string line; std::getline(maps, line);) {
        const std::size_t path = line.find('/');
        if (path == std::string::npos) continue;
        const fs::path file = line.substr(path);
        if (file.filename() == name && std::find(files.begin(), files.end(), file) == files.end()) {
            files.push_back(file);
        }
    }
    return files;
}

// The private picture folders of the process: "korvel-qr-<pid>-..." in any of the places
// the program may make one.
std::vector<fs::path> PictureFoldersOf(pid_t pid) {
    const std::string prefix = "korvel-qr-" + std::to_string(pid) + "-";
    std::vector<fs::path> parents = {"/dev/shm", "/tmp"};
    if (const char* tmpdir = std::getenv("TMPDIR")) parents.emplace_back(tmpdir);
    std::vector<fs::path> folders;
    for (const fs::path& parent : parents) {
        for (const std::string& name : NamesIn(parent)) {
            if (name.rfind(prefix, 0) == 0) folders.push_back(parent / name);
        }
    }
    return folders;
}

class InstalledProgramTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder_.path().empty());
        root_ = folder_.path();
        prefix_ = root_ / "prefix";
        exportFolder_ = root_ / "export";
        fs::create_directories(exportFolder_);
        fs::create_directories(root_ / "home");
        fs::create_directories(root_ / "config");
        fs::create_directories(root_ / "runtime");
        fs::permissions(root_ / "runtime", fs::perms::owner_all);
        ASSERT_NO_FATAL_FAILURE(Install());
        desktop_ = std::make_unique<VirtualDesktop>();
        ASSERT_TRUE(desktop_->Ready()) << desktop_->Error();
    }

    void TearDown() override {
        program_.reset();
        desktop_.reset();
    }

    fs::path ProgramFolder() const { return prefix_ / "libexec" / "korvel-qr"; }
    fs::path InstalledEncoder() const { return ProgramFolder() / "libQRCodeWin32.so"; }

    void Install() {
        InstallLock lock(KORVEL_BUILD_DIR);
        ASSERT_TRUE(lock.Take(kInstall)) << "another install of the build folder did not end";
        const ChildResult install =
            testing_support::RunChild({.program = KORVEL_CMAKE_COMMAND,
                                       .arguments = {"--install", KORVEL_BUILD_DIR, "--prefix", prefix_.string()},
                                       .timeLimit = kInstall});
        ASSERT_TRUE(install.EndedWith(0)) << install.output << install.errors;
        ASSERT_TRUE(fs::is_symlink(prefix_ / "bin" / "korvel-qr"));
        ASSERT_TRUE(fs::is_regular_file(ProgramFolder() / "korvel-qr"));
        ASSERT_TRUE(fs::is_regular_file(InstalledEncoder()));
    }

    // Starts the program through its launcher link, as the menu entry or a shell would, on
    // the test's X server, with nothing that points into the build folder and no session
    // bus to talk to (the toolkit's bus client would leave its buffers to the leak checker
    // of a sanitizer build), then waits for its window.
    void StartProgram() {
        const testing_support::EnvironmentChanges environment = {
            {"DISPLAY", desktop_->Display()},
            {"QT_QPA_PLATFORM", std::nullopt},
            {"WAYLAND_DISPLAY", std::nullopt},
            {"LD_LIBRARY_PATH", std::nullopt},
            {"HOME", (root_ / "home").string()},
            {"XDG_CONFIG_HOME", (root_ / "config").string()},
            {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (root_ / "no-bus").string()},
            {"XDG_RUNTIME_DIR", (root_ / "runtime").string()},
        };
        program_ = std::make_unique<ChildProgram>(
            testing_support::ChildCommand{.program = prefix_ / "bin" / "korvel-qr", .environment = environment});
        ASSERT_TRUE(program_->Started()) << program_->StartError();
        const std::optional<std::string> window = desktop_->WaitForWindow(kMainTitle, kWindowAppears);
        ASSERT_TRUE(window) << "no main window; the program said: " << program_->Errors();
        mainWindow_ = *window;
    }

    void ClickExportButton() {
        const std::optional<int> height = desktop_->Height(mainWindow_);
        ASSERT_TRUE(height) << desktop_->LastFailure();
        const int menuBar = *height - kDesignedClientHeight;
        ASSERT_TRUE(desktop_->Click(mainWindow_, kExportButtonX, kExportButtonY + menuBar)) << desktop_->LastFailure();
    }

    // Clicks 按钮2, types the folder into the browser's name field and presses Enter.
    void ExportInto(const fs::path& folder) {
        ASSERT_NO_FATAL_FAILURE(ClickExportButton());
        ASSERT_TRUE(desktop_->WaitForWindow(kBrowserTitle, kWindowAppears)) << "the folder browser did not open";
        ASSERT_TRUE(desktop_->WaitForFocus(kBrowserTitle, kFocus)) << desktop_->LastFailure();
        ASSERT_TRUE(desktop_->Key("ctrl+a")) << desktop_->LastFailure();
        ASSERT_TRUE(desktop_->Type(folder.string())) << desktop_->LastFailure();
        ASSERT_TRUE(desktop_->Key("Return")) << desktop_->LastFailure();
        // An open completion list may take the first Enter for itself.
        if (!desktop_->WaitUntilGone(kBrowserTitle, 5s)) {
            ASSERT_TRUE(desktop_->Key("Return")) << desktop_->LastFailure();
            ASSERT_TRUE(desktop_->WaitUntilGone(kBrowserTitle, kFocus)) << "the folder browser stayed open";
        }
    }

    // Presses Enter on the box with the title, which must be open.
    void Answer(const std::string& title) {
        const std::optional<std::string> box = desktop_->WaitForWindow(title, kFocus);
        ASSERT_TRUE(box) << "no box titled " << title;
        if (desktop_->WaitForFocus(title, kFocus)) {
            ASSERT_TRUE(desktop_->Key("Return")) << desktop_->LastFailure();
        } else {
            ASSERT_TRUE(desktop_->Key("Return", *box)) << desktop_->LastFailure();
        }
        ASSERT_TRUE(desktop_->WaitUntilGone(title, kFocus)) << "the box titled " << title << " stayed open";
    }

    testing_support::TempFolder folder_;
    fs::path root_;
    fs::path prefix_;
    fs::path exportFolder_;
    std::unique_ptr<VirtualDesktop> desktop_;
    std::unique_ptr<ChildProgram> program_;
    std::string mainWindow_;
};

TEST_F(InstalledProgramTest, ExportsTheInitialRosterWithTheEncoderBesideIt) {
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(ExportInto(exportFolder_));
    // The box that ends the export comes after the last row.
    ASSERT_TRUE(desktop_->WaitForWindow(kMessageTitle, kExportEnds)) << program_->Errors();

    EXPECT_EQ(MappedLibraries(static_cast<pid_t>(program_->Id()), "libQRCodeWin32.so"),
              std::vector<fs::path>{fs::canonical(InstalledEncoder())});
    const std::map<std::string, std::string> expected = InitialRosterFiles();
    std::vector<std::string> expectedNames;
    for (const auto& [name, content] : expected) expectedNames.push_back(name);
    EXPECT_EQ(NamesIn(exportFolder_), expectedNames);
    for (const auto& [name, content] : expected) {
        SCOPED_TRACE(name);
        EXPECT_EQ(DecodeQrBmp(QrDecoder::kZXing, (exportFolder_ / name).string()).bytes, content);
    }

    ASSERT_NO_FATAL_FAILURE(Answer(kMessageTitle));
    // Esc closes the window, and with it the program.
    ASSERT_TRUE(desktop_->Focus(mainWindow_)) << desktop_->LastFailure();
    ASSERT_TRUE(desktop_->WaitForFocus(kMainTitle, kFocus)) << desktop_->LastFailure();
    ASSERT_TRUE(desktop_->Key("Escape")) << desktop_->LastFailure();
    EXPECT_EQ(program_->WaitForExit(kProgramEnds), 0) << program_->Errors();
    EXPECT_EQ(program_->Errors().find("运行时出错"), std::string::npos) << program_->Errors();
    // The program keeps no settings: the folder browser's history and last folder included.
    EXPECT_EQ(NamesIn(root_ / "home"), std::vector<std::string>{});
    EXPECT_EQ(NamesIn(root_ / "config"), std::vector<std::string>{});
}

// A killed program leaves its picture folder; the next one removes it when it starts, not
// only once it makes a picture of its own.
TEST_F(InstalledProgramTest, AtStartItRemovesThePictureFolderOfAKilledProgram) {
    const pid_t ended = ::fork();
    ASSERT_GE(ended, 0);
    if (ended == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    const fs::path left = root_ / "runtime" / ("korvel-qr-" + std::to_string(ended) + "-aaaaaa");
    fs::create_directory(left);
    std::ofstream(left / "二维码图片.bmp") << "BM";
    fs::permissions(left, fs::perms::owner_all);

    ASSERT_NO_FATAL_FAILURE(StartProgram());
    EXPECT_FALSE(fs::exists(left));
}

TEST_F(InstalledProgramTest, WithoutItsEncoderTheFirstCodeEndsTheProgramWithTheReport) {
    ASSERT_TRUE(fs::remove(InstalledEncoder()));
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    // Nothing is bound at start: the window comes up and waits for the user.
    EXPECT_TRUE(program_->Running());
    EXPECT_EQ(program_->Errors().find("运行时出错"), std::string::npos) << program_->Errors();

    ASSERT_NO_FATAL_FAILURE(ExportInto(exportFolder_));
    ASSERT_TRUE(desktop_->WaitForWindow(kErrorTitle, kExportEnds)) << "no error box; " << program_->Errors();
    // The box waits for the user; the program ends when it is answered.
    EXPECT_TRUE(program_->Running());
    ASSERT_NO_FATAL_FAILURE(Answer(kErrorTitle));
    EXPECT_EQ(program_->WaitForExit(kProgramEnds), 255);

    const std::string report = program_->Errors();
    EXPECT_NE(report.find("运行时出错!\r\n"), std::string::npos) << report;
    EXPECT_NE(report.find("错误信息：无法找到指定DLL库文件“QRCodeWin32.dll”中的输出命令“QRSetMessage”\r\n"),
              std::string::npos)
        << report;
    EXPECT_TRUE(NamesIn(exportFolder_).empty());
}

TEST_F(InstalledProgramTest, EndedByASignalItRemovesItsPictureFolderAndExits) {
    enum class Open { kClosingBox, kNothing, kFolderBrowser };
    struct Case {
        const char* name;
        int signal;
        Open open;   // what waits for the user when the signal comes
    };
    const Case cases[] = {
        {"SIGTERM while the export's closing box is open", SIGTERM, Open::kClosingBox},
        {"SIGINT with nothing open", SIGINT, Open::kNothing},
        {"SIGHUP while the folder browser is open", SIGHUP, Open::kFolderBrowser},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        // Each thread that made a code has its folder until the thread ends: the export's
        // helpers still have theirs while its closing box is open.
        ASSERT_NO_FATAL_FAILURE(ExportInto(exportFolder_));
        ASSERT_TRUE(desktop_->WaitForWindow(kMessageTitle, kExportEnds)) << program_->Errors();
        ASSERT_FALSE(PictureFoldersOf(static_cast<pid_t>(program_->Id())).empty());
        if (c.open != Open::kClosingBox) {
            ASSERT_NO_FATAL_FAILURE(Answer(kMessageTitle));
        }
        if (c.open == Open::kFolderBrowser) {
            ASSERT_NO_FATAL_FAILURE(ClickExportButton());
            ASSERT_TRUE(desktop_->WaitForWindow(kBrowserTitle, kWindowAppears)) << "the folder browser did not open";
        }

        ASSERT_EQ(::kill(static_cast<pid_t>(program_->Id()), c.signal), 0);
        // Ended by the signal, as its parent expects, once the folder is gone.
        EXPECT_EQ(program_->WaitForExit(kProgramEnds), 128 + c.signal) << program_->Errors();
        const std::vector<fs::path> left = PictureFoldersOf(static_cast<pid_t>(program_->Id()));
        EXPECT_EQ(left, std::vector<fs::path>{});
        EXPECT_EQ(program_->Errors().find("运行时出错"), std::string::npos) << program_->Errors();
        for (const fs::path& folder : left) fs::remove_all(folder);
    }
}

}  // namespace
}  // namespace korvel::test
