#pragma once
// Our builder's symbol beside libqrencode's for the same bytes, version and level, and, where
// the two differ, which of them follows the symbol standard.
#ifdef KORVEL_COMPARE_WITH_LIBQRENCODE
#include <string>
#include <string_view>

#include "encoder/CorrectionLevel.h"

namespace korvel::testing_support {

enum class Agreement {
    kIdentical,            // module for module
    kLibqrencodeDeparts,   // libqrencode's mask scores more by the standard's four rules
    kTie,                  // both masks score the same; the standard does not pick one
    kOursDeparts,          // our mask scores more: a fault of ours
    kContentDiffers,       // not one mask apart: version, codewords or patterns differ
};

struct Comparison {
    Agreement agreement = Agreement::kIdentical;
    // For every agreement but kIdentical: both symbols' masks, points by rule and dark share.
    std::string details;
};

// Builds the symbol with both builders (minimumVersion 0..40) and compares them.
Comparison CompareWithLibqrencode(std::string_view bytes, int minimumVersion, encoder::CorrectionLevel level);

const char* AgreementName(Agreement agreement);

}  // namespace korvel::testing_support
#endif
