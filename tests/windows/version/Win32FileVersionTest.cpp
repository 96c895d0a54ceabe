// The version resource of the program and of its encoder, read back as Explorer reads it
// for a file's properties: product name, description in Chinese and the project's version.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/CodePage.h"
#include "core/os/FileSystem.h"

namespace korvel {
namespace {

namespace fs = std::filesystem;

// Holds a file's whole version data block, read once. It stays empty when the file has no version
// resource or the read fails, and every query then gives nullopt.
class VersionResource {
public:
    explicit VersionResource(const fs::path& file) {
        DWORD ignored = 0;
        const DWORD size = ::GetFileVersionInfoSizeW(file.c_str(), &ignored);
        if (size == 0) return;
        data_.resize(size);
        if (!::GetFileVersionInfoW(file.c_str(), 0, size, data_.data())) data_.clear();
    }

    bool Present() const { return !data_.empty(); }

    // A value of the Simplified Chinese, Unicode string table; nullopt when it lacks one.
    std::optional<std::wstring> Value(const wchar_t* name) const {
        void* text = nullptr;
        UINT length = 0;
        const std::wstring path = std::wstring(L"\\StringFileInfo\\080404b0\\") + name;
        // VerQueryValueW points text into data_, so the string is copied out while data_ is alive.
        if (!Present() || !::VerQueryValueW(data_.data(), path.c_str(), &text, &length) || !text) return std::nullopt;
        return std::wstring(static_cast<const wchar_t*>(text));
    }

    std::optional<VS_FIXEDFILEINFO> Fixed() const {
        void* info = nullptr;
        UINT length = 0;
        // The root path "\\" gives the fixed file info. The length is checked before the block is
        // copied.
        if (!Present() || !::VerQueryValueW(data_.data(), L"\\", &info, &length) || length < sizeof(VS_FIXEDFILEINFO)) {
            return std::nullopt;
        }
        return *static_cast<const VS_FIXEDFILEINFO*>(info);
    }

private:
    std::vector<unsigned char> data_;
};

TEST(Win32FileVersion, ProgramAndEncoderShowTheirNamesAndVersionInTheirProperties) {
    // Both files are looked up beside the running test program.
    const fs::path folder = fs::path(GbkToUtf16(TheFileSystem().ProgramFile())).parent_path();
    const struct {
        const wchar_t* file;
        const wchar_t* description;
        DWORD type;
    } cases[] = {
        {L"korvel-qr.exe", L"【Korvel】二维码生成器：名单导入二维码与个人二维码", VFT_APP},
        {L"QRCodeWin32.dll", L"【Korvel】二维码生成器的二维码编码库", VFT_DLL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fs::path(c.file).string());
        const VersionResource version(folder / c.file);
        ASSERT_TRUE(version.Present());
        EXPECT_EQ(version.Value(L"ProductName"), L"【Korvel】二维码生成器");
        EXPECT_EQ(version.Value(L"FileDescription"), c.description);
        EXPECT_EQ(version.Value(L"OriginalFilename"), c.file);
        // KORVEL_VERSION_TEXT must expand to a wide string to compare with the optional wstring.
        EXPECT_EQ(version.Value(L"FileVersion"), KORVEL_VERSION_TEXT);
        EXPECT_EQ(version.Value(L"ProductVersion"), KORVEL_VERSION_TEXT);
        const std::optional<VS_FIXEDFILEINFO> fixed = version.Fixed();
        ASSERT_TRUE(fixed.has_value());
        EXPECT_EQ(fixed->dwSignature, VS_FFI_SIGNATURE);
        // MAKELONG puts the major version in the high word and the minor in the low word, so
        // version 2.3 gives 0x00020003. The build and revision numbers in dwFileVersionLS are not
        // checked.
        EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(KORVEL_VERSION_MINOR, KORVEL_VERSION_MAJOR));
        EXPECT_EQ(fixed->dwFileType, c.type);
    }
}

}  // namespace
}  // namespace korvel
