#pragma once
// How much of a QR Code symbol may be lost and still be read.

namespace korvel::encoder {

// The four error-correction levels, lowest first: about 7, 15, 25 and 30 per cent of the
// codewords can be restored.
enum class CorrectionLevel { kLow, kMedium, kQuartile, kHigh };

}  // namespace korvel::encoder
