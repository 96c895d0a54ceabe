// Our builder against libqrencode, module for module, in the default build that has both.
// Where the two differ, the symbol standard's four penalty rules say which mask it wants: a
// difference that is ours fails; one that is libqrencode's is counted and shown.
#ifdef KORVEL_COMPARE_WITH_LIBQRENCODE
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "LibqrencodeComparison.h"
#include "SymbolCases.h"
#include "SymbolPictures.h"
#include "encoder/QrSymbol.h"

namespace korvel::testing_support {
namespace {

using encoder::CorrectionLevel;
using encoder::QrSymbol;

constexpr int32_t kPictureSide = 400;

// Tallies comparisons and keeps the details of every difference for the report.
class Tally {
public:
    void Add(const std::string& name, const Comparison& comparison) {
        ++counts_[comparison.agreement];
        if (comparison.agreement != Agreement::kIdentical) differences_.push_back(name + ": " + comparison.details);
    }
    int Count(Agreement agreement) const {
        const auto found = counts_.find(agreement);
        return found == counts_.end() ? 0 : found->second;
    }
    void Print(const char* what, int total) const {
        std::printf("%d %s compared: %d identical, %d where libqrencode departs from the standard, %d ties, "
                    "%d where ours departs, %d with other content\n",
                    total, what, Count(Agreement::kIdentical), Count(Agreement::kLibqrencodeDeparts),
                    Count(Agreement::kTie), Count(Agreement::kOursDeparts), Count(Agreement::kContentDiffers));
        for (const std::string& difference : differences_) std::printf("  %s\n", difference.c_str());
    }

private:
    std::map<Agreement, int> counts_;
    std::vector<std::string> differences_;
};

TEST(LibqrencodeComparison, EverySymbolOfTheTableIsTheSameOrLibqrencodeDepartsFromTheStandard) {
    Tally tally;
    for (const SymbolCase& c : SymbolCases()) {
        SCOPED_TRACE(c.name);
        // libqrencode's own version choice, held to the standard's capacities.
        const std::optional<QrSymbol> theirs = QrSymbol::Encode(c.bytes, c.minimumVersion, c.level);
        ASSERT_TRUE(theirs);
        EXPECT_EQ(theirs->Side(), 17 + 4 * c.expectedVersion);
        const Comparison comparison = CompareWithLibqrencode(c.bytes, c.minimumVersion, c.level);
        EXPECT_NE(comparison.agreement, Agreement::kOursDeparts) << comparison.details;
        EXPECT_NE(comparison.agreement, Agreement::kContentDiffers) << comparison.details;
        tally.Add(c.name, comparison);
    }
    tally.Print("symbols", static_cast<int>(SymbolCases().size()));
}

// "djxh" and an 11-digit ID, as the personal export encodes each row: a class's IDs, which
// run on from a common stem.
std::vector<std::string> RosterCodes(int rows) {
    std::vector<std::string> codes;
    for (int row = 1; row <= rows; ++row) {
        char id[12];
        std::snprintf(id, sizeof id, "%011lld", 35020180000LL + row);
        codes.push_back(std::string("djxh") + id);
    }
    return codes;
}

// The export writes each row's picture cut from the encoder's 400 x 400 file, so equal encoder
// files give equal exported files.
TEST(LibqrencodeComparison, RosterPicturesAreByteForByteTheSameWithEitherBuilder) {
    const std::vector<std::string> codes = RosterCodes(1000);
    Tally tally;
    for (const std::string& code : codes) {
        SCOPED_TRACE(code);
        const std::optional<QrSymbol> theirs = QrSymbol::Encode(code, 0, CorrectionLevel::kLow);
        const std::optional<encoder::symbol::BuiltSymbol> ours = encoder::symbol::BuildSymbol(code, 0, CorrectionLevel::kLow);
        ASSERT_TRUE(theirs && ours);
        const std::vector<uint8_t> theirBmp = EncoderBmp(*theirs, kPictureSide);
        ASSERT_FALSE(theirBmp.empty());
        if (EncoderBmp(ToQrSymbol(ours->modules), kPictureSide) == theirBmp) {
            tally.Add(code, Comparison{});
            continue;
        }
        const Comparison comparison = CompareWithLibqrencode(code, 0, CorrectionLevel::kLow);
        EXPECT_EQ(comparison.agreement, Agreement::kLibqrencodeDeparts) << comparison.details;
        tally.Add(code, comparison);
    }
    tally.Print("roster pictures", static_cast<int>(codes.size()));
    EXPECT_EQ(tally.Count(Agreement::kIdentical), 1000) << "rows where libqrencode departs: "
                                                        << tally.Count(Agreement::kLibqrencodeDeparts);
}

}  // namespace
}  // namespace korvel::testing_support
#endif
