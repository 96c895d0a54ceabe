// Every symbol of the table, built by our builder and drawn as the encoder draws it, read back
// by two independent decoders.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "SymbolCases.h"
#include "SymbolPictures.h"
#include "tests/support/QrDecoders.h"
#include "tests/support/TempFolder.h"

namespace korvel::testing_support {
namespace {

using encoder::CorrectionLevel;
using encoder::symbol::BuildSymbol;
using encoder::symbol::BuiltSymbol;

// The program always asks for this picture size; version 40 then gets 2 pixels a module.
constexpr int32_t kPictureSide = 400;

// Each instance runs only the table's cases at its correction level, so the four levels report
// separately.
class SymbolTableTest : public ::testing::TestWithParam<CorrectionLevel> {};

TEST_P(SymbolTableTest, EverySymbolDecodesToItsBytesWithBothDecoders) {
    // An empty path means the folder could not be made, and nothing below can write its picture.
    testing_support::TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    // One file serves every case: each write replaces the last symbol, so the decoders only ever
    // read the current one.
    const std::string picturePath = (folder.path() / "symbol.bmp").string();
    int decoded = 0;
    for (const SymbolCase& c : SymbolCases()) {
        if (c.level != GetParam()) continue;
        SCOPED_TRACE(c.name);
        // The version must match what the standard's capacities give, and an unbuildable case
        // stops the whole level at once.
        const std::optional<BuiltSymbol> built = BuildSymbol(c.bytes, c.minimumVersion, c.level);
        ASSERT_TRUE(built);
        EXPECT_EQ(built->version, c.expectedVersion);
        ASSERT_TRUE(WriteFile(picturePath, EncoderBmp(ToQrSymbol(built->modules), kPictureSide)));
        // Both decoders must return exactly the encoded bytes, NULs and non-text bytes included.
        for (QrDecoder decoder : {QrDecoder::kZXing, QrDecoder::kZbar}) {
            const DecodeResult result = DecodeQrBmp(decoder, picturePath);
            EXPECT_TRUE(result.decoded) << DecoderName(decoder) << ": " << result.error;
            EXPECT_EQ(result.bytes, c.bytes) << DecoderName(decoder);
        }
        // Counts every case that got this far, even if a decoder check above failed, since EXPECT
        // does not stop the loop.
        ++decoded;
    }
    std::printf("%d symbols decoded by both decoders\n", decoded);
}

INSTANTIATE_TEST_SUITE_P(Builder, SymbolTableTest,
                         ::testing::Values(CorrectionLevel::kLow, CorrectionLevel::kMedium, CorrectionLevel::kQuartile,
                                           CorrectionLevel::kHigh),
                         [](const ::testing::TestParamInfo<CorrectionLevel>& info) {
                             // The suffix is the letter of "LMQH" at the level's integer value, so
                             // L, M, Q and H line up only if kLow to kHigh are 0 to 3 in that
                             // order.
                             return std::string(1, "LMQH"[static_cast<int>(info.param)]);
                         });

}  // namespace
}  // namespace korvel::testing_support
