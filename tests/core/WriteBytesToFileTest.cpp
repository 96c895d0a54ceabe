// Writing, replacing and removing files with GBK paths, in a fresh folder per test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/CodePage.h"
#include "core/Services.h"
#include "core/TextOperations.h"
#include "tests/core/GbkBytes.h"
#include "tests/core/WriteBytesToFileFixture.h"

namespace korvel {
namespace {

namespace fs = std::filesystem;
using testing_support::GbkText;
using testing_support::WriteBytesToFileTest;

// A 100-byte file written with 3 bytes must end up exactly 3 bytes long, so the old tail is cut
// off. The zero byte in the data shows it is written by length.
TEST_F(WriteBytesToFileTest, ReplacesALongerFile) {
    WriteRaw(OnDisk("a.bin"), std::string(100, 'x'));
    const Bytes data(std::vector<uint8_t>{1, 0, 2});
    ASSERT_TRUE(WriteBytesToFile(PathOf("a.bin"), data));
    EXPECT_EQ(ReadAll(OnDisk("a.bin")), std::string("\x01\x00\x02", 3));
}

// Empty data still gives a file of size 0, whether an old file "old" is emptied or a new one is
// made.
TEST_F(WriteBytesToFileTest, EmptyDataLeavesAnEmptyFile) {
    WriteRaw(OnDisk("a.bin"), "old");
    ASSERT_TRUE(WriteBytesToFile(PathOf("a.bin"), Bytes()));
    ASSERT_TRUE(WriteBytesToFile(PathOf("new.bin"), Bytes()));
    EXPECT_EQ(fs::file_size(OnDisk("a.bin")), 0u);
    EXPECT_EQ(fs::file_size(OnDisk("new.bin")), 0u);
}

// After each failing row, the folder must still be empty, so no partial file or side file is left.
// PathOf("") ends in the separator and so names the folder itself.
TEST_F(WriteBytesToFileTest, FailsWithoutTouchingAnything) {
    const struct {
        const char* name;
        Text path;
        WriteFailure failure;
    } cases[] = {
        {"empty path", "", WriteFailure::kNameNotAllowed},
        {"missing folder", ConcatText(PathOf("missing"), PathSeparator(), "a.bin"), WriteFailure::kFolderMissing},
        {"folder, not a file", PathOf(""), WriteFailure::kNotARegularFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteReport report;
        EXPECT_FALSE(WriteBytesToFile(c.path, Bytes(std::vector<uint8_t>{1}), &report));
        EXPECT_EQ(report.failure, c.failure);
        EXPECT_TRUE(FolderIsEmpty());
    }
}

// Each of these bytes, control bytes included, is refused on every platform, not only where the
// file system would reject it.
TEST_F(WriteBytesToFileTest, RefusesNamesAWindowsFileSystemCannotHold) {
    for (const char forbidden : std::string("\\:*?\"<>|\x01\x1f\x7f")) {
        SCOPED_TRACE(static_cast<int>(forbidden));
        const Text name(std::string("a") + forbidden + "b.jpg");
        EXPECT_FALSE(WriteBytesToFile(PathOf(name), Bytes(std::vector<uint8_t>{1})));
        EXPECT_TRUE(FolderIsEmpty());
    }
    // A lead byte with no valid second byte after it hides nothing: the file system would
    // see the "?" that follows it.
    EXPECT_FALSE(WriteBytesToFile(PathOf(GbkText({'a', 0x81, '?', 'b'})), Bytes(std::vector<uint8_t>{1})));
    EXPECT_TRUE(FolderIsEmpty());
}

// A file written under its GBK name is found under its UTF-8 name, so the path is converted before
// use. RemoveFile, given the same GBK name, must reach the same file.
TEST_F(WriteBytesToFileTest, GbkNamesReachTheDiskAsTheirCharacters) {
    // 乗 is 81 5C and 亅 is 81 7C in GBK: their second bytes are no backslash or bar.
    const struct {
        const char* utf8Name;
        Text gbkName;
    } cases[] = {
        {"1-张三-35020180001.jpg", "1-张三-35020180001.jpg"_gbk},
        {"乗.jpg", GbkText({0x81, 0x5C, '.', 'j', 'p', 'g'})},
        {"亅.jpg", GbkText({0x81, 0x7C, '.', 'j', 'p', 'g'})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8Name);
        ASSERT_TRUE(WriteBytesToFile(PathOf(c.gbkName), Bytes(std::vector<uint8_t>{'q', 'r'})));
        EXPECT_EQ(ReadAll(OnDisk(c.utf8Name)), "qr");
        EXPECT_TRUE(RemoveFile(PathOf(c.gbkName)));
        EXPECT_FALSE(fs::exists(OnDisk(c.utf8Name)));
    }
}

// RemoveFile returns true only when it actually deleted something; a file that is already gone and
// an empty path both give false.
TEST_F(WriteBytesToFileTest, RemoveFileReportsWhetherItDeleted) {
    WriteRaw(OnDisk("a.bin"), "x");
    EXPECT_TRUE(RemoveFile(PathOf("a.bin")));
    EXPECT_FALSE(RemoveFile(PathOf("a.bin")));
    EXPECT_FALSE(RemoveFile(""));
}

}  // namespace
}  // namespace korvel
