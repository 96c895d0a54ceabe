// Our symbol builder's parts against the symbol standard's own examples and rules. They run in
// both builds; the default build also holds every symbol to libqrencode's, module for module.
#include <gtest/gtest.h>

#include <bit>
#include <optional>
#include <string>
#include <vector>

#include "encoder/symbol/DataCodewords.h"
#include "encoder/symbol/FormatInformation.h"
#include "encoder/symbol/MaskPenalty.h"
#include "encoder/symbol/ReedSolomon.h"
#include "encoder/symbol/SymbolBuilder.h"

namespace korvel::testing_support {
namespace {

using encoder::CorrectionLevel;
using namespace encoder::symbol;

// The standard's worked example: "01234567" at version 1-M, its 16 data codewords and the 10
// error-correction codewords it gives for them.
TEST(OwnSymbol, ErrorCorrectionOfTheStandardsExample) {
    const std::vector<uint8_t> data = {0x10, 0x20, 0x0C, 0x56, 0x61, 0x80, 0xEC, 0x11,
                                       0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11};
    std::vector<uint8_t> errorCorrection(10);
    ErrorCorrectionCodewords(data, errorCorrection);
    EXPECT_EQ(errorCorrection, (std::vector<uint8_t>{0xA5, 0x24, 0xD4, 0xC1, 0xED, 0x36, 0xC7, 0x87, 0x2C, 0x55}));
}

// Known words of the standard's tables, and the distances that let a reader correct them:
// any two format words differ in at least 7 bits, any two version words in at least 8.
TEST(OwnSymbol, FormatAndVersionInformation) {
    EXPECT_EQ(FormatBits(CorrectionLevel::kLow, 0), 0b111011111000100);
    EXPECT_EQ(FormatBits(CorrectionLevel::kMedium, 0), 0b101010000010010);
    EXPECT_EQ(FormatBits(CorrectionLevel::kQuartile, 0), 0b011010101011111);
    EXPECT_EQ(FormatBits(CorrectionLevel::kHigh, 0), 0b001011010001001);
    EXPECT_EQ(FormatBits(CorrectionLevel::kHigh, 7), 0b000100000111011);
    EXPECT_EQ(VersionBits(7), 0b000111110010010100u);
    EXPECT_EQ(VersionBits(40), 0b101000110001101001u);

    std::vector<uint32_t> formats, versions;
    for (CorrectionLevel level : {CorrectionLevel::kLow, CorrectionLevel::kMedium, CorrectionLevel::kQuartile,
                                  CorrectionLevel::kHigh}) {
        for (int mask = 0; mask < 8; ++mask) formats.push_back(FormatBits(level, mask));
    }
    for (int version = 7; version <= 40; ++version) versions.push_back(VersionBits(version));
    for (const auto& [words, distance] : {std::pair{formats, 7}, std::pair{versions, 8}}) {
        for (std::size_t i = 0; i < words.size(); ++i) {
            for (std::size_t j = i + 1; j < words.size(); ++j) EXPECT_GE(std::popcount(words[i] ^ words[j]), distance);
        }
    }
}

// The capacities at the edges of the standard's table, and the version asked for.
TEST(OwnSymbol, ChoosesTheSmallestVersionThatHolds) {
    struct Case {
        std::size_t bytes;
        int minimumVersion;
        CorrectionLevel level;
        std::optional<int> version;
    };
    const Case cases[] = {
        {17, 0, CorrectionLevel::kLow, 1},       {18, 0, CorrectionLevel::kLow, 2},
        {14, 0, CorrectionLevel::kMedium, 1},    {11, 0, CorrectionLevel::kQuartile, 1},
        {7, 0, CorrectionLevel::kHigh, 1},       {8, 0, CorrectionLevel::kHigh, 2},
        {230, 0, CorrectionLevel::kLow, 9},      {231, 0, CorrectionLevel::kLow, 10},  // count grows to 16 bits
        {1, 5, CorrectionLevel::kLow, 5},        {1, 40, CorrectionLevel::kHigh, 40},
        {2953, 0, CorrectionLevel::kLow, 40},    {2954, 0, CorrectionLevel::kLow, std::nullopt},
        {1273, 0, CorrectionLevel::kHigh, 40},   {1274, 0, CorrectionLevel::kHigh, std::nullopt},
        {1, 41, CorrectionLevel::kLow, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bytes) + " bytes from version " + std::to_string(c.minimumVersion));
        EXPECT_EQ(ChooseVersion(c.bytes, c.minimumVersion, c.level), c.version);
    }
}

TEST(OwnSymbol, RefusesWhatItCannotBuild) {
    EXPECT_FALSE(BuildSymbol("", 0, CorrectionLevel::kLow));
    EXPECT_FALSE(BuildSymbol("7", -1, CorrectionLevel::kLow));
    EXPECT_FALSE(BuildSymbol("7", 41, CorrectionLevel::kLow));
    EXPECT_FALSE(BuildSymbol(std::string(1274, 'a'), 0, CorrectionLevel::kHigh));
    EXPECT_FALSE(BuildSymbolWithMask("7", 0, CorrectionLevel::kLow, 8));
    EXPECT_FALSE(BuildSymbolWithMask("7", 0, CorrectionLevel::kLow, -1));
    const std::optional<BuiltSymbol> built = BuildSymbolWithMask("7", 0, CorrectionLevel::kLow, 5);
    ASSERT_TRUE(built);
    EXPECT_EQ(built->mask, 5);
    EXPECT_EQ(ReadFormatInformation(built->modules), FormatBits(CorrectionLevel::kLow, 5));
}

constexpr int kGridSide = 45;

// A checkerboard scores nothing: no runs, blocks or finder-like stretches, and half dark.
ModuleGrid Checkerboard() {
    ModuleGrid grid(kGridSide);
    for (int y = 0; y < kGridSide; ++y) {
        for (int x = 0; x < kGridSide; ++x) grid.Set(x, y, (x + y) % 2 == 0);
    }
    return grid;
}

// Alternating modules around `middle` ('1' dark) on row 22 of the checkerboard, meeting it with
// the opposite colour on both sides, so only `middle` scores; left 0 puts it at the left edge.
// The columns it crosses get runs of 3 at most, and no 2 x 2 block appears.
ModuleGrid RowOnCheckerboard(const std::string& middle, int left) {
    ModuleGrid grid = Checkerboard();
    const int y = kGridSide / 2;
    std::string row(static_cast<std::size_t>(kGridSide), '0');
    for (int x = 0; x < kGridSide; ++x) {
        if (x >= left && x < left + static_cast<int>(middle.size())) {
            row[x] = middle[static_cast<std::size_t>(x - left)];
        } else {
            const char neighbour = x < left ? middle.front() : middle.back();
            const int distance = x < left ? left - x : x - left - static_cast<int>(middle.size()) + 1;
            row[x] = (distance % 2 == 1) == (neighbour == '1') ? '0' : '1';
        }
    }
    for (int x = 0; x < kGridSide; ++x) grid.Set(x, y, row[x] == '1');
    return grid;
}

TEST(OwnSymbol, RunAndFinderRulesOnOneRow) {
    struct Case {
        const char* name;
        std::string middle;
        int left;
        int runs;
        int finderLike;
    };
    const Case cases[] = {
        {"RunOfFive", "11111", 6, 3, 0},
        {"RunOfEight", "00000000", 6, 6, 0},
        {"LightAfter", "1011101" "0000", 6, 0, 40},
        {"LightBefore", "0000" "1011101", 6, 0, 40},
        {"LightOnBothSidesCountsOnce", "0000" "1011101" "0000", 6, 0, 40},
        {"QuietZoneBefore", "1011101", 0, 0, 40},
        {"ThreeLightAfterIsNotEnough", "1011101" "000", 6, 0, 0},
        {"WiderFirstRunIsNoRatio", "11011101" "0000", 6, 0, 0},
        {"ScaledTwice", "11" "00" "111111" "00" "11" "00000000", 6, 4 + 6, 40},
        {"ScaledTwiceNeedsEightLight", "11" "00" "111111" "00" "11" "0000000", 6, 4 + 5, 0},
        {"ScaledThrice", "111" "000" "111111111" "000" "111" "000000000000", 6, 7 + 10, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Penalty penalty = ScorePenalty(RowOnCheckerboard(c.middle, c.left));
        EXPECT_EQ(penalty.runs, c.runs);
        EXPECT_EQ(penalty.finderLike, c.finderLike);
        EXPECT_EQ(penalty.blocks, 0);
        EXPECT_EQ(penalty.balance, 0);
    }
}

// Each 2 x 2 block of one colour inside a larger one counts: m x n modules, (m-1)(n-1) blocks.
TEST(OwnSymbol, BlockRule) {
    ModuleGrid grid = Checkerboard();
    for (int y = 10; y < 13; ++y) {
        for (int x = 20; x < 24; ++x) grid.Set(x, y, true);
    }
    EXPECT_EQ(ScorePenalty(grid).blocks, 3 * 2 * 3);
}

// 10 points per whole 5 per cent away from half; exactly 60 per cent is two whole steps.
TEST(OwnSymbol, BalanceRule) {
    struct Case {
        int side;
        int dark;
        int points;
    };
    for (const Case& c : {Case{25, 313, 0}, Case{25, 343, 0}, Case{25, 344, 10}, Case{25, 374, 10}, Case{25, 375, 20},
                          Case{25, 250, 20}, Case{25, 0, 100}, Case{21, 441, 100}}) {
        SCOPED_TRACE(std::to_string(c.dark) + " of " + std::to_string(c.side * c.side));
        ModuleGrid grid(c.side);
        for (int i = 0; i < c.dark; ++i) grid.Set(i % c.side, i / c.side, true);
        EXPECT_EQ(ScorePenalty(grid).balance, c.points);
    }
}

}  // namespace
}  // namespace korvel::testing_support
