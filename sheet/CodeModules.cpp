/*
 * Builds the personal code's symbol with the export's settings and turns each module row into runs
 * of dark modules, scanning left to right, so the page draws one rectangle per run rather than one
 * per module.
 */
#include "sheet/CodeModules.h"

#include "encoder/symbol/SymbolBuilder.h"

namespace korvel::sheet {
namespace {

// What the personal export asks of the encoder (version 0, level 0).
constexpr int kSmallestVersion = 0;
constexpr encoder::CorrectionLevel kLevel = encoder::CorrectionLevel::kLow;

}  // namespace

std::optional<CodeModules> PersonalCodeModules(const Text& content) {
    const std::optional<encoder::symbol::BuiltSymbol> built =
        encoder::symbol::BuildSymbol(content.view(), kSmallestVersion, kLevel);
    if (!built) return std::nullopt;
    const encoder::symbol::BitLines& rows = built->modules.rows;
    CodeModules modules{.side = rows.Side(), .runs = {}};
    for (int32_t y = 0; y < modules.side; ++y) {
        for (int32_t x = 0; x < modules.side;) {
            if (!rows.Get(y, x)) {
                ++x;
                continue;
            }
            // The inner loop stops at the row's end, so a run never crosses into the next row; a
            // row 0 1 1 0 1 gives the runs x 1 length 2 and x 4 length 1.
            const int32_t start = x;
            while (x < modules.side && rows.Get(y, x)) ++x;
            modules.runs.push_back(ModuleRun{.x = start, .y = y, .length = x - start});
        }
    }
    return modules;
}

}  // namespace korvel::sheet
