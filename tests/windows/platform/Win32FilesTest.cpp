// The program's files on Windows: GBK paths through code page 936 to the wide calls, the
// exclusive write (share mode 0), and what stands under a name that is no plain file.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/CodePage.h"
#include "core/Services.h"
#include "core/TextOperations.h"
#include "core/os/FileSystem.h"
#include "tests/core/GbkBytes.h"
#include "tests/support/FileContents.h"
#include "tests/support/TempFolder.h"

namespace korvel {
namespace {

namespace fs = std::filesystem;
using testing_support::GbkText;

class Win32FilesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(folder_.path().empty()); }

    // The GBK path of name inside the folder; the folder's own name is ASCII.
    Text PathOf(const Text& name) const { return ConcatText(Text(folder_.path().string()), PathSeparator(), name); }
    fs::path OnDisk(const std::wstring& name) const { return folder_.path() / name; }

    static std::string ReadAll(const fs::path& path) { return testing_support::FileContents(path); }
    static bool Write(const Text& path, const std::string& bytes, WriteReport* report = nullptr) {
        return WriteBytesToFile(path, Bytes(std::vector<uint8_t>(bytes.begin(), bytes.end())), report);
    }

    testing_support::TempFolder folder_;
};

TEST_F(Win32FilesTest, GbkNamesReachTheDiskAsUtf16) {
    // 乗 is 81 5C and 亅 is 81 7C in GBK: their second bytes are no backslash or bar.
    const struct {
        const wchar_t* wideName;
        Text gbkName;
    } cases[] = {
        {L"1-张三-35020180001.jpg", "1-张三-35020180001.jpg"_gbk},
        {L"乗.jpg", GbkText({0x81, 0x5C, '.', 'j', 'p', 'g'})},
        {L"亅.jpg", GbkText({0x81, 0x7C, '.', 'j', 'p', 'g'})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.gbkName.str()));
        ASSERT_TRUE(Write(PathOf(c.gbkName), "qr"));
        EXPECT_EQ(ReadAll(OnDisk(c.wideName)), "qr");
        const WholeFile read = ReadWholeFile(PathOf(c.gbkName), 10);
        EXPECT_TRUE(read.opened);
        EXPECT_EQ(std::string(read.bytes.begin(), read.bytes.end()), "qr");
        EXPECT_TRUE(RemoveFile(PathOf(c.gbkName)));
        EXPECT_FALSE(fs::exists(OnDisk(c.wideName)));
    }
}

TEST_F(Win32FilesTest, ReplacesALongerFileWhole) {
    ASSERT_TRUE(Write(PathOf("a.bin"), "a longer text"));
    ASSERT_TRUE(Write(PathOf("a.bin"), "short"));
    EXPECT_EQ(ReadAll(OnDisk(L"a.bin")), "short");
}

// Share mode 0: a file someone else has open is not written and keeps its contents.
TEST_F(Win32FilesTest, FileOpenElsewhereFailsUntouched) {
    ASSERT_TRUE(Write(PathOf("open.bin"), "before"));
    const HANDLE other = ::CreateFileW(OnDisk(L"open.bin").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    WriteReport report;
    EXPECT_FALSE(Write(PathOf("open.bin"), "after", &report));
    ::CloseHandle(other);
    EXPECT_EQ(report.failure, WriteFailure::kFileUnwritable);
    EXPECT_EQ(ReadAll(OnDisk(L"open.bin")), "before");
}

TEST_F(Win32FilesTest, NoPlainFileUnderTheNameIsLeftAlone) {
    fs::create_directory(OnDisk(L"folder"));
    const struct {
        const char* name;
        Text path;
        WriteFailure failure;
    } cases[] = {
        {"a folder", PathOf("folder"), WriteFailure::kNotARegularFile},
        {"the NUL device", PathOf("NUL"), WriteFailure::kNotARegularFile},
        {"a missing folder", PathOf("missing\\a.bin"), WriteFailure::kFolderMissing},
        // "a:b" names the stream "b" of a file "a", which holds no folder.
        {"a stream as a folder", PathOf("a:b\\c.bin"), WriteFailure::kFolderMissing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteReport report;
        EXPECT_FALSE(Write(c.path, "x", &report));
        EXPECT_EQ(report.failure, c.failure);
    }
    EXPECT_TRUE(fs::is_directory(OnDisk(L"folder")));
    EXPECT_TRUE(fs::is_empty(OnDisk(L"folder")));
    EXPECT_FALSE(fs::exists(OnDisk(L"a"))) << "no file to hold the stream";
}

TEST_F(Win32FilesTest, PathThatIsNoGbkIsRefused) {
    WriteReport report;
    EXPECT_FALSE(Write(PathOf(GbkText({'a', 0x81})), "x", &report));  // a lead byte alone
    EXPECT_EQ(report.failure, WriteFailure::kNameNotAllowed);
    EXPECT_TRUE(fs::is_empty(folder_.path()));
}

TEST_F(Win32FilesTest, ReadsOnlyPlainFilesWithinTheLimit) {
    ASSERT_TRUE(Write(PathOf("five.bin"), "12345"));
    EXPECT_TRUE(ReadWholeFile(PathOf("five.bin"), 5).opened);
    const WholeFile tooLarge = ReadWholeFile(PathOf("five.bin"), 4);
    EXPECT_TRUE(tooLarge.opened);
    EXPECT_TRUE(tooLarge.tooLarge);
    EXPECT_TRUE(tooLarge.bytes.empty());
    EXPECT_FALSE(ReadWholeFile(PathOf("missing.bin"), 5).opened);
    EXPECT_FALSE(ReadWholeFile(Text(folder_.path().string()), 5).opened);
}

TEST(Win32ProgramFile, IsTheModuleFileAndItsFolder) {
    wchar_t module[MAX_PATH] = {};
    ASSERT_GT(::GetModuleFileNameW(nullptr, module, MAX_PATH), 0u);
    const fs::path program(module);
    EXPECT_EQ(TheFileSystem().ProgramFile(), Utf16ToGbk(std::u16string(program.u16string())));
    EXPECT_EQ(ProgramDirectory(), Utf16ToGbk(program.parent_path().u16string()));
}

}  // namespace
}  // namespace korvel
