#include "encoder/SymbolDrawing.h"

#include <algorithm>

namespace korvel::encoder {

std::optional<TwoColourPicture> DrawSymbol(const QrSymbol& symbol, int32_t width, int32_t height) {
    if (width < 1 || height < 1) return std::nullopt;
    const int32_t modulesAcross = symbol.Side() + 2 * kQuietZoneModules;
    const int32_t moduleSize = std::min(width, height) / modulesAcross;
    if (moduleSize < 1) return std::nullopt;

    const int32_t drawnSide = modulesAcross * moduleSize;
    const int32_t symbolLeft = (width - drawnSide) / 2 + kQuietZoneModules * moduleSize;
    const int32_t symbolTop = (height - drawnSide) / 2 + kQuietZoneModules * moduleSize;

    // Each module row is drawn once into its top pixel row, and the rest of the module's
    // pixel rows repeat it.
    TwoColourPicture picture(width, height);
    for (int32_t row = 0; row < symbol.Side(); ++row) {
        const int32_t top = symbolTop + row * moduleSize;
        picture.SetCells(symbolLeft, top, symbol.Row(row), symbol.Side(), moduleSize);
        picture.RepeatRow(top, moduleSize);
    }
    return picture;
}

}  // namespace korvel::encoder
