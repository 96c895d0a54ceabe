#pragma once
// The eight mask patterns, laid over the data modules so a symbol avoids large blocks and
// finder-like shapes.
#include "encoder/symbol/SymbolFrame.h"

namespace korvel::encoder::symbol {

inline constexpr int kMaskCount = 8;

// Whether mask 0..7 inverts the module in row i, column j (any i, j of 0 or more).
constexpr bool MaskInverts(int mask, int i, int j) {
    switch (mask) {
        case 0: return (i + j) % 2 == 0;
        case 1: return i % 2 == 0;
        case 2: return j % 3 == 0;
        case 3: return (i + j) % 3 == 0;
        case 4: return (i / 2 + j / 3) % 2 == 0;
        case 5: return (i * j) % 2 + (i * j) % 3 == 0;
        case 6: return ((i * j) % 2 + (i * j) % 3) % 2 == 0;
        case 7: return ((i + j) % 2 + (i * j) % 3) % 2 == 0;
    }
    return false;
}

// out becomes the frame's modules with mask 0..7 laid over its data modules; out has the
// frame's side. Format information is not drawn.
void ApplyMask(const SymbolFrame& frame, int mask, ModuleGrid& out);

}  // namespace korvel::encoder::symbol
