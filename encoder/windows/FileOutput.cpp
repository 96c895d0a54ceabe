// WriteWholeFile over the wide Win32 calls: the code page 936 path becomes UTF-16 once.
#include "encoder/FileOutput.h"

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/windows/WideText.h"
#include "platform/windows/Win32Handles.h"

namespace korvel::encoder {

// Opened with a share mode of 0, so no reader sees the picture half written.
bool WriteWholeFile(std::string_view gbkPath, const std::vector<uint8_t>& bytes) {
    const std::optional<std::wstring> path = platform::GbkPathToWide(gbkPath);
    if (!path) return false;
    platform::UniqueHandle file = platform::OwnFileHandle(
        ::CreateFileW(path->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    const bool written = platform::WriteAll(
        file.get(), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    const bool closed = ::CloseHandle(file.release()) != 0;
    if (written && closed) return true;
    ::DeleteFileW(path->c_str());
    return false;
}

}  // namespace korvel::encoder
