#pragma once
// The window's UTF-16 and the program's GBK text: every conversion of the Win32 window
// goes through code page 936 here.
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/WindowOperations.h"
#include "core/Text.h"

namespace korvel::win32 {

// The same UTF-16 text seen as the other type: wchar_t is a UTF-16 unit on Windows.
std::wstring Wide(std::u16string_view utf16);
std::u16string_view Utf16(std::wstring_view wide);

// The text with every line break (CR LF, lone CR or LF) as CR LF.
std::wstring WideWithCrLf(std::u16string_view utf16);

// GBK to UTF-16 through code page 936, every byte sequence kept (CR LF stays CR LF).
std::wstring WideOf(const Text& gbk);

// UTF-8 to UTF-16, for the texts the program carries as UTF-8.
std::wstring WideOfUtf8(std::string_view utf8);

// GBK to UTF-16 through code page 936, every line break (CR LF, lone CR or LF) as CR LF,
// the one line break an edit box or a label shows.
std::wstring WideWithCrLf(const Text& gbk);

// UTF-16 to GBK through code page 936, line breaks as CR LF; a character GBK cannot hold
// becomes "?".
Text GbkOf(std::wstring_view wide);

// A path the user chose, as the workflows take it: GBK when every character converts to
// code page 936 and back unchanged, else nameUnusable (the nearest GBK path, "?" in such a
// character's place, may name another file or folder). The empty path gives no choice.
PathChoice PathChoiceOf(const std::wstring& path);

// A GBK path as the system's files take it, converted strictly; nullopt when no wide
// path names it.
std::optional<std::wstring> WidePathOf(const Text& gbkPath);

// The lines holding a character code page 936 cannot hold (see WindowOperations.h).
std::vector<ShownLine> UnusableLinesOf(std::wstring_view wide);

// The window's text or caption, whole.
std::wstring WindowText(HWND window);

}  // namespace korvel::win32
