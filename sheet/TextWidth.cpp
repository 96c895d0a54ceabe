/*
 * Measures GBK text in thousandths of an em, with two-byte characters full width and others half,
 * and finds how many leading bytes fit a width.
 */
#include "sheet/TextWidth.h"

#include "core/GbkScan.h"

namespace korvel::sheet {

int64_t TextWidth(std::string_view gbk) {
    int64_t width = 0;
    for (std::size_t offset = 0; offset < gbk.size();) {
        width += CharacterWidth(gbk, offset, TrailBytes::kValidOnly) == 2 ? kFullWidth : kHalfWidth;
        offset += CharacterWidth(gbk, offset, TrailBytes::kValidOnly);
    }
    return width;
}

std::size_t FittingStart(std::string_view gbk, int64_t width) {
    int64_t used = 0;
    std::size_t offset = 0;
    while (offset < gbk.size()) {
        const std::size_t bytes = CharacterWidth(gbk, offset, TrailBytes::kValidOnly);
        used += bytes == 2 ? kFullWidth : kHalfWidth;
        // Stops before advancing, so the character that overflows is left out. With width 1500 and
        // two-byte characters, the second brings used to 2000, and 2 is returned.
        if (used > width) break;
        offset += bytes;
    }
    return offset;
}

}  // namespace korvel::sheet
