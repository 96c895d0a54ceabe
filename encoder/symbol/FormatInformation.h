#pragma once
// The two small codes that tell a reader how to read the rest: format information (level and
// mask, twice) and, from version 7, version information (twice).
#include <cstdint>

#include "encoder/CorrectionLevel.h"
#include "encoder/symbol/Capacity.h"
#include "encoder/symbol/ModuleGrid.h"

namespace korvel::encoder::symbol {

// The 15 format bits of a level and mask 0..7: the level's two bits and the mask's three,
// ten BCH check bits, and the fixed pattern 101010000010010 added so that no format reads
// all light.
uint16_t FormatBits(CorrectionLevel level, int mask);

// The 18 version bits of a version 7..40: six bits of version and twelve BCH check bits.
uint32_t VersionBits(int version);

// Draws the format bits into both of their places: around the top-left finder, and split
// between the bottom-left and top-right finders. grid.Side() 21..177.
void DrawFormatInformation(ModuleGrid& grid, uint16_t formatBits);

// Reads the format bits back from their place around the top-left finder.
uint16_t ReadFormatInformation(const ModuleGrid& grid);

// Calls draw(x, y, dark) for each of the 36 version-information modules of a version 7..40:
// the 6 x 3 block above the bottom-left finder and its mirror left of the top-right one.
template <typename Draw>
void ForEachVersionModule(int version, Draw draw) {
    const uint32_t bits = VersionBits(version);
    const int side = SideOfVersion(version);
    for (int i = 0; i < 18; ++i) {
        const bool dark = (bits >> i) & 1;
        const int across = i / 3;
        const int along = side - 11 + i % 3;
        draw(across, along, dark);
        draw(along, across, dark);
    }
}

}  // namespace korvel::encoder::symbol
