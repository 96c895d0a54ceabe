#include "SymbolCases.h"

#include <random>

#include "core/CodePage.h"
#include "encoder/symbol/Capacity.h"

namespace korvel::testing_support {
namespace {

using encoder::CorrectionLevel;

constexpr CorrectionLevel kLevels[] = {CorrectionLevel::kLow, CorrectionLevel::kMedium, CorrectionLevel::kQuartile,
                                       CorrectionLevel::kHigh};
constexpr const char* kLevelNames[] = {"L", "M", "Q", "H"};

// Bytes of every value, NUL included, the same on every run and platform.
std::string ArbitraryBytes(int count, unsigned seed) {
    std::minstd_rand engine(seed);
    std::string bytes(static_cast<std::size_t>(count), '\0');
    for (char& byte : bytes) byte = static_cast<char>(engine() & 0xFF);
    return bytes;
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The version's first and last byte counts at each level: one more byte than the version
// below holds, and all it holds.
void AddVersionEdges(std::vector<SymbolCase>& cases) {
    for (int l = 0; l < 4; ++l) {
        for (int version = 1; version <= 40; ++version) {
            const int smallest = version == 1 ? 1 : ByteCapacity(version - 1, kLevels[l]) + 1;
            const int largest = ByteCapacity(version, kLevels[l]);
            const std::string prefix = std::string(kLevelNames[l]) + "_v" + TwoDigits(version);
            const unsigned seed = static_cast<unsigned>(100 * version + l + 1);
            cases.push_back({prefix + "_smallest", ArbitraryBytes(smallest, seed), 0, kLevels[l], version});
            cases.push_back({prefix + "_largest", ArbitraryBytes(largest, seed + 50), 0, kLevels[l], version});
        }
    }
}

// The smallest version at the level that holds the bytes.
int VersionFor(std::size_t bytes, CorrectionLevel level) {
    int version = 1;
    while (static_cast<std::size_t>(ByteCapacity(version, level)) < bytes) ++version;
    return version;
}

// What the program sends (personal codes, the 120-byte view address, GBK names) and every
// byte value, at each level.
void AddTexts(std::vector<SymbolCase>& cases) {
    std::string everyByte;
    for (int b = 0; b < 256; ++b) everyByte.push_back(static_cast<char>(b));
    const std::string url120 = "http://localhost:81/kv/ck.asp?id=" + std::string(87, '7');
    const struct {
        const char* name;
        std::string bytes;
    } texts[] = {
        {"PersonalCode", "djxh35020181234"},
        {"Url120Bytes", url120},
        {"GbkNames", Utf8ToGbk("1-欧阳娜娜-11010519491231002X").str()},
        {"GbkRoster", Utf8ToGbk("张三,李四,王五,赵六,孙七,周八,吴九,郑十。").str()},
        {"EveryByteValue", everyByte},
        {"TwoBytes", "7\xA1"},
    };
    for (int l = 0; l < 4; ++l) {
        for (const auto& text : texts) {
            cases.push_back({std::string(kLevelNames[l]) + "_" + text.name, text.bytes, 0, kLevels[l],
                             VersionFor(text.bytes.size(), kLevels[l])});
        }
    }
}

// A version asked for that is larger than the text needs, and one personal code more.
void AddMinimumVersions(std::vector<SymbolCase>& cases) {
    cases.push_back({"L_PersonalCodeAtVersion7", "djxh35020181234", 7, CorrectionLevel::kLow, 7});
    cases.push_back({"Q_PersonalCodeAtVersion40", "djxh35020181234", 40, CorrectionLevel::kQuartile, 40});
    // A personal code for which libqrencode does not pick the mask the standard's rules do.
    cases.push_back({"L_PersonalCodeLibqrencodeMasksOtherwise", "djxh00438966838", 0, CorrectionLevel::kLow, 1});
    cases.push_back({"H_Url120BytesAtVersion12", "http://localhost:81/kv/ck.asp?id=" + std::string(87, '7'), 12,
                     CorrectionLevel::kHigh, 12});
}

}  // namespace

int ByteCapacity(int version, CorrectionLevel level) {
    const int countBits = version <= 9 ? 8 : 16;
    return (8 * encoder::symbol::DataCodewords(version, level) - 4 - countBits) / 8;
}

const std::vector<SymbolCase>& SymbolCases() {
    static const std::vector<SymbolCase> cases = [] {
        std::vector<SymbolCase> all;
        AddVersionEdges(all);
        AddTexts(all);
        AddMinimumVersions(all);
        return all;
    }();
    return cases;
}

}  // namespace korvel::testing_support
