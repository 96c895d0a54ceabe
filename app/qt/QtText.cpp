/*
 * Converts between the window's UTF-16 and the program's GBK Text. Pure ASCII is copied directly
 * as Latin-1, and other text goes through the code-page functions; the QStringView overloads reuse
 * the string's own units.
 */
#include "app/qt/QtText.h"

#include <string>

#include "app/Utf16Lines.h"
#include "core/AsciiRange.h"
#include "core/CodePage.h"

namespace korvel {

std::u16string_view Utf16View(QStringView utf16) {
    return std::u16string_view(utf16.utf16(), static_cast<std::size_t>(utf16.size()));
}

std::vector<ShownLine> LinesWithUnusableCharacters(QStringView utf16) { return LinesWithUnusableCharacters(Utf16View(utf16)); }

QString ToQString(const Text& gbk) {
    if (IsAscii(gbk.view())) return QString::fromLatin1(gbk.view().data(), gbk.size());
    const std::u16string utf16 = GbkToUtf16(gbk);
    return QString::fromStdU16String(utf16);
}

QString ToQString(std::u16string_view utf16) {
    return QString::fromUtf16(utf16.data(), static_cast<qsizetype>(utf16.size()));
}

QString ToQStringWithNewlines(const Text& gbk) {
    QString text = ToQString(gbk);
    // CR LF pairs have to go first, so that any CR left afterwards is a lone one; in the other
    // order, CR LF would become two newlines.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

Text ToGbkWithCrLf(QStringView utf16) { return GbkWithCrLf(Utf16View(utf16)); }

}  // namespace korvel
