// The private picture folder under the user's temporary folder, removed whole.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/CodePage.h"
#include "core/os/FileSystem.h"
#include "platform/windows/ConsoleEndRemoval.h"
#include "platform/windows/LeftFolders.h"
#include "tests/support/TempFolder.h"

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

// A user whose name GBK cannot hold (a Korean one) has a temporary folder no GBK path
// names: the folder goes to the temporary folder's short form, which the encoder can take.
TEST(Win32PrivateFolder, ATemporaryFolderGbkCannotNameIsReachedByItsShortForm) {
    const testing_support::TempFolder temporary;
    ASSERT_FALSE(temporary.path().empty());
    const fs::path korean = temporary.path() / L"\uC131\uC801";   // 성적
    fs::create_directories(korean);
    wchar_t saved[MAX_PATH + 1] = {};
    const DWORD savedLength = ::GetEnvironmentVariableW(L"TMP", saved, MAX_PATH + 1);
    ::SetEnvironmentVariableW(L"TMP", korean.c_str());
    const std::unique_ptr<PrivateFolder> folder = TheFileSystem().MakePrivateFolder("korvel-qr", kRoom);
    ::SetEnvironmentVariableW(L"TMP", savedLength ? saved : nullptr);
    ASSERT_TRUE(folder);
    const fs::path path = WidePath(folder->Path());
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_TRUE(fs::equivalent(path.parent_path(), korean)) << path;
    folder->RemoveNow();
}

TEST(Win32PrivateFolder, NamesOfPrivateFoldersAreReadStrictly) {
    const struct {
        const wchar_t* name;
        bool matches;
        unsigned long processId;
    } cases[] = {
        {L"korvel-qr-1234-0123456789abcdef", true, 1234},
        {L"korvel-qr-1234-0123456789abcde", false, 0},     // fifteen digits
        {L"korvel-qr-1234-0123456789ABCDEF", false, 0},    // as the program never writes them
        {L"korvel-qr--0123456789abcdef", false, 0},
        {L"korvel-qr-12a4-0123456789abcdef", false, 0},
        {L"korvel-qrs-1234-0123456789abcdef", false, 0},
        {L"korvel-qr-99999999999-0123456789abcdef", false, 0},   // beyond a DWORD
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
        unsigned long processId = 0;
        EXPECT_EQ(platform::IsPrivateFolderName(c.name, L"korvel-qr", &processId), c.matches);
        if (c.matches) {
            EXPECT_EQ(processId, c.processId);
        }
    }
}

// A killed program leaves its folder in the temporary folder: the next one removes it once
// no process has its id, and leaves a running process's folder and anything else alone.
TEST(Win32PrivateFolder, FoldersOfEndedProcessesAreRemovedAndNothingElse) {
    const testing_support::TempFolder temporary;
    ASSERT_FALSE(temporary.path().empty());
    const fs::path& parent = temporary.path();
    // Process ids are multiples of four: no process has this one.
    const std::wstring ended = L"korvel-qr-4294967293-0123456789abcdef";
    const std::wstring running = L"korvel-qr-" + std::to_wstring(::GetCurrentProcessId()) + L"-0123456789abcdef";
    const std::wstring otherForm = L"korvel-qr-4294967293-0123";
    for (const std::wstring& name : {ended, running, otherForm}) {
        fs::create_directory(parent / name);
        std::ofstream(parent / name / L"picture.bmp") << "bmp";
    }
    std::ofstream(parent / L"korvel-qr-4294967293-fedcba9876543210") << "a file";

    platform::RemoveFoldersOfEndedProcesses(parent.wstring(), L"korvel-qr");

    EXPECT_FALSE(fs::exists(parent / ended));
    EXPECT_TRUE(fs::exists(parent / running));
    EXPECT_TRUE(fs::exists(parent / otherForm));
    EXPECT_TRUE(fs::exists(parent / L"korvel-qr-4294967293-fedcba9876543210"));
}

}  // namespace
}  // namespace korvel
