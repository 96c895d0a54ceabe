#pragma once
// Reed-Solomon error correction of one block of data codewords.
#include <cstdint>
#include <span>

namespace korvel::encoder::symbol {

// The largest number of error-correction codewords in one block of any symbol.
inline constexpr int kMaxErrorCorrectionCodewords = 30;

// Writes the block's error-correction codewords into out: the remainder of data(x) x^e
// divided by the generator polynomial (x - 2^0)(x - 2^1)...(x - 2^(e-1)), highest power first,
// where e = out.size(), 1..30. data may be any length, empty included.
void ErrorCorrectionCodewords(std::span<const uint8_t> data, std::span<uint8_t> out);

}  // namespace korvel::encoder::symbol
