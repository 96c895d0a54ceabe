#pragma once
// Where the codewords' bits go in the symbol.
#include <cstdint>
#include <span>

#include "encoder/symbol/SymbolFrame.h"

namespace korvel::encoder::symbol {

// Places the codewords' bits, most significant first, into the frame's data modules: in
// columns two modules wide from the right edge, upwards then downwards in turn, right module
// before left, skipping the vertical timing pattern's column and every function module.
// Data modules left over (the remainder bits) stay light. codewords must not hold more bits
// than the frame has data modules; InterleavedCodewords of the frame's version never does.
void PlaceCodewords(std::span<const uint8_t> codewords, SymbolFrame& frame);

}  // namespace korvel::encoder::symbol
