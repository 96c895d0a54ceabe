#include "encoder/symbol/Masking.h"

#include <array>
#include <cassert>
#include <cstdint>

namespace korvel::encoder::symbol {
namespace {

// Every mask repeats down the rows and across the columns every 12 modules (its conditions
// use i and j modulo 2, 3, 4 and 6), so twelve lines of each direction hold the whole pattern.
constexpr int kPatternPeriod = 12;

using LineWords = std::array<uint64_t, kMaxLineWords>;
using MaskLines = std::array<std::array<LineWords, kPatternPeriod>, kMaskCount>;

// lines[mask][n % 12] is line n of the mask as bits: rows (bit j of row i) when alongRows,
// else columns (bit i of column j).
constexpr MaskLines MakeMaskLines(bool alongRows) {
    MaskLines lines{};
    for (int mask = 0; mask < kMaskCount; ++mask) {
        for (int line = 0; line < kPatternPeriod; ++line) {
            for (int position = 0; position < 64 * kMaxLineWords; ++position) {
                const bool inverts = alongRows ? MaskInverts(mask, line, position) : MaskInverts(mask, position, line);
                if (inverts) lines[mask][line][position / 64] |= uint64_t{1} << (position % 64);
            }
        }
    }
    return lines;
}

constexpr MaskLines kMaskRows = MakeMaskLines(true);
constexpr MaskLines kMaskColumns = MakeMaskLines(false);

// Each line of `out` is the frame's line with the mask's line flipped wherever it holds data.
void MaskLinesOf(const BitLines& modules, const BitLines& dataArea, const MaskLines& mask, int maskIndex, BitLines& out) {
    const int words = modules.Words();
    for (int line = 0; line < modules.Side(); ++line) {
        const uint64_t* pattern = mask[maskIndex][line % kPatternPeriod].data();
        const uint64_t* source = modules.Line(line);
        const uint64_t* data = dataArea.Line(line);
        uint64_t* target = out.Line(line);
        for (int w = 0; w < words; ++w) target[w] = source[w] ^ (pattern[w] & data[w]);
    }
}

}  // namespace

void ApplyMask(const SymbolFrame& frame, int mask, ModuleGrid& out) {
    assert(mask >= 0 && mask < kMaskCount && out.Side() == frame.modules.Side());
    MaskLinesOf(frame.modules.rows, frame.dataArea.rows, kMaskRows, mask, out.rows);
    MaskLinesOf(frame.modules.columns, frame.dataArea.columns, kMaskColumns, mask, out.columns);
}

}  // namespace korvel::encoder::symbol
