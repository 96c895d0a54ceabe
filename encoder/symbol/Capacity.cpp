/*
 * Holds the standard's per-version codeword counts and derives from them how a version and level
 * split into error-correction blocks and how many data codewords remain. The table is checked at
 * compile time to have one row per version in version order, so Row can index it by version - 1.
 * Blocks splits the total evenly over the level's blocks, and DataCodewords takes every block's
 * error-correction codewords off the total.
 */
#include "encoder/symbol/Capacity.h"

#include <iterator>
#include <cassert>

namespace korvel::encoder::symbol {
namespace {

// One level's column: the error-correction codewords in each block, the same for every block of
// that level, and how many blocks there are.
struct LevelBlocks {
    int errorCorrectionPerBlock;
    int blocks;
};

struct VersionCodewords {
    int version;
    int total;  // data and error correction, remainder bits left out
    LevelBlocks low;
    LevelBlocks medium;
    LevelBlocks quartile;
    LevelBlocks high;
};

// The standard's table of codewords and error-correction blocks: per level, the
// error-correction codewords of each block and the number of blocks.
constexpr VersionCodewords kCodewords[] = {
    //      total   L         M         Q         H
    { 1,   26, { 7,  1}, {10,  1}, {13,  1}, {17,  1}},
    { 2,   44, {10,  1}, {16,  1}, {22,  1}, {28,  1}},
    { 3,   70, {15,  1}, {26,  1}, {18,  2}, {22,  2}},
    { 4,  100, {20,  1}, {18,  2}, {26,  2}, {16,  4}},
    { 5,  134, {26,  1}, {24,  2}, {18,  4}, {22,  4}},
    { 6,  172, {18,  2}, {16,  4}, {24,  4}, {28,  4}},
    { 7,  196, {20,  2}, {18,  4}, {18,  6}, {26,  5}},
    { 8,  242, {24,  2}, {22,  4}, {22,  6}, {26,  6}},
    { 9,  292, {30,  2}, {22,  5}, {20,  8}, {24,  8}},
    {10,  346, {18,  4}, {26,  5}, {24,  8}, {28,  8}},
    {11,  404, {20,  4}, {30,  5}, {28,  8}, {24, 11}},
    {12,  466, {24,  4}, {22,  8}, {26, 10}, {28, 11}},
    {13,  532, {26,  4}, {22,  9}, {24, 12}, {22, 16}},
    {14,  581, {30,  4}, {24,  9}, {20, 16}, {24, 16}},
    {15,  655, {22,  6}, {24, 10}, {30, 12}, {24, 18}},
    {16,  733, {24,  6}, {28, 10}, {24, 17}, {30, 16}},
    {17,  815, {28,  6}, {28, 11}, {28, 16}, {28, 19}},
    {18,  901, {30,  6}, {26, 13}, {28, 18}, {28, 21}},
    {19,  991, {28,  7}, {26, 14}, {26, 21}, {26, 25}},
    {20, 1085, {28,  8}, {26, 16}, {30, 20}, {28, 25}},
    {21, 1156, {28,  8}, {26, 17}, {28, 23}, {30, 25}},
    {22, 1258, {28,  9}, {28, 17}, {30, 23}, {24, 34}},
    {23, 1364, {30,  9}, {28, 18}, {30, 25}, {30, 30}},
    {24, 1474, {30, 10}, {28, 20}, {30, 27}, {30, 32}},
    {25, 1588, {26, 12}, {28, 21}, {30, 29}, {30, 35}},
    {26, 1706, {28, 12}, {28, 23}, {28, 34}, {30, 37}},
    {27, 1828, {30, 12}, {28, 25}, {30, 34}, {30, 40}},
    {28, 1921, {30, 13}, {28, 26}, {30, 35}, {30, 42}},
    {29, 2051, {30, 14}, {28, 28}, {30, 38}, {30, 45}},
    {30, 2185, {30, 15}, {28, 29}, {30, 40}, {30, 48}},
    {31, 2323, {30, 16}, {28, 31}, {30, 43}, {30, 51}},
    {32, 2465, {30, 17}, {28, 33}, {30, 45}, {30, 54}},
    {33, 2611, {30, 18}, {28, 35}, {30, 48}, {30, 57}},
    {34, 2761, {30, 19}, {28, 37}, {30, 51}, {30, 60}},
    {35, 2876, {30, 19}, {28, 38}, {30, 53}, {30, 63}},
    {36, 3034, {30, 20}, {28, 40}, {30, 56}, {30, 66}},
    {37, 3196, {30, 21}, {28, 43}, {30, 59}, {30, 70}},
    {38, 3362, {30, 22}, {28, 45}, {30, 62}, {30, 74}},
    {39, 3532, {30, 24}, {28, 47}, {30, 65}, {30, 77}},
    {40, 3706, {30, 25}, {28, 49}, {30, 68}, {30, 81}},
};
// Row indexes by version - 1, so the table needs exactly one row per version.
static_assert(std::size(kCodewords) == kHighestVersion);

// Evaluated at compile time, so a row out of order stops the build rather than handing out another
// version's counts.
constexpr bool RowsInVersionOrder() {
    for (int i = 0; i < kHighestVersion; ++i) {
        if (kCodewords[i].version != i + 1) return false;
    }
    return true;
}
static_assert(RowsInVersionOrder());

const VersionCodewords& Row(int version) {
    // Precondition: version in kLowestVersion..kHighestVersion; the assert checks it only in
    // builds without NDEBUG.
    assert(version >= kLowestVersion && version <= kHighestVersion);
    return kCodewords[version - 1];
}

const LevelBlocks& AtLevel(const VersionCodewords& row, CorrectionLevel level) {
    switch (level) {
        case CorrectionLevel::kLow: return row.low;
        case CorrectionLevel::kMedium: return row.medium;
        case CorrectionLevel::kQuartile: return row.quartile;
        case CorrectionLevel::kHigh: return row.high;
    }
    // Reached only by a value outside the four named levels, which is then read as H.
    return row.high;
}

}  // namespace

int TotalCodewords(int version) { return Row(version).total; }

// Blocks share the codewords as evenly as they can: the total over the block count, with
// the remainder going one each to the last blocks.
BlockLayout Blocks(int version, CorrectionLevel level) {
    const VersionCodewords& row = Row(version);
    const LevelBlocks& levelBlocks = AtLevel(row, level);
    // Version 5 at Q: 134 codewords over 4 blocks gives 134 % 4 = 2 long blocks and 2 short ones,
    // each short one holding 134 / 4 - 18 = 15 data codewords and each long one 16; 2 * 15 + 2 *
    // 16 + 4 * 18 = 134.
    const int longBlocks = row.total % levelBlocks.blocks;
    return BlockLayout{
        .blocks = levelBlocks.blocks,
        .shortBlocks = levelBlocks.blocks - longBlocks,
        .shortBlockData = row.total / levelBlocks.blocks - levelBlocks.errorCorrectionPerBlock,
        .errorCorrectionPerBlock = levelBlocks.errorCorrectionPerBlock,
    };
}

// Version 5 at Q: 134 - 4 * 18 = 62; version 1 at L: 26 - 1 * 7 = 19.
int DataCodewords(int version, CorrectionLevel level) {
    const BlockLayout layout = Blocks(version, level);
    return TotalCodewords(version) - layout.blocks * layout.errorCorrectionPerBlock;
}

}  // namespace korvel::encoder::symbol
