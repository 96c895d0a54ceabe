#pragma once
// The symbol of one version before its data goes in.
#include "encoder/symbol/ModuleGrid.h"

namespace korvel::encoder::symbol {

// modules: the function patterns drawn (finders with their separators, timing patterns,
// alignment patterns, the module that is always dark, and from version 7 the version
// information), the format information's modules left light since they depend on the mask.
// dataArea: 1 for each module left for data and error-correction bits.
struct SymbolFrame {
    explicit SymbolFrame(int side) : modules(side), dataArea(side) {}

    ModuleGrid modules;
    ModuleGrid dataArea;
};

// version 1..40; outside is the caller's mistake.
SymbolFrame DrawSymbolFrame(int version);

}  // namespace korvel::encoder::symbol
