#include "platform/windows/Win32CodePage.h"

#include "platform/windows/WideText.h"

namespace korvel::platform {
namespace {

// wchar_t is a UTF-16 unit on Windows, so the two string kinds hold the same units.
std::u16string AsUtf16(const std::wstring& wide) { return std::u16string(wide.begin(), wide.end()); }
std::wstring AsWide(std::u16string_view utf16) { return std::wstring(utf16.begin(), utf16.end()); }

}  // namespace

std::u16string Win32CodePage::ToUtf16(std::string_view gbk) const { return AsUtf16(ToWide(kCodePageGbk, gbk)); }

std::string Win32CodePage::FromUtf16(std::u16string_view utf16) const {
    return FromWide(kCodePageGbk, AsWide(utf16));
}

std::string Win32CodePage::ToUtf8(std::string_view gbk) const {
    return FromWide(kCodePageUtf8, ToWide(kCodePageGbk, gbk));
}

std::string Win32CodePage::FromUtf8(std::string_view utf8) const {
    return FromWide(kCodePageGbk, ToWide(kCodePageUtf8, utf8));
}

const Win32CodePage& SharedWin32CodePage() {
    // Never destroyed: the fatal report may convert after static objects are gone.
    static const auto* const instance = new Win32CodePage;
    return *instance;
}

}  // namespace korvel::platform
