#pragma once
// The sheet's one font: PDF's standard Chinese CID font, not embedded (the reader brings
// its own Song face for Adobe-GB1), fed the program's GBK bytes through the GBK-EUC-H
// encoding, with a map back to Unicode so that copied or extracted text is what was typed.
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

#include "sheet/PdfDocument.h"

namespace korvel::sheet {

// The character codes a document draws, so that the Unicode map names exactly those.
class UsedCodes {
public:
    // gbk: text drawn in the font.
    void Add(std::string_view gbk);
    // Walks the codes in ascending order: f(code bytes).
    template <typename F>
    void ForEach(F&& f) const {
        for (std::size_t code = 0; code < used_.size(); ++code) {
            if (!used_[code]) continue;
            if (code < 0x100) {
                const char one = static_cast<char>(code);
                f(std::string_view(&one, 1));
            } else {
                const char two[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
                f(std::string_view(two, 2));
            }
        }
    }

private:
    // A single-byte code c at c, a two-byte one (lead << 8 | trail) at its value.
    std::bitset<0x10000> used_;
};

// Adds the font's objects to the document, its dictionary as object font (reserved
// before the pages that name it). The code page 936 converter must be registered.
void AddChineseFont(PdfDocument& document, int32_t font, const UsedCodes& codes);

// The font's name in the pages' resources.
inline constexpr std::string_view kFontResource = "/F1";

}  // namespace korvel::sheet
