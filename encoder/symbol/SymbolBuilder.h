#pragma once
// Our own QR Code symbol builder, after the standard (ISO/IEC 18004): 8-bit byte mode
// without a character-set designator, versions 1 to 40, levels L, M, Q and H.
#include <optional>
#include <string_view>

#include "encoder/CorrectionLevel.h"
#include "encoder/symbol/ModuleGrid.h"

namespace korvel::encoder::symbol {

struct BuiltSymbol {
    int version;          // 1..40
    int mask;             // 0..7
    ModuleGrid modules;   // side 17 + 4 x version, dark modules 1
};

// The symbol of exactly these bytes. minimumVersion 0 takes the smallest version that holds
// them at the level, 1..40 at least that version. The mask is the one whose symbol scores
// the fewest penalty points, the lowest-numbered one of those that tie. Nullopt for empty
// bytes, bytes too long for version 40 at the level, or a minimumVersion outside 0..40.
std::optional<BuiltSymbol> BuildSymbol(std::string_view bytes, int minimumVersion, CorrectionLevel level);

// The same symbol with the given mask 0..7 instead of the chosen one (nullopt as above, or
// for a mask outside 0..7): for comparing with another encoder's choice.
std::optional<BuiltSymbol> BuildSymbolWithMask(std::string_view bytes, int minimumVersion, CorrectionLevel level, int mask);

}  // namespace korvel::encoder::symbol
