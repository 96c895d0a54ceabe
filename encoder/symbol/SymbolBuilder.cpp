/*
 * Builds one QR symbol in two stages. PlaceData picks the version, encodes and interleaves the
 * codewords, and places them on that version's frame. The frame is then masked and given its
 * format information on a separate grid, so every mask attempt reads the same unmasked frame.
 * BuildSymbol scores the masks on one scratch grid and draws the winner again into a fresh grid;
 * BuildSymbolWithMask skips the scoring.
 */
#include "encoder/symbol/SymbolBuilder.h"

#include <climits>
#include <vector>

#include "encoder/symbol/CodewordBlocks.h"
#include "encoder/symbol/DataCodewords.h"
#include "encoder/symbol/DataPlacement.h"
#include "encoder/symbol/FormatInformation.h"
#include "encoder/symbol/Masking.h"
#include "encoder/symbol/MaskPenalty.h"

namespace korvel::encoder::symbol {
namespace {

// The version is kept beside the frame because Finish needs it for the BuiltSymbol, and the frame
// itself carries only its side.
struct Unmasked {
    int version;
    SymbolFrame frame;
};

// Version, codewords and their placement: everything but the mask.
std::optional<Unmasked> PlaceData(std::string_view bytes, int minimumVersion, CorrectionLevel level) {
    // Empty bytes and a negative minimum are rejected here; any other unusable version or length
    // comes back as ChooseVersion's nullopt.
    if (bytes.empty() || minimumVersion < 0) return std::nullopt;
    const std::optional<int> version = ChooseVersion(bytes.size(), minimumVersion, level);
    if (!version) return std::nullopt;
    const std::vector<uint8_t> data = EncodeDataCodewords(bytes, *version, level);
    const std::vector<uint8_t> codewords = InterleavedCodewords(data, *version, level);
    Unmasked unmasked{*version, DrawSymbolFrame(*version)};
    PlaceCodewords(codewords, unmasked.frame);
    return unmasked;
}

// The finished symbol under one mask, format information included.
void MaskedSymbol(const SymbolFrame& frame, CorrectionLevel level, int mask, ModuleGrid& out) {
    // Format information is drawn after the mask because its bits depend on the mask number, and
    // the frame leaves those modules light.
    ApplyMask(frame, mask, out);
    DrawFormatInformation(out, FormatBits(level, mask));
}

// Scores every mask on one scratch grid and keeps the first with the fewest points.
int ChooseMask(const SymbolFrame& frame, CorrectionLevel level) {
    ModuleGrid scratch(frame.modules.Side());
    int best = 0;
    int bestPoints = INT_MAX;
    for (int mask = 0; mask < kMaskCount; ++mask) {
        // The same scratch grid is overwritten for each mask, so only one grid is allocated for
        // all the scoring.
        MaskedSymbol(frame, level, mask, scratch);
        const int points = ScorePenalty(scratch).Total();
        // The strict comparison keeps the earlier mask on a tie: if masks 2 and 5 both score 400,
        // 2 stays.
        if (points < bestPoints) {
            best = mask;
            bestPoints = points;
        }
    }
    return best;
}

BuiltSymbol Finish(const Unmasked& unmasked, CorrectionLevel level, int mask) {
    // The winner is drawn again rather than taken from scratch, since scratch ends holding the
    // last mask tried.
    BuiltSymbol symbol{unmasked.version, mask, ModuleGrid(unmasked.frame.modules.Side())};
    MaskedSymbol(unmasked.frame, level, mask, symbol.modules);
    return symbol;
}

}  // namespace

std::optional<BuiltSymbol> BuildSymbol(std::string_view bytes, int minimumVersion, CorrectionLevel level) {
    const std::optional<Unmasked> unmasked = PlaceData(bytes, minimumVersion, level);
    if (!unmasked) return std::nullopt;
    return Finish(*unmasked, level, ChooseMask(unmasked->frame, level));
}

std::optional<BuiltSymbol> BuildSymbolWithMask(std::string_view bytes, int minimumVersion, CorrectionLevel level, int mask) {
    // The mask is checked before any encoding work is done.
    if (mask < 0 || mask >= kMaskCount) return std::nullopt;
    const std::optional<Unmasked> unmasked = PlaceData(bytes, minimumVersion, level);
    if (!unmasked) return std::nullopt;
    return Finish(*unmasked, level, mask);
}

}  // namespace korvel::encoder::symbol
