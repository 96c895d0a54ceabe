// What the POSIX file system does with what stands under a name when the program writes a
// file: links, FIFOs, folders (a colon in a folder's name among them) and a lock held elsewhere.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/Services.h"
#include "tests/core/WriteBytesToFileFixture.h"

namespace korvel {
namespace {

namespace fs = std::filesystem;
using PosixFileWriteTest = testing_support::WriteBytesToFileTest;

// Whatever stands under the name and is no regular file is neither followed, nor opened
// for writing, nor waited on, nor removed; what lies outside the folder stays as it was.
TEST_F(PosixFileWriteTest, LinksAndSpecialFilesUnderTheNameAreLeftAlone) {
    testing_support::TempFolder outside;
    const fs::path target = outside.path() / "target.txt";
    WriteRaw(target, "outside");
    fs::create_symlink(target, OnDisk("link.jpg"));
    fs::create_symlink(outside.path() / "nothing.txt", OnDisk("dangling.jpg"));
    WriteRaw(OnDisk("inside.txt"), "inside");
    fs::create_symlink(OnDisk("inside.txt"), OnDisk("inner-link.jpg"));
    ASSERT_EQ(::mkfifo(OnDisk("fifo.jpg").c_str(), 0600), 0);
    fs::create_directory(OnDisk("folder.jpg"));
    for (const char* name : {"link.jpg", "dangling.jpg", "inner-link.jpg", "fifo.jpg", "folder.jpg"}) {
        SCOPED_TRACE(name);
        WriteReport report;
        EXPECT_FALSE(WriteBytesToFile(PathOf(name), Bytes(std::vector<uint8_t>{'n', 'e', 'w'}), &report));
        EXPECT_EQ(report.failure, WriteFailure::kNotARegularFile);
        EXPECT_TRUE(fs::symlink_status(OnDisk(name)).type() != fs::file_type::not_found);
    }
    EXPECT_EQ(ReadAll(target), "outside");
    EXPECT_EQ(ReadAll(OnDisk("inside.txt")), "inside");
    EXPECT_FALSE(fs::exists(outside.path() / "nothing.txt"));
    EXPECT_TRUE(fs::is_fifo(OnDisk("fifo.jpg")));
}

// A FIFO someone reads: opening it would not wait, but it is still no file to write.
TEST_F(PosixFileWriteTest, AFifoWithAReaderIsNotWrittenEither) {
    ASSERT_EQ(::mkfifo(OnDisk("read.jpg").c_str(), 0600), 0);
    const int reader = ::open(OnDisk("read.jpg").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    WriteReport report;
    EXPECT_FALSE(WriteBytesToFile(PathOf("read.jpg"), Bytes(std::vector<uint8_t>{1}), &report));
    EXPECT_EQ(report.failure, WriteFailure::kNotARegularFile);
    char byte = 0;
    EXPECT_EQ(::read(reader, &byte, 1), 0);   // nothing was written into it
    ::close(reader);
}

TEST_F(PosixFileWriteTest, AFileLockedElsewhereFailsAndKeepsItsContents) {
    WriteRaw(OnDisk("busy.bin"), "in use");
    const int holder = ::open(OnDisk("busy.bin").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    WriteReport report;
    EXPECT_FALSE(WriteBytesToFile(PathOf("busy.bin"), Bytes(std::vector<uint8_t>{1}), &report));
    EXPECT_EQ(report.failure, WriteFailure::kFileUnwritable);
    EXPECT_EQ(ReadAll(OnDisk("busy.bin")), "in use");
    ::close(holder);
    EXPECT_TRUE(WriteBytesToFile(PathOf("busy.bin"), Bytes(std::vector<uint8_t>{'o', 'k'}), &report));
    EXPECT_EQ(report.failure, WriteFailure::kNone);
    EXPECT_EQ(ReadAll(OnDisk("busy.bin")), "ok");
}

// Only the file name is checked for the characters Windows forbids: a POSIX folder may
// have a colon in its name (on Windows "a:b" names a stream of the file "a" instead).
TEST_F(PosixFileWriteTest, AColonInAFolderNameIsNoConcern) {
    fs::create_directory(OnDisk("a:b"));
    ASSERT_TRUE(WriteBytesToFile(PathOf("a:b/c.bin"), Bytes(std::vector<uint8_t>{7})));
    EXPECT_EQ(ReadAll(OnDisk("a:b/c.bin")), "\x07");
}

}  // namespace
}  // namespace korvel
