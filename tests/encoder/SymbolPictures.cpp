/*
 * Converts between the builder's module grid and the encoder's QrSymbol, and renders a QrSymbol as
 * BMP bytes through the encoder's own drawing and monochrome BMP routines, so tests can compare
 * pictures byte for byte or hand them to decoders.
 */
#include "SymbolPictures.h"

#include <fstream>
#include <optional>

#include "encoder/MonochromeBmp.h"
#include "encoder/SymbolDrawing.h"

namespace korvel::testing_support {

// Flattens the grid row by row, module (x, y) at index y * side + x; the size_t casts keep that
// product out of int32 arithmetic.
encoder::QrSymbol ToQrSymbol(const encoder::symbol::ModuleGrid& modules) {
    const int32_t side = modules.Side();
    std::vector<uint8_t> dark(static_cast<std::size_t>(side) * side);
    for (int32_t y = 0; y < side; ++y) {
        for (int32_t x = 0; x < side; ++x) dark[static_cast<std::size_t>(y) * side + x] = modules.Get(x, y);
    }
    return encoder::QrSymbol(side, std::move(dark));
}

encoder::symbol::ModuleGrid ToModuleGrid(const encoder::QrSymbol& symbol) {
    encoder::symbol::ModuleGrid grid(symbol.Side());
    for (int32_t y = 0; y < symbol.Side(); ++y) {
        for (int32_t x = 0; x < symbol.Side(); ++x) grid.Set(x, y, symbol.IsDark(x, y));
    }
    return grid;
}

// Returns empty when DrawSymbol gives no picture at this side; otherwise dark modules come out
// black and light ones white.
std::vector<uint8_t> EncoderBmp(const encoder::QrSymbol& symbol, int32_t side) {
    const std::optional<encoder::TwoColourPicture> picture = encoder::DrawSymbol(symbol, side, side);
    if (!picture) return {};
    return encoder::MonochromeBmp(*picture, encoder::Rgb{0, 0, 0}, encoder::Rgb{255, 255, 255});
}

// True only if the file opened and the whole write succeeded; an existing file is replaced.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace korvel::testing_support
