/*
 * Compares the symbol our encoder builds with the one encoder::QrSymbol::Encode builds for the
 * same bytes, minimum version and correction level, and labels the result with an Agreement and a
 * line of details. If only one side builds a symbol, the content differs. If both build, the grids
 * are compared cell by cell. When they differ, the other symbol's mask is read from its format
 * information and ours is rebuilt with that mask. If the rebuild matches, the only difference is
 * the choice of mask, and the penalty scores decide which side departs from the standard.
 */
#include "LibqrencodeComparison.h"

#ifdef KORVEL_COMPARE_WITH_LIBQRENCODE
#include <cstdio>
#include <optional>

#include "SymbolPictures.h"
#include "encoder/QrSymbol.h"
#include "encoder/symbol/FormatInformation.h"
#include "encoder/symbol/MaskPenalty.h"

namespace korvel::testing_support {
namespace {

using encoder::CorrectionLevel;
using encoder::symbol::BuiltSymbol;
using encoder::symbol::ModuleGrid;
using encoder::symbol::Penalty;

// The sides are checked first, so the loops never read b outside its grid.
bool SameModules(const ModuleGrid& a, const ModuleGrid& b) {
    if (a.Side() != b.Side()) return false;
    for (int y = 0; y < a.Side(); ++y) {
        for (int x = 0; x < a.Side(); ++x) {
            if (a.Get(x, y) != b.Get(x, y)) return false;
        }
    }
    return true;
}

// The mask whose format information, at this level, the symbol carries; nullopt if none.
std::optional<int> MaskOf(const ModuleGrid& symbol, CorrectionLevel level) {
    // The format word read from the symbol is compared with the word each of the 8 masks would
    // give at this level, and the first match is returned. A symbol made at another level, or with
    // damaged format bits, matches none and gives nullopt.
    const uint16_t format = encoder::symbol::ReadFormatInformation(symbol);
    for (int mask = 0; mask < 8; ++mask) {
        if (encoder::symbol::FormatBits(level, mask) == format) return mask;
    }
    return std::nullopt;
}

// Each module counts as 0 or 1 when summed. For example, 221 dark modules in a 21 by 21 symbol
// give 100 × 221 / 441, about 50.11%.
double DarkPercent(const ModuleGrid& symbol) {
    int dark = 0;
    for (int y = 0; y < symbol.Side(); ++y) {
        for (int x = 0; x < symbol.Side(); ++x) dark += symbol.Get(x, y);
    }
    return 100.0 * dark / (symbol.Side() * symbol.Side());
}

std::string Describe(const char* who, int mask, const ModuleGrid& symbol) {
    const Penalty p = encoder::symbol::ScorePenalty(symbol);
    // snprintf cuts the line to fit the 200-byte buffer instead of writing past it.
    char text[200];
    std::snprintf(text, sizeof text, "%s: mask %d, %d points (runs %d, blocks %d, finder-like %d, balance %d; %.2f%% dark)",
                  who, mask, p.Total(), p.runs, p.blocks, p.finderLike, p.balance, DarkPercent(symbol));
    return text;
}

// Two symbols with the same content and different masks: the standard wants the mask whose
// symbol scores fewest points.
Comparison JudgeMasks(const BuiltSymbol& ours, int theirMask, const ModuleGrid& theirs) {
    const int ourPoints = encoder::symbol::ScorePenalty(ours.modules).Total();
    const int theirPoints = encoder::symbol::ScorePenalty(theirs).Total();
    Comparison result;
    // Fewer penalty points is what the standard picks. So if ours scores lower, libqrencode is the
    // side that departs; equal scores are a tie.
    result.agreement = ourPoints < theirPoints   ? Agreement::kLibqrencodeDeparts
                       : ourPoints > theirPoints ? Agreement::kOursDeparts
                                                 : Agreement::kTie;
    result.details = Describe("ours", ours.mask, ours.modules) + "; " + Describe("libqrencode", theirMask, theirs);
    return result;
}

}  // namespace

Comparison CompareWithLibqrencode(std::string_view bytes, int minimumVersion, CorrectionLevel level) {
    const std::optional<BuiltSymbol> ours = encoder::symbol::BuildSymbol(bytes, minimumVersion, level);
    const std::optional<encoder::QrSymbol> theirSymbol = encoder::QrSymbol::Encode(bytes, minimumVersion, level);
    // Both failing on the same input counts as agreement, with no details; only one failing counts
    // as content differing.
    if (!ours || !theirSymbol) {
        const bool neither = !ours && !theirSymbol;
        return {neither ? Agreement::kIdentical : Agreement::kContentDiffers, neither ? "" : "only one builds a symbol"};
    }
    const ModuleGrid theirs = ToModuleGrid(*theirSymbol);
    if (SameModules(ours->modules, theirs)) return {};
    const std::optional<int> theirMask = MaskOf(theirs, level);
    // Ours is rebuilt with the other side's mask only when that mask could be read; otherwise
    // there is nothing to rebuild, and the next check reports the content as differing.
    const std::optional<BuiltSymbol> oursWithTheirMask =
        theirMask ? encoder::symbol::BuildSymbolWithMask(bytes, minimumVersion, level, *theirMask) : std::nullopt;
    // If ours still differs even with the same mask, the data or layout differs, not just the mask
    // choice. This also covers symbols of different sides.
    if (!oursWithTheirMask || !SameModules(oursWithTheirMask->modules, theirs)) {
        return {Agreement::kContentDiffers, "sides " + std::to_string(ours->modules.Side()) + " and " +
                                                std::to_string(theirs.Side()) + ", or more than the mask differs"};
    }
    return JudgeMasks(*ours, *theirMask, theirs);
}

// Turns an Agreement into the phrase used in reports; a value outside the five listed ones gives
// "?".
const char* AgreementName(Agreement agreement) {
    switch (agreement) {
        case Agreement::kIdentical: return "identical";
        case Agreement::kLibqrencodeDeparts: return "libqrencode departs from the standard";
        case Agreement::kTie: return "masks tie by the standard's rules";
        case Agreement::kOursDeparts: return "ours departs from the standard";
        case Agreement::kContentDiffers: return "content differs";
    }
    return "?";
}

}  // namespace korvel::testing_support
#endif
