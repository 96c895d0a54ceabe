// QrSymbol over our own builder (symbol/), for builds without libqrencode.
#include "encoder/QrSymbol.h"

#include "encoder/symbol/SymbolBuilder.h"

namespace korvel::encoder {

// Copies the builder's modules into one byte per module, row by row, the layout that IsDark and
// Row read; when the builder gives nothing, Encode gives nullopt too.
std::optional<QrSymbol> QrSymbol::Encode(std::string_view bytes, int minimumVersion, CorrectionLevel level) {
    const std::optional<symbol::BuiltSymbol> built = symbol::BuildSymbol(bytes, minimumVersion, level);
    if (!built) return std::nullopt;
    const symbol::BitLines& rows = built->modules.rows;
    const int32_t side = rows.Side();
    std::vector<uint8_t> dark(static_cast<std::size_t>(side) * side);
    for (int32_t y = 0; y < side; ++y) {
        // Get takes the row first and the column second; the index y * side + x is the one
        // QrSymbol::IsDark uses.
        for (int32_t x = 0; x < side; ++x) dark[static_cast<std::size_t>(y) * side + x] = rows.Get(y, x) ? 1 : 0;
    }
    return QrSymbol(side, std::move(dark));
}

}  // namespace korvel::encoder
