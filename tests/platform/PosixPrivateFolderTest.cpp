// The private folder over POSIX: made for this user alone, and removed whole with calls
// that are safe in a signal handler, following no link out of it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/CodePage.h"
#include "core/os/FileSystem.h"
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

}  // namespace
}  // namespace korvel
