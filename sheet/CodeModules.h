#pragma once
// The modules of a row's personal code, from our own symbol builder with the settings the
// personal export gives the encoder (the smallest version that holds the content, level
// L), so that a printed code is module for module the exported one.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/Text.h"

namespace korvel::sheet {

// A horizontal run of dark modules: row y, columns x to x + length - 1.
struct ModuleRun {
    int32_t x;
    int32_t y;
    int32_t length;
};

struct CodeModules {
    int32_t side = 0;             // modules per side, 21..177
    std::vector<ModuleRun> runs;  // row by row, left to right
};

// Nullopt for an empty content or one too long for any symbol; content: the GBK bytes
// encoded exactly.
std::optional<CodeModules> PersonalCodeModules(const Text& content);

}  // namespace korvel::sheet
