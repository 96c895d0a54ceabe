#include "platform/windows/WidePath.h"

#include <windows.h>

#include "platform/windows/WideText.h"

namespace korvel::platform {

std::optional<std::wstring> WidePathOf(const Text& path) { return GbkPathToWide(path.view()); }

std::optional<Text> GbkPathOf(const std::wstring& path) {
    std::string gbk = FromWide(kCodePageGbk, path);
    if (ToWide(kCodePageGbk, gbk) != path) return std::nullopt;
    return Text(std::move(gbk));
}

std::wstring WideProgramFile() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return std::wstring();
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);  // cut short: try again with more room
    }
}

std::wstring ExtendedLengthPath(const std::wstring& path) {
    // Below MAX_PATH less room for a file name of 12 characters, the limit that folder
    // calls keep, every call takes the path as it is.
    constexpr std::size_t kPlainLimit = MAX_PATH - 12;
    if (path.size() < kPlainLimit) return path;
    const bool drivePath = path.size() >= 3 && path[1] == L':' && path[2] == L'\\';
    const bool uncPath = path.rfind(L"\\\\", 0) == 0 && path.rfind(L"\\\\?\\", 0) != 0 && path.rfind(L"\\\\.\\", 0) != 0;
    if (drivePath) return L"\\\\?\\" + path;
    if (uncPath) return L"\\\\?\\UNC\\" + path.substr(2);
    return path;
}

}  // namespace korvel::platform
