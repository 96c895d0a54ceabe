#pragma once
// A QR Code symbol of a byte string: its modules, dark or light. Encode has two
// implementations, chosen when the library is built: QrSymbol.cpp over libqrencode (the only
// file that sees it) and QrSymbolOwn.cpp over our own builder in symbol/ (the
// KORVEL_OWN_QR_SYMBOL option, and wherever libqrencode is not packaged). Both give the same
// modules for the same bytes, version and level.
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "encoder/CorrectionLevel.h"

namespace korvel::encoder {

class QrSymbol {
public:
    // The symbol of exactly these bytes, in 8-bit byte mode without a character-set
    // designator. minimumVersion 0 takes the smallest version that holds the bytes;
    // 1..40 takes at least that version. Nullopt for empty bytes, bytes too long for
    // version 40 at this level, or a minimumVersion outside 0..40.
    static std::optional<QrSymbol> Encode(std::string_view bytes, int minimumVersion, CorrectionLevel level);

    // Modules per side, 21 (version 1) to 177 (version 40).
    int32_t Side() const { return side_; }
    // x is the column and y the row, both 0..Side()-1 from the top-left corner.
    bool IsDark(int32_t x, int32_t y) const { return dark_[static_cast<std::size_t>(y) * side_ + x] != 0; }
    // Row y's Side() modules, non-zero for a dark one; y in 0..Side()-1.
    const uint8_t* Row(int32_t y) const { return dark_.data() + static_cast<std::size_t>(y) * side_; }

    // The symbol of these modules: side 21..177, dark holding side x side values row by row,
    // non-zero for a dark module. The caller keeps the two in step; Encode's results do.
    QrSymbol(int32_t side, std::vector<uint8_t> dark) : side_(side), dark_(std::move(dark)) {}

private:
    int32_t side_;
    std::vector<uint8_t> dark_;  // row by row, 1 for a dark module
};

}  // namespace korvel::encoder
