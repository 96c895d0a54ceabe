#pragma once
// The one place where the window's UTF-16 meets the program's GBK text. Both directions
// go through code page 936; text that is plain ASCII is copied as it stands, since code
// page 936 keeps the ASCII range unchanged.
#include <string_view>
#include <vector>

#include <QString>
#include <QStringView>

#include "app/WindowOperations.h"

#include "core/Text.h"

namespace korvel {

// The toolkit's UTF-16 as the workflows' UTF-16, the same units without a copy.
std::u16string_view Utf16View(QStringView utf16);

// GBK to UTF-16, every byte sequence kept (CR LF stays CR LF).
QString ToQString(const Text& gbk);
// UTF-16 as it stands.
QString ToQString(std::u16string_view utf16);

// GBK to UTF-16 with every line break (CR LF, lone CR or LF) as one newline, the form a
// label draws as a line break.
QString ToQStringWithNewlines(const Text& gbk);

// UTF-16 to GBK with every line break (CR LF, lone CR, lone LF, the Unicode line and
// paragraph separators) written as CR LF. A character GBK cannot hold becomes "?"; a NUL
// character is dropped.
Text ToGbkWithCrLf(QStringView utf16);

// The lines of the text, numbered as ToGbkWithCrLf's result splits at CR LF, that hold a
// character code page 936 cannot hold or would give back as another; each shown in GBK
// with such characters as "□".
std::vector<ShownLine> LinesWithUnusableCharacters(QStringView utf16);

}  // namespace korvel
