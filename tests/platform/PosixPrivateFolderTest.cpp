// The private folder over POSIX: made for this user alone, and removed whole with calls
// that are safe in a signal handler, following no link out of it.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/CodePage.h"
#include "core/os/FileSystem.h"
#include "platform/linux/posix/LeftFolders.h"
#include "tests/support/FileContents.h"
#include "tests/support/TempFolder.h"

namespace korvel {
namespace {

// Room for a small picture.
constexpr uint64_t kRoom = 4096;

namespace fs = std::filesystem;

fs::path OnDisk(const Text& gbkPath) { return fs::path(GbkToUtf8(gbkPath)); }

fs::perms AccessOf(const fs::path& path) { return fs::status(path).permissions() & fs::perms::all; }

TEST(PosixPrivateFolder, IsMadeForThisUserAloneUnderAFreshName) {
    const std::unique_ptr<PrivateFolder> folder = TheFileSystem().MakePrivateFolder("korvel-test", kRoom);
    ASSERT_NE(folder, nullptr);
    const fs::path path = OnDisk(folder->Path());
    EXPECT_TRUE(path.filename().string().starts_with("korvel-test-" + std::to_string(::getpid()) + "-"));
    EXPECT_EQ(AccessOf(path), fs::perms::owner_all);
    const std::unique_ptr<PrivateFolder> other = TheFileSystem().MakePrivateFolder("korvel-test", kRoom);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other->Path(), folder->Path());

    folder->RemoveNow();
    other->RemoveNow();
}

TEST(PosixPrivateFolder, RemovalTakesEverythingInsideAndFollowsNoLink) {
    testing_support::TempFolder outside;
    std::ofstream(outside.path() / "kept.txt") << "outside";
    const std::unique_ptr<PrivateFolder> folder = TheFileSystem().MakePrivateFolder("korvel-test", kRoom);
    ASSERT_NE(folder, nullptr);
    const fs::path path = OnDisk(folder->Path());
    std::ofstream(path / "二维码图片.bmp") << "BM";
    for (const char* subfolder : {"1", "2"}) {
        fs::create_directory(path / subfolder);
        std::ofstream(path / subfolder / "二维码图片.bmp") << "BM";
        fs::create_directory(path / subfolder / "deeper");
        std::ofstream(path / subfolder / "deeper" / "left.bmp") << "BM";
    }
    // More names than one listing of the folder holds.
    for (int i = 0; i < 300; ++i) std::ofstream(path / ("row-" + std::to_string(i) + ".bmp")) << "BM";
    fs::create_directory_symlink(outside.path(), path / "link-to-a-folder");
    fs::create_symlink(outside.path() / "kept.txt", path / "1" / "link-to-a-file");

    folder->RemoveNow();
    EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
    EXPECT_TRUE(fs::exists(outside.path() / "kept.txt"));
}

TEST(PosixPrivateFolder, AForkedChildLeavesItsParentsFolderAlone) {
    const std::unique_ptr<PrivateFolder> folder = TheFileSystem().MakePrivateFolder("korvel-test", kRoom);
    ASSERT_NE(folder, nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        folder->RemoveNow();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(fs::is_directory(OnDisk(folder->Path())));
    folder->RemoveNow();
    EXPECT_FALSE(fs::exists(OnDisk(folder->Path())));
}

// The exit status of body run in a child process that has mounts of its own, so it may
// cover /dev/shm and /tmp with small file systems; 77 when such mounts cannot be made.
int InOwnMountNamespace(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) ::_exit(77);
        ::_exit(body());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// A file system too small for a picture of kPicture bytes.
constexpr uint64_t kPicture = 64 * 1024;
bool CoverWithSmallFileSystem(const char* place) {
    return ::mount("tmpfs", place, "tmpfs", MS_NOSUID | MS_NODEV, "size=16k") == 0;
}

// /dev/shm full: the folder goes to the user's runtime folder, then the temporary folder;
// with no room anywhere there is none, and the caller can say so.
TEST(PosixPrivateFolder, WithoutRoomInMemoryItGoesToTheNextPlace) {
    testing_support::TempFolder runtime;
    const int status = InOwnMountNamespace([&] {
        if (!CoverWithSmallFileSystem("/dev/shm")) return 77;
        ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
        ::unsetenv("TMPDIR");
        const std::unique_ptr<PrivateFolder> inRuntime = TheFileSystem().MakePrivateFolder("korvel-test", kPicture);
        if (!inRuntime || !GbkToUtf8(inRuntime->Path()).starts_with(runtime.path().string() + "/")) return 1;
        inRuntime->RemoveNow();
        ::unsetenv("XDG_RUNTIME_DIR");
        if (!CoverWithSmallFileSystem("/tmp")) return 77;
        return TheFileSystem().MakePrivateFolder("korvel-test", kPicture) == nullptr ? 0 : 2;
    });
    if (status == 77) GTEST_SKIP() << "cannot mount small file systems here; run as root";
    EXPECT_EQ(status, 0) << "1: not in the runtime folder; 2: a folder without room";
}

TEST(PosixPrivateFolder, NamesOfPrivateFoldersAreReadStrictly) {
    const struct {
        const char* name;
        bool matches;
        long processId;
    } cases[] = {
        {"korvel-qr-1234-aB3xY9", true, 1234},
        {"korvel-qr-1234-aB3xY", false, 0},       // five random characters
        {"korvel-qr-1234-aB3xY9z", false, 0},     // seven
        {"korvel-qr--aB3xY9", false, 0},          // no process id
        {"korvel-qr-12a4-aB3xY9", false, 0},
        {"korvel-qr-1234-aB3x.9", false, 0},
        {"korvel-qrs-1234-aB3xY9", false, 0},
        {"korvel-qr-0-aB3xY9", false, 0},
        {"korvel-qr-12345678901-aB3xY9", false, 0},   // more digits than any process id
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        long processId = 0;
        EXPECT_EQ(platform::IsPrivateFolderName(c.name, "korvel-qr", &processId), c.matches);
        if (c.matches) {
            EXPECT_EQ(processId, c.processId);
        }
    }
}

// A killed program leaves its folder: the next one removes it, and only what is provably
// such a folder of this user whose maker no longer runs.
TEST(PosixPrivateFolder, FoldersOfEndedProcessesAreRemovedAndNothingElse) {
    const pid_t ended = ::fork();
    ASSERT_GE(ended, 0);
    if (ended == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    const std::string gone = std::to_string(ended), running = std::to_string(::getppid());
    testing_support::TempFolder parent, outside;
    const fs::path& at = parent.path();
    const auto makeFolder = [&](const std::string& name, fs::perms access) {
        fs::create_directory(at / name);
        std::ofstream(at / name / "二维码图片.bmp") << "BM";
        fs::permissions(at / name, access);
    };
    makeFolder("korvel-qr-" + gone + "-aaaaaa", fs::perms::owner_all);
    makeFolder("korvel-qr-" + running + "-bbbbbb", fs::perms::owner_all);
    makeFolder("korvel-qr-" + gone + "-cccccc", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    makeFolder("korvel-qr-" + gone + "-dddd", fs::perms::owner_all);
    fs::create_directory_symlink(outside.path(), at / ("korvel-qr-" + gone + "-eeeeee"));
    std::ofstream(at / ("korvel-qr-" + gone + "-ffffff")) << "a file";

    platform::RemoveFoldersOfEndedProcesses(at.string(), "korvel-qr");

    std::vector<std::string> kept = {"korvel-qr-" + gone + "-cccccc", "korvel-qr-" + gone + "-dddd",
                                      "korvel-qr-" + gone + "-eeeeee", "korvel-qr-" + gone + "-ffffff",
                                      "korvel-qr-" + running + "-bbbbbb"};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(testing_support::NamesIn(at), kept);
}

}  // namespace
}  // namespace korvel
