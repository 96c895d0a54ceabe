#pragma once
// The window's UTF-16 text and the program's GBK text, whatever the toolkit: line breaks
// made CR LF and the characters code page 936 cannot hold found. Both windows convert
// through these at their boundary.
#include <string>
#include <string_view>
#include <vector>

#include "app/WindowOperations.h"
#include "core/Text.h"

namespace korvel {

// True for a character that breaks a line: CR, LF, the Unicode line and paragraph
// separators.
bool IsLineBreak(char16_t c);

// The text with every line break (CR LF, lone CR, lone LF, the Unicode line and paragraph
// separators) written as CR LF, the form a classic edit box shows as line breaks.
std::u16string Utf16WithCrLf(std::u16string_view utf16);

// UTF-16 to GBK through code page 936, line breaks as in Utf16WithCrLf. A character GBK
// cannot hold becomes "?"; a NUL character is dropped.
Text GbkWithCrLf(std::u16string_view utf16);

// The lines of the text, numbered as GbkWithCrLf's result splits at CR LF, that hold a
// character code page 936 cannot hold or would give back as another; each shown in GBK
// with such characters as "□".
std::vector<ShownLine> LinesWithUnusableCharacters(std::u16string_view utf16);

// A path the user chose, as the workflows take it: GBK when every character converts to
// code page 936 and back unchanged, else nameUnusable (the nearest GBK path, "?" in such a
// character's place, may name another file or folder). The empty path gives no choice.
PathChoice PathChoiceOf(std::u16string_view path);

}  // namespace korvel
