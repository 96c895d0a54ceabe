// The private picture folder goes when the program ends, normally or through the fatal
// report. Each case runs a copy of this program that makes one picture and prints the
// picture's path; the folder must be gone once the copy has ended.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/CodePage.h"
#include "core/FatalError.h"
#include "core/os/FileSystem.h"
#include "qr/MakeQrImage.h"
#include "qr/TemporaryImagePath.h"
#include "tests/support/TempFolder.h"
#include "windows/support/ChildProgram.h"

namespace korvel {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPathMark = "picture path: ";

void MakeAPictureAndTellWhere() {
    ASSERT_FALSE(MakeQrImage("djxh1").empty());
    std::printf("%s%s\n", kPathMark, GbkToUtf8(TemporaryImagePath()).c_str());
    std::fflush(stdout);
}

// Run by PictureFolderGoesAtTheEnd in a copy of this program.
TEST(Win32PictureFolderChild, DISABLED_EndsNormally) { MakeAPictureAndTellWhere(); }
TEST(Win32PictureFolderChild, DISABLED_EndsThroughTheFatalReport) {
    MakeAPictureAndTellWhere();
    ReportFatalError(1, "m");
}

// The picture's folder as the child printed it (UTF-8); empty when it printed none.
fs::path PrintedFolder(const std::string& output) {
    const std::size_t mark = output.find(kPathMark);
    if (mark == std::string::npos) return fs::path();
    const std::size_t start = mark + std::string(kPathMark).size();
    const std::string utf8 = output.substr(start, output.find_first_of("\r\n", start) - start);
    return fs::path(GbkToUtf16(Utf8ToGbk(utf8))).parent_path();
}

TEST(Win32PictureFolder, PictureFolderGoesAtTheEnd) {
    testing_support::TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const fs::path copy = folder.path() / L"test_qr_alone.exe";
    fs::copy_file(fs::path(GbkToUtf16(TheFileSystem().ProgramFile())), copy);
    fs::copy_file(fs::path(GbkToUtf16(TheFileSystem().ProgramFile())).parent_path() / L"QRCodeWin32.dll",
                  folder.path() / L"QRCodeWin32.dll");
    const struct {
        const wchar_t* test;
        unsigned long exitCode;  // -1 as Windows reports it
    } cases[] = {
        {L"DISABLED_EndsNormally", 0},
        {L"DISABLED_EndsThroughTheFatalReport", 0xFFFFFFFFul},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exitCode);
        const testing_support::ChildEnd end = testing_support::RunChildProgram(
            copy.wstring(), std::wstring(L"--gtest_also_run_disabled_tests --gtest_filter=Win32PictureFolderChild.") + c.test);
        ASSERT_TRUE(end.started);
        EXPECT_EQ(end.exitCode, c.exitCode) << end.output;
        const fs::path pictureFolder = PrintedFolder(end.output);
        ASSERT_FALSE(pictureFolder.empty()) << end.output;
        EXPECT_FALSE(fs::exists(pictureFolder)) << pictureFolder;
    }
}

}  // namespace
}  // namespace korvel
