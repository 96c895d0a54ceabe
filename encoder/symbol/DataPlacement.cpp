/*
 * Writes the codewords' bits into the frame's data modules in a zigzag of two-module columns.
 * BitSource hands out bits most significant first; PlaceCodewords picks each column pair and its
 * direction, and PlaceInColumnPair fills only modules that dataArea marks as data.
 */
#include "encoder/symbol/DataPlacement.h"

namespace korvel::encoder::symbol {
namespace {

constexpr int kTimingColumn = 6;

// Hands out the codewords' bits in order, then zero bits.
class BitSource {
public:
    explicit BitSource(std::span<const uint8_t> codewords) : codewords_(codewords) {}
    bool Next() {
        const std::size_t byte = next_ / 8;
        const int shift = 7 - static_cast<int>(next_ % 8);
        ++next_;
        // Past the last codeword this returns false, so the remainder modules get zero bits.
        return byte < codewords_.size() && ((codewords_[byte] >> shift) & 1);
    }

private:
    std::span<const uint8_t> codewords_;
    std::size_t next_ = 0;
};

// The data modules of one two-module-wide column, in the given direction.
void PlaceInColumnPair(int right, bool upwards, BitSource& bits, SymbolFrame& frame) {
    const int side = frame.modules.Side();
    for (int step = 0; step < side; ++step) {
        const int y = upwards ? side - 1 - step : step;
        for (const int x : {right, right - 1}) {
            // Function modules take no bit, so the next data module gets it instead.
            if (!frame.dataArea.Get(x, y)) continue;
            // A zero bit leaves the module as it was.
            if (bits.Next()) frame.modules.Set(x, y, true);
        }
    }
}

}  // namespace

void PlaceCodewords(std::span<const uint8_t> codewords, SymbolFrame& frame) {
    BitSource bits(codewords);
    bool upwards = true;
    for (int right = frame.modules.Side() - 1; right >= 1; right -= 2) {
        // Column 6 holds the timing pattern, so the pairs shift by one from here. For side 21 the
        // pairs are 20-19 through 8-7, then 5-4, 3-2 and 1-0.
        if (right == kTimingColumn) right = kTimingColumn - 1;
        PlaceInColumnPair(right, upwards, bits, frame);
        upwards = !upwards;
    }
}

}  // namespace korvel::encoder::symbol
