#pragma once
// The data codewords of a byte string in 8-bit byte mode, and the version that holds them.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "encoder/CorrectionLevel.h"

namespace korvel::encoder::symbol {

// The smallest version from max(1, minimumVersion) to 40 whose data codewords at the level
// hold byteCount bytes in byte mode (mode indicator, character count, the bytes). Nullopt
// when none does, or when minimumVersion is above 40.
std::optional<int> ChooseVersion(std::size_t byteCount, int minimumVersion, CorrectionLevel level);

// The mode indicator, the character count, the bytes, the terminator and the padding, as
// exactly DataCodewords(version, level) codewords. version 1..40 must hold the bytes (as
// ChooseVersion makes sure); otherwise the result is the caller's mistake.
std::vector<uint8_t> EncodeDataCodewords(std::string_view bytes, int version, CorrectionLevel level);

}  // namespace korvel::encoder::symbol
