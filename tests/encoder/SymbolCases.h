#pragma once
// The symbols our builder is held to: every level at every version's smallest and largest
// byte count, and texts like the ones the program sends.
#include <string>
#include <vector>

#include "encoder/CorrectionLevel.h"

namespace korvel::testing_support {

struct SymbolCase {
    std::string name;      // letters, digits and underscores, as a test name wants
    std::string bytes;     // exactly what is encoded
    int minimumVersion;    // 0 or 1..40, as QRConfigure passes it
    encoder::CorrectionLevel level;
    int expectedVersion;   // what the symbol standard's capacities call for
};

// The most bytes a version holds at a level in byte mode.
int ByteCapacity(int version, encoder::CorrectionLevel level);

const std::vector<SymbolCase>& SymbolCases();

}  // namespace korvel::testing_support
