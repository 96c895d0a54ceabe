#pragma once
// Our builder's symbols in the encoder's own forms: a QrSymbol, its 400 x 400 picture's BMP
// bytes, and back to a grid of modules.
#include <cstdint>
#include <string>
#include <vector>

#include "encoder/QrSymbol.h"
#include "encoder/symbol/SymbolBuilder.h"

namespace korvel::testing_support {

encoder::QrSymbol ToQrSymbol(const encoder::symbol::ModuleGrid& modules);
encoder::symbol::ModuleGrid ToModuleGrid(const encoder::QrSymbol& symbol);

// The BMP file QRSaveAsBMP writes for the symbol: a side x side picture, black on white.
// Empty when the symbol does not fit.
std::vector<uint8_t> EncoderBmp(const encoder::QrSymbol& symbol, int32_t side);

// Writes bytes to a file; false when it cannot.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace korvel::testing_support
