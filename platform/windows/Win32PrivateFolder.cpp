#include "platform/windows/Win32PrivateFolder.h"

#include <windows.h>

#include <random>
#include <string>

#include "platform/windows/ConsoleEndRemoval.h"
#include "platform/windows/FolderRemoval.h"
#include "platform/windows/WidePath.h"
#include "platform/windows/WideText.h"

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

std::wstring TemporaryFolder() {
    wchar_t folder[MAX_PATH + 1] = {};
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH) return std::wstring();
    std::wstring path(folder, length);
    if (!path.empty() && path.back() == L'\\') path.pop_back();
    return path;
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

}  // namespace

std::unique_ptr<PrivateFolder> MakeWin32PrivateFolder(std::string_view nameStart) {
    const std::wstring parent = TemporaryFolder();
    if (parent.empty()) return nullptr;
    const std::wstring start = ToWide(kCodePageGbk, nameStart) + L"-" + std::to_wstring(::GetCurrentProcessId()) + L"-";
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::wstring path = parent + L"\\" + start + UnpredictablePart();
        const std::optional<Text> gbk = GbkPathOf(path);
        if (!gbk) return nullptr;  // the temporary folder's name is beyond GBK
        if (::CreateDirectoryW(path.c_str(), nullptr)) return std::make_unique<Win32PrivateFolder>(std::move(path), *gbk);
        if (::GetLastError() != ERROR_ALREADY_EXISTS) return nullptr;
    }
    return nullptr;
}

}  // namespace korvel::platform
