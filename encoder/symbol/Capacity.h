#pragma once
// How many codewords each symbol version holds and how they divide into blocks.
#include "encoder/CorrectionLevel.h"

namespace korvel::encoder::symbol {

inline constexpr int kLowestVersion = 1;
inline constexpr int kHighestVersion = 40;

// Modules per side of a version 1..40: 21 to 177.
constexpr int SideOfVersion(int version) { return 17 + 4 * version; }

// The error-correction blocks of one version at one level. The first shortBlocks blocks hold
// shortBlockData data codewords, the rest one more; every block adds errorCorrectionPerBlock.
struct BlockLayout {
    int blocks;
    int shortBlocks;
    int shortBlockData;
    int errorCorrectionPerBlock;
};

// version 1..40; outside that range is the caller's mistake.
int TotalCodewords(int version);
BlockLayout Blocks(int version, CorrectionLevel level);
// Codewords left for data once the error correction of every block is taken out.
int DataCodewords(int version, CorrectionLevel level);

}  // namespace korvel::encoder::symbol
