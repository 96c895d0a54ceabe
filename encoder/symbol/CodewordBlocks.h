#pragma once
// The codewords a symbol carries, in the order they are placed.
#include <cstdint>
#include <span>
#include <vector>

#include "encoder/CorrectionLevel.h"

namespace korvel::encoder::symbol {

// Splits the data codewords into the version's blocks at the level, adds each block's
// error-correction codewords, and interleaves them: the first data codeword of every block,
// then the second, and so on (the longer blocks' last ones at the end), then the
// error-correction codewords the same way. data holds exactly DataCodewords(version, level)
// codewords, version 1..40; the result holds TotalCodewords(version).
std::vector<uint8_t> InterleavedCodewords(std::span<const uint8_t> data, int version, CorrectionLevel level);

}  // namespace korvel::encoder::symbol
