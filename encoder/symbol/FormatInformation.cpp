#include "encoder/symbol/FormatInformation.h"

#include <cassert>

namespace korvel::encoder::symbol {
namespace {

// BCH generators of the two codes: x^10 + x^8 + x^5 + x^4 + x^2 + x + 1 for format
// information, x^12 + x^11 + x^10 + x^9 + x^8 + x^5 + x^2 + 1 for version information.
constexpr uint32_t kFormatGenerator = 0b101'0011'0111;
constexpr int kFormatCheckBits = 10;
constexpr uint32_t kVersionGenerator = 0b1'1111'0010'0101;
constexpr int kVersionCheckBits = 12;
constexpr uint16_t kFormatPattern = 0b101'0100'0001'0010;

// The level's two bits in format information.
constexpr uint32_t kLevelBits[] = {
    0b01,  // L
    0b00,  // M
    0b11,  // Q
    0b10,  // H
};

// data followed by the remainder of data x^checkBits divided by the generator, over GF(2).
uint32_t WithBchCheck(uint32_t data, uint32_t generator, int checkBits) {
    const int generatorDegree = checkBits;
    uint32_t remainder = data << checkBits;
    for (int bit = 31; bit >= generatorDegree; --bit) {
        if ((remainder >> bit) & 1) remainder ^= generator << (bit - generatorDegree);
    }
    return (data << checkBits) | remainder;
}

// Format bit i's module beside the top-left finder: bits 0 to 7 go down column 8, skipping
// the timing pattern's row 6, bits 8 to 14 leftwards along row 8, skipping column 6.
struct Module {
    int x;
    int y;
};
Module TopLeftFormatModule(int i) {
    if (i < 6) return {8, i};
    if (i < 8) return {8, i + 1};
    if (i == 8) return {7, 8};
    return {14 - i, 8};
}

// Its second place: bits 0 to 7 leftwards along row 8 from the right edge, bits 8 to 14 up
// column 8 to the bottom edge, right under the module that is always dark.
Module SplitFormatModule(int i, int side) {
    if (i < 8) return {side - 1 - i, 8};
    return {8, side - 15 + i};
}

}  // namespace

uint16_t FormatBits(CorrectionLevel level, int mask) {
    assert(mask >= 0 && mask <= 7);
    const uint32_t data = (kLevelBits[static_cast<int>(level)] << 3) | static_cast<uint32_t>(mask);
    return static_cast<uint16_t>(WithBchCheck(data, kFormatGenerator, kFormatCheckBits) ^ kFormatPattern);
}

uint32_t VersionBits(int version) {
    assert(version >= 7 && version <= 40);
    return WithBchCheck(static_cast<uint32_t>(version), kVersionGenerator, kVersionCheckBits);
}

void DrawFormatInformation(ModuleGrid& grid, uint16_t formatBits) {
    for (int i = 0; i < 15; ++i) {
        const bool dark = (formatBits >> i) & 1;
        const Module first = TopLeftFormatModule(i);
        const Module second = SplitFormatModule(i, grid.Side());
        grid.Set(first.x, first.y, dark);
        grid.Set(second.x, second.y, dark);
    }
}

uint16_t ReadFormatInformation(const ModuleGrid& grid) {
    uint16_t bits = 0;
    for (int i = 0; i < 15; ++i) {
        const Module module = TopLeftFormatModule(i);
        if (grid.Get(module.x, module.y)) bits = static_cast<uint16_t>(bits | (1u << i));
    }
    return bits;
}

}  // namespace korvel::encoder::symbol
