#include "platform/windows/Win32PrivateFolder.h"

#include <windows.h>

#include <random>
#include <string>
#include <vector>

#include "platform/windows/ConsoleEndRemoval.h"
#include "platform/windows/FolderRemoval.h"
#include "platform/windows/LeftFolders.h"
#include "platform/windows/WidePath.h"
#include "platform/windows/WideText.h"
#include "platform/windows/Win32Handles.h"

namespace korvel::platform {
namespace {

// Another process (ours or not) may have taken a name; a few fresh tries suffice.
constexpr int kAttempts = 16;

// Removed by its holder at a normal end, and by the console control handler when the
// console ends the process, as long as the object lives.
class Win32PrivateFolder final : public PrivateFolder {
public:
    Win32PrivateFolder(std::wstring widePath, Text path)
        : widePath_(std::move(widePath)), path_(std::move(path)), owner_(::GetCurrentProcessId()) {
        RemoveAtConsoleEnd(widePath_);
    }
    ~Win32PrivateFolder() override { ForgetAtConsoleEnd(widePath_); }
    Win32PrivateFolder(const Win32PrivateFolder&) = delete;
    Win32PrivateFolder& operator=(const Win32PrivateFolder&) = delete;

    const Text& Path() const override { return path_; }

    void RemoveNow() const override {
        if (::GetCurrentProcessId() == owner_) RemoveFolderTree(widePath_);
    }

private:
    std::wstring widePath_;
    Text path_;
    DWORD owner_;
};

// The user's temporary folder (GetTempPathW), without its trailing separator; empty when
// there is none.
std::wstring TemporaryFolder() {
    wchar_t folder[MAX_PATH + 1] = {};
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH) return std::wstring();
    std::wstring path(folder, length);
    if (!path.empty() && path.back() == L'\\') path.pop_back();
    return path;
}

// The 8.3 short form of a path, which holds only characters of the system's own code page
// when the volume keeps short names: a user name GBK cannot hold (a Korean one) leaves
// the temporary folder reachable. Empty when the volume keeps none.
std::wstring ShortFormOf(const std::wstring& path) {
    if (path.empty()) return std::wstring();
    const DWORD length = ::GetShortPathNameW(path.c_str(), nullptr, 0);
    if (length == 0) return std::wstring();
    std::wstring shortPath(length, L'\0');
    const DWORD written = ::GetShortPathNameW(path.c_str(), shortPath.data(), length);
    if (written == 0 || written >= length) return std::wstring();
    shortPath.resize(written);
    return shortPath;
}

// The folder of the program's file.
std::wstring ProgramFolder() {
    const std::wstring path = WideProgramFile();
    const std::size_t separator = path.rfind(L'\\');
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator);
}

// The temporary folder, its short form when GBK cannot name the long one, then a folder
// beside the program. The short form is the same folder: listed beside a long form GBK
// names, it would be walked twice for left folders and tried twice when it has no room.
std::vector<std::wstring> CandidateParents() {
    const std::wstring temporary = TemporaryFolder();
    std::vector<std::wstring> parents{temporary};
    if (!GbkPathOf(temporary)) parents.push_back(ShortFormOf(temporary));
    parents.push_back(ProgramFolder());
    return parents;
}

// Whether a file of room bytes fits into the folder now.
bool HasRoom(const std::wstring& folder, uint64_t room) {
    const UniqueHandle probe = OwnFileHandle(::CreateFileW((folder + L"\\room").c_str(), GENERIC_WRITE | DELETE, 0, nullptr,
                                                           CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    if (!probe) return false;
    LARGE_INTEGER size{};
    size.QuadPart = static_cast<LONGLONG>(room);
    return ::SetFilePointerEx(probe.get(), size, nullptr, FILE_BEGIN) && ::SetEndOfFile(probe.get());
}

// A part no other process can predict: std::random_device draws from the system's
// cryptographic generator here.
std::wstring UnpredictablePart() {
    std::random_device device;
    wchar_t digits[17] = {};
    const unsigned long long value = (static_cast<unsigned long long>(device()) << 32) | device();
    ::swprintf(digits, 17, L"%016llx", value);
    return digits;
}

// A new folder in parent, when GBK can name it and it has room; null otherwise. The new
// folder's whole path is what must have a GBK name, so that alone is checked.
std::unique_ptr<PrivateFolder> MakeIn(const std::wstring& parent, const std::wstring& nameStart, uint64_t room) {
    if (parent.empty()) return nullptr;
    const std::wstring start = nameStart + L"-" + std::to_wstring(::GetCurrentProcessId()) + L"-";
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::wstring path = parent + L"\\" + start + UnpredictablePart();
        const std::optional<Text> gbk = GbkPathOf(path);
        if (!gbk) return nullptr;
        if (::CreateDirectoryW(path.c_str(), nullptr)) {
            if (HasRoom(path, room)) return std::make_unique<Win32PrivateFolder>(std::move(path), *gbk);
            ::RemoveDirectoryW(path.c_str());
            return nullptr;
        }
        if (::GetLastError() != ERROR_ALREADY_EXISTS) return nullptr;
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<PrivateFolder> MakeWin32PrivateFolder(std::string_view nameStart, uint64_t room) {
    const std::wstring wideStart = ToWide(kCodePageGbk, nameStart);
    for (const std::wstring& parent : CandidateParents()) {
        if (std::unique_ptr<PrivateFolder> folder = MakeIn(parent, wideStart, room)) return folder;
    }
    return nullptr;
}

void RemoveWin32LeftPrivateFolders(std::string_view nameStart) {
    const std::wstring wideStart = ToWide(kCodePageGbk, nameStart);
    for (const std::wstring& parent : CandidateParents()) {
        if (!parent.empty()) RemoveFoldersOfEndedProcesses(parent, wideStart);
    }
}

}  // namespace korvel::platform
