// The binding layer on Windows: nothing stands in for a system library, so the declared
// names load the real kernel32.dll and ole32.dll; the encoder is loaded from the program's
// folder, and a missing one ends the program with the fatal report.
// No <windows.h> here: its macros would clash with the declaration table's constants.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/CodePage.h"
#include "core/binding/Binding.h"
#include "core/binding/LibraryReference.h"
#include "core/os/FileSystem.h"
#include "platform/windows/Win32LibraryLoader.h"
#include "tests/core/GbkBytes.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/TempFolder.h"
#include "tests/support/windows/ModuleFile.h"

namespace korvel::binding {
namespace {

namespace fs = std::filesystem;
using testing_support::ChildEnding;
using testing_support::ChildResult;

// Runs one of this program's disabled tests in a copy of the program, made in a fresh
// folder with the given files of the program's folder beside it.
ChildResult RunTestInACopy(const std::string& test, const std::vector<fs::path>& besideIt = {},
                           const testing_support::EnvironmentChanges& environment = {}) {
    const testing_support::TempFolder folder;
    const fs::path self(GbkToUtf16(TheFileSystem().ProgramFile()));
    if (folder.path().empty() || self.empty()) return {};
    fs::copy_file(self, folder.path() / self.filename());
    for (const fs::path& file : besideIt) fs::copy_file(self.parent_path() / file, folder.path() / file.filename());
    return testing_support::RunChild(
        {.program = folder.path() / self.filename(),
         .arguments = {"--gtest_also_run_disabled_tests", "--gtest_filter=Win32BindingTest." + test},
         .environment = environment});
}

class Win32BindingTest : public ::testing::Test {
protected:
    void SetUp() override { ResetBindings(); }
    void TearDown() override {
        ResetBindings();
        OverrideProgramDirectory(std::nullopt);
    }
};

TEST_F(Win32BindingTest, SystemFunctionsAreTheRealOnes) {
    // An entry without a library is searched for in the system libraries.
    const Text name = testing_support::GbkText({0xD5, 0xC5, 0xC8, 0xFD});  // 张三
    char16_t units[4] = {};
    EXPECT_EQ((Call<kMultiByteToWideChar>(CODE_PAGE_936, 0, name.c_str(), -1, units, 4)), 3);
    EXPECT_EQ(std::u16string(units), u"张三");
    EXPECT_EQ(Call<kCoInitialize>(nullptr) >= 0, true);
    Call<kCoUninitialize>();
}

// Only a name with a place of its own skips the program's folder; a GBK character whose
// second byte is '\\' is no place.
TEST(Win32LibraryLoader, NamesItsFolderOnlyForADriveOrASeparator) {
    const struct {
        const char* name;
        bool namesItsFolder;
    } cases[] = {
        {"QRCodeWin32.dll", false},
        {"\x81\x5C.dll", false},  // one GBK character, then ".dll"
        {"sub\\QRCodeWin32.dll", true},
        {"sub/QRCodeWin32.dll", true},
        {"C:QRCodeWin32.dll", true},
        {"\x81\x5C\\x.dll", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::SharedWin32LibraryLoader().NamesItsFolder(c.name), c.namesItsFolder) << c.name;
    }
}

TEST_F(Win32BindingTest, EncoderIsLoadedFromTheProgramsFolder) {
    EXPECT_EQ(Call<kQRSetSize>(100, 100), 1);
    EXPECT_EQ(LoadsOf("QRCodeWin32.dll"), 1);
}

// Run by MissingEncoderEndsTheProgramWithTheReport in a copy of this program that has
// no encoder beside it.
TEST_F(Win32BindingTest, DISABLED_CallTheEncoder) { Call<kQRSetMessage>("djxh1"); }

TEST_F(Win32BindingTest, MissingEncoderEndsTheProgramWithTheReport) {
    const ChildResult end = RunTestInACopy("DISABLED_CallTheEncoder");
    ASSERT_NE(end.ending, ChildEnding::kNotStarted) << end.errors;
    EXPECT_EQ(end.exitCode, -1);
    // The report reaches standard error as UTF-8 when no window shows it.
    EXPECT_NE(end.errors.find("运行时出错!"), std::string::npos) << end.errors;
    EXPECT_NE(end.errors.find("无法找到指定DLL库文件“QRCodeWin32.dll”中的输出命令“QRSetMessage”"), std::string::npos)
        << end.errors;
}

// Run by SystemLibrariesComeFromTheSystemFolderOnly in a copy of this program beside a
// planted Winhttp.dll: every entry of a system library is bound from the system folder.
TEST_F(Win32BindingTest, DISABLED_BindTheSystemEntries) {
    const struct {
        const char* function;
        Entry entry;
    } entries[] = {
        {"WinHttpCheckPlatform", kWinHttpCheckPlatform},
        {"CoInitialize", kCoInitialize},
        {"MultiByteToWideChar (no library named)", kMultiByteToWideChar},
        {"WideCharToMultiByte", kWideCharToMultiByte},
    };
    for (const auto& e : entries) {
        const std::wstring module = testing_support::ModuleFileHolding(Bind(e.entry));
        EXPECT_TRUE(testing_support::LiesInTheSystemFolder(module))
            << e.function << " bound from " << fs::path(module).string();
    }
}

// A library named like a system one, left beside the program (in a download folder, say),
// is never loaded: system libraries come from the system folder only. Wine prefers its own
// copy of a system library unless told otherwise; told to load native ones first, it acts
// as Windows does and loads a library named by its full path from that path.
TEST_F(Win32BindingTest, SystemLibrariesComeFromTheSystemFolderOnly) {
    const ChildResult end = RunTestInACopy("DISABLED_BindTheSystemEntries", {fs::path(L"planted") / L"Winhttp.dll"},
                                           {{"WINEDLLOVERRIDES", "winhttp=n,b"}});
    ASSERT_NE(end.ending, ChildEnding::kNotStarted) << end.errors;
    EXPECT_EQ(end.exitCode, 0) << end.output << end.errors;
    EXPECT_NE(end.output.find("[  PASSED  ] 1 test"), std::string::npos) << end.output;
}

}  // namespace
}  // namespace korvel::binding
