/*
 * Converts between the window's UTF-16 and the program's GBK Text. The wchar_t/char16_t pair only
 * reinterprets the same units, which the static_assert makes sound. GBK to wide goes through
 * platform::ToWide with code page 936, and wide to GBK goes through GbkWithCrLf, which also
 * rewrites line breaks. Path and unusable-character checks view the wide text as UTF-16 and pass
 * it to the shared korvel functions.
 */
#include "app/win32/Win32Text.h"

#include "app/Utf16Lines.h"
#include "platform/windows/WidePath.h"
#include "platform/windows/WideText.h"

namespace korvel::win32 {

// Both reinterpret_casts below depend on the two types having the same size.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::u16string_view Utf16(std::wstring_view wide) {
    // The view borrows wide's buffer and must not outlive it. At Utf16(WideOf(gbk)) the temporary
    // lives to the end of the full expression, so the view stays valid there.
    return std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size());
}

std::wstring Wide(std::u16string_view utf16) {
    return std::wstring(reinterpret_cast<const wchar_t*>(utf16.data()), utf16.size());
}

std::wstring WideWithCrLf(std::u16string_view utf16) { return Wide(Utf16WithCrLf(utf16)); }

std::wstring WideOf(const Text& gbk) { return platform::ToWide(platform::kCodePageGbk, gbk.view()); }

std::wstring WideOfUtf8(std::string_view utf8) { return platform::ToWide(platform::kCodePageUtf8, utf8); }

std::wstring WideWithCrLf(const Text& gbk) { return WideWithCrLf(Utf16(WideOf(gbk))); }

Text GbkOf(std::wstring_view wide) { return GbkWithCrLf(Utf16(wide)); }

std::optional<std::wstring> WidePathOf(const Text& gbkPath) { return platform::WidePathOf(gbkPath); }

PathChoice PathChoiceOf(const std::wstring& path) { return korvel::PathChoiceOf(Utf16(path)); }

std::vector<ShownLine> UnusableLinesOf(std::wstring_view wide) { return LinesWithUnusableCharacters(Utf16(wide)); }

std::wstring WindowText(HWND window) {
    const int length = ::GetWindowTextLengthW(window);
    // Zero or a failure gives the empty string without a second call.
    if (length <= 0) return std::wstring();
    // One extra unit leaves room for the terminator GetWindowTextW writes.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = ::GetWindowTextW(window, text.data(), length + 1);
    // The length can be larger than the text actually copied, so the string is cut to the copied
    // count. This drops the terminator and any slack, and a failed copy gives the empty string.
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

}  // namespace korvel::win32
