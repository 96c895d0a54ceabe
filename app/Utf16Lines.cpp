#include "app/Utf16Lines.h"

#include <optional>
#include <utility>

#include "core/AsciiRange.h"
#include "core/CodePage.h"

namespace korvel {
namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Calls out(piece) for each run of characters between line breaks and out(u"\r\n") for
// each line break, CR LF counting as one. Stops early when out returns false.
template <typename Output>
bool ForEachPieceWithCrLf(std::u16string_view text, Output out) {
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsLineBreak(text[i])) continue;
        if (!out(text.substr(runStart, i - runStart)) || !out(std::u16string_view(u"\r\n"))) return false;
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        runStart = i + 1;
    }
    return out(text.substr(runStart));
}

// The bytes with CR LF line breaks, or nothing when a character lies outside ASCII.
std::optional<std::string> AsciiWithCrLf(std::u16string_view utf16) {
    std::string bytes;
    bytes.reserve(utf16.size() + utf16.size() / 8);
    const bool ascii = ForEachPieceWithCrLf(utf16, [&bytes](std::u16string_view piece) {
        const std::size_t at = bytes.size();
        bytes.resize(at + piece.size());
        char* out = bytes.data() + at;
        char16_t seen = 0;
        for (std::size_t k = 0; k < piece.size(); ++k) {
            seen |= piece[k];
            out[k] = static_cast<char>(piece[k]);
        }
        return seen < 0x80;
    });
    if (!ascii) return std::nullopt;
    return bytes;
}

// True when code page 936 gives the character (or the text) back as it was.
bool SurvivesCodePage936(std::u16string_view utf16) {
    if (IsAscii(utf16)) return true;
    return GbkToUtf16(Utf16ToGbk(utf16)) == utf16;
}

// The line in GBK, each character code page 936 does not keep shown as "□".
Text ShownWithMarks(std::u16string_view line) {
    std::u16string shown;
    for (std::size_t i = 0; i < line.size();) {
        const bool pair = IsHighSurrogate(line[i]) && i + 1 < line.size() && IsLowSurrogate(line[i + 1]);
        const std::u16string_view character = line.substr(i, pair ? 2 : 1);
        shown += SurvivesCodePage936(character) ? character : std::u16string_view(u"\u25A1");
        i += character.size();
    }
    return Utf16ToGbk(shown);
}

// The text without NUL characters: a Text ends at its first zero byte, so a NUL pasted
// into a column would cut off every row after it.
std::optional<std::u16string> WithoutNul(std::u16string_view utf16) {
    if (utf16.find(u'\0') == std::u16string_view::npos) return std::nullopt;
    std::u16string kept(utf16);
    std::erase(kept, u'\0');
    return kept;
}

}  // namespace

bool IsLineBreak(char16_t c) { return c == u'\r' || c == u'\n' || c == 0x2028 || c == 0x2029; }

std::u16string Utf16WithCrLf(std::u16string_view utf16) {
    std::u16string text;
    text.reserve(utf16.size() + utf16.size() / 8);
    ForEachPieceWithCrLf(utf16, [&text](std::u16string_view piece) {
        text += piece;
        return true;
    });
    return text;
}

Text GbkWithCrLf(std::u16string_view utf16) {
    if (const std::optional<std::u16string> kept = WithoutNul(utf16)) return GbkWithCrLf(*kept);
    // The row counter reads a whole column on every keystroke: a column of plain ASCII,
    // the common case for serials and IDs, goes straight to bytes without code page 936.
    if (std::optional<std::string> ascii = AsciiWithCrLf(utf16)) return Text(std::move(*ascii));
    return Utf16ToGbk(Utf16WithCrLf(utf16));
}

std::vector<ShownLine> LinesWithUnusableCharacters(std::u16string_view utf16) {
    if (const std::optional<std::u16string> kept = WithoutNul(utf16)) return LinesWithUnusableCharacters(*kept);
    std::vector<ShownLine> lines;
    int32_t number = 0;
    bool lineBreakNext = false;
    ForEachPieceWithCrLf(utf16, [&](std::u16string_view piece) {
        // The pieces alternate: a line, then its line break.
        if (std::exchange(lineBreakNext, !lineBreakNext)) return true;
        ++number;
        if (!SurvivesCodePage936(piece)) lines.push_back({number, ShownWithMarks(piece)});
        return true;
    });
    return lines;
}

PathChoice PathChoiceOf(std::u16string_view path) {
    if (path.empty()) return {};
    // A lossy conversion would put "?" in place of a character, and "?" may name another
    // file or folder: such a path names none.
    if (!SurvivesCodePage936(path)) return {.path = Text(), .nameUnusable = true};
    return {.path = Utf16ToGbk(path), .nameUnusable = false};
}

}  // namespace korvel
