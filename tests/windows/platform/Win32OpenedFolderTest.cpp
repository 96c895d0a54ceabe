// The opened folder on Windows: held so that it can be neither renamed nor removed while
// files go into it, a picture put in place by renaming a whole temporary file, the reparse
// points that are refused (links to another place) and those that are files of their own
// (OneDrive's placeholders), hard links, and names and paths past the system's limits.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/Services.h"
#include "core/os/FileSystem.h"
#include "platform/windows/ReparseTag.h"
#include "platform/windows/Win32WriteFailure.h"
#include "tests/support/FileContents.h"
#include "tests/support/GbkPath.h"
#include "tests/support/TempFolder.h"

namespace korvel {
namespace {

namespace fs = std::filesystem;
using testing_support::FileContents;
using testing_support::GbkPath;

Bytes BytesOf(const std::string& text) { return Bytes(std::vector<uint8_t>(text.begin(), text.end())); }

// The tags Windows gives a reparse point, and whether the file under it is left alone.
// Only a name surrogate (a link to another place) is; OneDrive's files on demand, dedup,
// WOF-compressed files, app execution aliases and container (WCI) files are files here.
TEST(Win32ReparseTags, OnlyLinksToAnotherPlaceAreRefused) {
    const struct {
        const char* name;
        DWORD tag;
        bool refused;
    } cases[] = {
        {"symbolic link", IO_REPARSE_TAG_SYMLINK, true},
        {"junction or mount point", IO_REPARSE_TAG_MOUNT_POINT, true},
        {"global reparse (a link)", IO_REPARSE_TAG_GLOBAL_REPARSE, true},
        {"WCI link", 0xA0000027, true},             // IO_REPARSE_TAG_WCI_LINK
        {"Linux symbolic link (WSL)", 0xA000001D, true},   // IO_REPARSE_TAG_LX_SYMLINK
        {"OneDrive placeholder", IO_REPARSE_TAG_CLOUD, false},
        {"OneDrive placeholder, cloud 1", IO_REPARSE_TAG_CLOUD_1, false},
        {"OneDrive placeholder, cloud F", 0x9000F01A, false},   // IO_REPARSE_TAG_CLOUD_F
        {"OneDrive (older)", IO_REPARSE_TAG_ONEDRIVE, false},
        {"deduplicated", IO_REPARSE_TAG_DEDUP, false},
        {"WOF compressed", IO_REPARSE_TAG_WOF, false},
        {"app execution alias", IO_REPARSE_TAG_APPEXECLINK, false},
        {"container file (WCI)", IO_REPARSE_TAG_WCI, false},
        {"projected file system", IO_REPARSE_TAG_PROJFS, false},
        {"Unix socket", IO_REPARSE_TAG_AF_UNIX, false},
        {"NFS", IO_REPARSE_TAG_NFS, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::NamesAnotherPlace(c.tag), c.refused);
    }
}

// What each error Windows gives while a picture is put in place says: the folder's
// failure stops the export, the file's fails its row. Wine running as root gives no
// ERROR_ACCESS_DENIED for a folder and has no MAX_PATH limit, so the decision is tested
// here and a real machine confirms it.
TEST(Win32WriteFailures, TheFolderStopsTheExportOnlyWhenItIsTheFolders) {
    using platform::FolderLook;
    using platform::WriteStep;
    const FolderLook there{.folderThere = true, .pathLength = 100};
    const FolderLook longPath{.folderThere = true, .pathLength = 300};
    const FolderLook gone{.folderThere = false, .pathLength = 100};
    const struct {
        const char* name;
        DWORD error;
        WriteStep step;
        FolderLook look;
        WriteFailure failure;
    } cases[] = {
        {"a new file refused: root of C:, Program Files, Controlled Folder Access", ERROR_ACCESS_DENIED,
         WriteStep::kNewFile, there, WriteFailure::kFolderUnwritable},
        {"the file under the name refused: read-only, or held by a scanner", ERROR_ACCESS_DENIED,
         WriteStep::kExistingFile, there, WriteFailure::kFileUnwritable},
        {"the file held open elsewhere", ERROR_SHARING_VIOLATION, WriteStep::kExistingFile, there,
         WriteFailure::kFileUnwritable},
        {"a path past MAX_PATH without long paths", ERROR_PATH_NOT_FOUND, WriteStep::kExistingFile, longPath,
         WriteFailure::kNameTooLong},
        {"path not found, folder there", ERROR_PATH_NOT_FOUND, WriteStep::kNewFile, there,
         WriteFailure::kFileUnwritable},
        {"path not found, folder gone", ERROR_PATH_NOT_FOUND, WriteStep::kNewFile, gone,
         WriteFailure::kFolderMissing},
        {"disk full", ERROR_DISK_FULL, WriteStep::kNewFile, there, WriteFailure::kDiskFull},
        {"quota or volume full", ERROR_HANDLE_DISK_FULL, WriteStep::kNewFile, there, WriteFailure::kDiskFull},
        {"write-protected medium", ERROR_WRITE_PROTECT, WriteStep::kNewFile, there, WriteFailure::kFolderUnwritable},
        {"a name too long", ERROR_FILENAME_EXCED_RANGE, WriteStep::kExistingFile, there, WriteFailure::kNameTooLong},
        {"a name the system refuses", ERROR_INVALID_NAME, WriteStep::kExistingFile, there,
         WriteFailure::kNameNotAllowed},
        {"a reparse point the system will not open", ERROR_CANT_ACCESS_FILE, WriteStep::kExistingFile, there,
         WriteFailure::kNotARegularFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::WriteFailureOf(c.error, c.step, c.look), c.failure);
    }
}

class Win32OpenedFolderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(folder_.path().empty()); }

    testing_support::TempFolder folder_;
};

// While the export runs its folder cannot be renamed away (and a link put in its place):
// every file goes into the folder the user chose.
TEST_F(Win32OpenedFolderTest, AnOpenFolderCannotBeRenamedAndReceivesTheFiles) {
    const fs::path chosen = folder_.path() / L"chosen", moved = folder_.path() / L"moved";
    fs::create_directory(chosen);
    {
        const FolderOpening opening = TheFileSystem().OpenFolder(GbkPath(chosen));
        ASSERT_NE(opening.folder, nullptr);
        EXPECT_FALSE(::MoveFileExW(chosen.c_str(), moved.c_str(), 0)) << "renamed while the export holds it";
        EXPECT_FALSE(::RemoveDirectoryW(chosen.c_str()));
        WriteReport report;
        ASSERT_TRUE(opening.folder->PutWholeFile(Text("1-a-b.jpg"), "picture", report));
        EXPECT_EQ(FileContents(chosen / L"1-a-b.jpg"), "picture");
    }
    // Once the export is over the folder is the user's again.
    EXPECT_TRUE(::MoveFileExW(chosen.c_str(), moved.c_str(), 0));
}

// A file with a second name elsewhere: replacing it would part the names silently, writing
// it would change what the other name holds.
TEST_F(Win32OpenedFolderTest, AHardLinkUnderTheNameIsLeftAlone) {
    const fs::path other = folder_.path() / L"other.txt", linked = folder_.path() / L"linked.jpg";
    std::ofstream(other, std::ios::binary) << "other name";
    ASSERT_TRUE(::CreateHardLinkW(linked.c_str(), other.c_str(), nullptr));
    WriteReport report;
    EXPECT_FALSE(WriteBytesToFile(GbkPath(linked), BytesOf("new"), &report));
    EXPECT_EQ(report.failure, WriteFailure::kNotARegularFile);
    EXPECT_EQ(FileContents(other), "other name");
}

TEST_F(Win32OpenedFolderTest, ANameOverTheFileSystemsLimitIsTooLong) {
    WriteReport report;
    EXPECT_FALSE(WriteBytesToFile(GbkPath(folder_.path() / (std::wstring(252, L'张') + L".jpg")), BytesOf("x"), &report));
    EXPECT_EQ(report.failure, WriteFailure::kNameTooLong);
    ASSERT_TRUE(WriteBytesToFile(GbkPath(folder_.path() / (std::wstring(251, L'张') + L".jpg")), BytesOf("x"), &report));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()), 1);
}

// A row whose full path passes 260 characters is written, as the program is long-path
// aware; it is no sign of a folder that is gone.
TEST_F(Win32OpenedFolderTest, ARowWhosePathPassesMaxPathIsWritten) {
    fs::path deep = folder_.path();
    for (int level = 0; level < 3; ++level) deep /= std::wstring(60, static_cast<wchar_t>(L'a' + level));
    ASSERT_TRUE(fs::create_directories(deep));
    const std::wstring name = L"1-" + std::wstring(100, L'李') + L"-35020180001.jpg";
    const fs::path file = deep / name;
    ASSERT_GT(file.wstring().size(), static_cast<std::size_t>(MAX_PATH));
    WriteReport report;
    EXPECT_TRUE(WriteBytesToFile(GbkPath(file), BytesOf("long"), &report)) << static_cast<int>(report.failure);
    EXPECT_EQ(FileContents(file), "long");
}

}  // namespace
}  // namespace korvel
