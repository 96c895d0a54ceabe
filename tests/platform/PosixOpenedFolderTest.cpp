// The opened folder over POSIX: files go into the folder that was opened, whatever happens
// to its path; a file's name holds the old file or the new one whole; hard links and long
// names are told apart from other failures.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/Services.h"
#include "core/os/FileSystem.h"
#include "platform/linux/posix/PosixOpenedFolder.h"
#include "tests/core/WriteBytesToFileFixture.h"
#include "tests/support/FileContents.h"

namespace korvel {
namespace {

namespace fs = std::filesystem;
using PosixOpenedFolderTest = testing_support::WriteBytesToFileTest;

std::string_view View(const std::string& bytes) { return bytes; }

// The folder is renamed away and a link to another folder put in its place: the files
// still go into the folder that was opened, and none through the link.
TEST_F(PosixOpenedFolderTest, AFolderSwappedForALinkStillReceivesTheFiles) {
    const fs::path chosen = OnDisk("chosen"), moved = OnDisk("moved"), elsewhere = OnDisk("elsewhere");
    fs::create_directory(chosen);
    fs::create_directory(elsewhere);
    const FolderOpening opening = TheFileSystem().OpenFolder(PathOf("chosen"));
    ASSERT_NE(opening.folder, nullptr);
    fs::rename(chosen, moved);
    fs::create_directory_symlink(elsewhere, chosen);

    WriteReport report;
    ASSERT_TRUE(opening.folder->PutWholeFile(Text("1-a-b.jpg"), View("picture"), report));
    EXPECT_EQ(ReadAll(moved / "1-a-b.jpg"), "picture");
    EXPECT_TRUE(fs::is_empty(elsewhere));

    // Opening the path now meets the link, and refuses it.
    EXPECT_EQ(TheFileSystem().OpenFolder(PathOf("chosen")).failure, WriteFailure::kNotARegularFile);
}

TEST_F(PosixOpenedFolderTest, WhatCannotBeOpenedAsAFolderSaysWhy) {
    WriteRaw(OnDisk("file"), "x");
    const struct {
        const char* name;
        Text path;
        WriteFailure failure;
    } cases[] = {
        {"missing", PathOf("missing"), WriteFailure::kFolderMissing},
        {"a file", PathOf("file"), WriteFailure::kFolderMissing},
        {"bytes that are no GBK", PathOf(Text(std::string("a\x81", 2))), WriteFailure::kNameNotAllowed},
        {"empty", Text(), WriteFailure::kNameNotAllowed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FolderOpening opening = TheFileSystem().OpenFolder(c.path);
        EXPECT_EQ(opening.folder, nullptr);
        EXPECT_EQ(opening.failure, c.failure);
    }
}

// A file with a second name elsewhere: writing it would change what the other name holds.
TEST_F(PosixOpenedFolderTest, AHardLinkUnderTheNameIsLeftAlone) {
    testing_support::TempFolder outside;
    const fs::path other = outside.path() / "other.txt";
    WriteRaw(other, "other name");
    fs::create_hard_link(other, OnDisk("linked.jpg"));
    WriteReport report;
    EXPECT_FALSE(WriteBytesToFile(PathOf("linked.jpg"), Bytes(std::vector<uint8_t>{'n', 'e', 'w'}), &report));
    EXPECT_EQ(report.failure, WriteFailure::kNotARegularFile);
    EXPECT_EQ(ReadAll(other), "other name");
    EXPECT_EQ(ReadAll(OnDisk("linked.jpg")), "other name");
}

TEST_F(PosixOpenedFolderTest, ANameOverTheFileSystemsLimitIsTooLong) {
    WriteReport report;
    // 84 characters of three UTF-8 bytes: 256 bytes with ".jpg", over the usual 255.
    std::string name;
    for (int i = 0; i < 84; ++i) name += "张";
    EXPECT_FALSE(WriteBytesToFile(PathOf(Utf8ToGbk(name + ".jpg")), Bytes(std::vector<uint8_t>{1}), &report));
    EXPECT_EQ(report.failure, WriteFailure::kNameTooLong);
    // One character fewer fits (253 bytes), and leaves nothing else behind.
    name.resize(name.size() - 3);
    ASSERT_TRUE(WriteBytesToFile(PathOf(Utf8ToGbk(name + ".jpg")), Bytes(std::vector<uint8_t>{1}), &report));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()), 1);
}

// A writer killed half way (here by its file size limit, 8192 of 9890 bytes) leaves the
// name as it was: the earlier file whole, or no file.
TEST_F(PosixOpenedFolderTest, AWriterKilledHalfWayLeavesNoCutFile) {
    WriteRaw(OnDisk("old.jpg"), "earlier picture");
    const std::string picture(9890, 'p');
    for (const char* name : {"old.jpg", "new.jpg"}) {
        SCOPED_TRACE(name);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const rlimit limit{.rlim_cur = 8192, .rlim_max = 8192};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            WriteBytesToFile(PathOf(Text(name)), Bytes(std::vector<uint8_t>(picture.begin(), picture.end())));
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the writer was not stopped half way";
    }
    EXPECT_EQ(ReadAll(OnDisk("old.jpg")), "earlier picture");
    EXPECT_FALSE(fs::exists(OnDisk("new.jpg")));
}

// The files under way have names of their own, which nothing leaves behind.
TEST_F(PosixOpenedFolderTest, ReplacingLeavesOnlyTheFile) {
    WriteRaw(OnDisk("a.jpg"), "old");
    ASSERT_TRUE(WriteBytesToFile(PathOf("a.jpg"), Bytes(std::vector<uint8_t>{'n', 'e', 'w'})));
    ASSERT_TRUE(WriteBytesToFile(PathOf("b.jpg"), Bytes(std::vector<uint8_t>{'b'})));
    EXPECT_EQ(ReadAll(OnDisk("a.jpg")), "new");
    EXPECT_EQ(testing_support::NamesIn(folder_.path()), (std::vector<std::string>{"a.jpg", "b.jpg"}));
}

// A new file is made unnamed where the file system can, else under a temporary name: either
// way a free name takes the file, a taken one is replaced, a link under the name is left
// alone, and nothing else stays in the folder.
TEST_F(PosixOpenedFolderTest, BothWaysOfMakingANewFileKeepTheRules) {
    for (const platform::NewFiles newFiles : {platform::NewFiles::kUnnamedWherePossible, platform::NewFiles::kNamed}) {
        SCOPED_TRACE(newFiles == platform::NewFiles::kNamed ? "named" : "unnamed");
        testing_support::TempFolder folder, outside;
        WriteRaw(folder.path() / "taken.jpg", "old");
        WriteRaw(outside.path() / "target", "target");
        fs::create_symlink(outside.path() / "target", folder.path() / "link.jpg");
        const FolderOpening opening = platform::OpenPosixFolder(Text(folder.path().string()), newFiles);
        ASSERT_NE(opening.folder, nullptr);

        WriteReport report;
        EXPECT_TRUE(opening.folder->PutWholeFile(Text("free.jpg"), View("new picture"), report));
        EXPECT_TRUE(opening.folder->PutWholeFile(Text("taken.jpg"), View("replacing picture"), report));
        EXPECT_FALSE(opening.folder->PutWholeFile(Text("link.jpg"), View("through the link"), report));
        EXPECT_EQ(report.failure, WriteFailure::kNotARegularFile);

        EXPECT_EQ(ReadAll(folder.path() / "free.jpg"), "new picture");
        EXPECT_EQ(ReadAll(folder.path() / "taken.jpg"), "replacing picture");
        EXPECT_EQ(ReadAll(outside.path() / "target"), "target");
        EXPECT_EQ(testing_support::NamesIn(folder.path()), (std::vector<std::string>{"free.jpg", "link.jpg", "taken.jpg"}));
    }
}

}  // namespace
}  // namespace korvel
