// The private picture folder under the user's temporary folder, removed whole.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/CodePage.h"
#include "core/os/FileSystem.h"
#include "platform/windows/ConsoleEndRemoval.h"

namespace korvel {
namespace {

// Room for a small picture.
constexpr uint64_t kRoom = 4096;

namespace fs = std::filesystem;

fs::path WidePath(const Text& gbk) { return fs::path(GbkToUtf16(gbk)); }

TEST(Win32PrivateFolder, IsANewFolderInTheTemporaryFolder) {
    const std::unique_ptr<PrivateFolder> first = TheFileSystem().MakePrivateFolder("korvel-qr", kRoom);
    const std::unique_ptr<PrivateFolder> second = TheFileSystem().MakePrivateFolder("korvel-qr", kRoom);
    ASSERT_TRUE(first && second);
    const fs::path path = WidePath(first->Path());
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_TRUE(fs::is_empty(path));
    EXPECT_EQ(path.parent_path() / L"", fs::temp_directory_path() / L"");  // GetTempPathW ends in a separator
    const std::wstring expectedStart = L"korvel-qr-" + std::to_wstring(::GetCurrentProcessId()) + L"-";
    EXPECT_EQ(path.filename().wstring().rfind(expectedStart, 0), 0u) << path;
    EXPECT_NE(first->Path(), second->Path());
    first->RemoveNow();
    second->RemoveNow();
}

TEST(Win32PrivateFolder, RemoveNowTakesEverythingInIt) {
    const std::unique_ptr<PrivateFolder> folder = TheFileSystem().MakePrivateFolder("korvel-qr", kRoom);
    ASSERT_TRUE(folder);
    const fs::path path = WidePath(folder->Path());
    fs::create_directories(path / L"sub" / L"张三");
    std::ofstream(path / L"picture.bmp") << "bmp";
    std::ofstream(path / L"sub" / L"张三" / L"a.bmp") << "bmp";
    // A read-only file is removed too.
    ::SetFileAttributesW((path / L"picture.bmp").c_str(), FILE_ATTRIBUTE_READONLY);
    folder->RemoveNow();
    EXPECT_FALSE(fs::exists(path));
}

// What the console control handler does (Wine delivers no console event to a test):
// every folder whose object lives goes, with what is in it; one whose object is gone is no
// longer the handler's.
TEST(Win32PrivateFolder, ConsoleEndRemovesTheFoldersWhoseObjectsLive) {
    const std::unique_ptr<PrivateFolder> live = TheFileSystem().MakePrivateFolder("korvel-qr", kRoom);
    std::unique_ptr<PrivateFolder> gone = TheFileSystem().MakePrivateFolder("korvel-qr", kRoom);
    ASSERT_TRUE(live && gone);
    const fs::path livePath = WidePath(live->Path()), gonePath = WidePath(gone->Path());
    std::ofstream(livePath / L"picture.bmp") << "bmp";
    gone.reset();
    platform::RemoveFoldersForConsoleEnd();
    EXPECT_FALSE(fs::exists(livePath));
    EXPECT_TRUE(fs::is_directory(gonePath));
    fs::remove_all(gonePath);
}

}  // namespace
}  // namespace korvel
