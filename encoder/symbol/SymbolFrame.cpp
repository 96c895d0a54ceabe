#include "encoder/symbol/SymbolFrame.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "encoder/symbol/Capacity.h"
#include "encoder/symbol/FormatInformation.h"

namespace korvel::encoder::symbol {
namespace {

// The standard's table of alignment pattern centres: each version's row and column
// coordinates, 0 ending a list. Version 1 has none.
constexpr uint8_t kAlignmentCentres[][8] = {
    {},                                   //  1
    {6, 18},                              //  2
    {6, 22},                              //  3
    {6, 26},                              //  4
    {6, 30},                              //  5
    {6, 34},                              //  6
    {6, 22, 38},                          //  7
    {6, 24, 42},                          //  8
    {6, 26, 46},                          //  9
    {6, 28, 50},                          // 10
    {6, 30, 54},                          // 11
    {6, 32, 58},                          // 12
    {6, 34, 62},                          // 13
    {6, 26, 46,  66},                     // 14
    {6, 26, 48,  70},                     // 15
    {6, 26, 50,  74},                     // 16
    {6, 30, 54,  78},                     // 17
    {6, 30, 56,  82},                     // 18
    {6, 30, 58,  86},                     // 19
    {6, 34, 62,  90},                     // 20
    {6, 28, 50,  72,  94},                // 21
    {6, 26, 50,  74,  98},                // 22
    {6, 30, 54,  78, 102},                // 23
    {6, 28, 54,  80, 106},                // 24
    {6, 32, 58,  84, 110},                // 25
    {6, 30, 58,  86, 114},                // 26
    {6, 34, 62,  90, 118},                // 27
    {6, 26, 50,  74,  98, 122},           // 28
    {6, 30, 54,  78, 102, 126},           // 29
    {6, 26, 52,  78, 104, 130},           // 30
    {6, 30, 56,  82, 108, 134},           // 31
    {6, 34, 60,  86, 112, 138},           // 32
    {6, 30, 58,  86, 114, 142},           // 33
    {6, 34, 62,  90, 118, 146},           // 34
    {6, 30, 54,  78, 102, 126, 150},      // 35
    {6, 24, 50,  76, 102, 128, 154},      // 36
    {6, 28, 54,  80, 106, 132, 158},      // 37
    {6, 32, 58,  84, 110, 136, 162},      // 38
    {6, 26, 54,  82, 110, 138, 166},      // 39
    {6, 30, 58,  86, 114, 142, 170},      // 40
};
static_assert(std::size(kAlignmentCentres) == kHighestVersion);

// Every list ends 7 modules in from the far edge, where the last finder's centre row is.
constexpr bool AlignmentListsEndAtTheFarFinder() {
    for (int version = 2; version <= kHighestVersion; ++version) {
        const uint8_t* list = kAlignmentCentres[version - 1];
        int last = 0;
        for (int i = 0; i < 8 && list[i] != 0; ++i) last = list[i];
        if (last != SideOfVersion(version) - 7) return false;
    }
    return true;
}
static_assert(AlignmentListsEndAtTheFarFinder());

constexpr int kTimingLine = 6;
constexpr int kFormatLine = 8;

// Marks the module as part of a function pattern, dark or light.
void DrawFunctionModule(SymbolFrame& frame, int x, int y, bool dark) {
    frame.modules.Set(x, y, dark);
    frame.dataArea.Set(x, y, false);
}

// Every module starts out as data, until a function pattern takes it.
void MarkEverythingData(SymbolFrame& frame) {
    frame.dataArea.rows.SetAll();
    frame.dataArea.columns.SetAll();
}

// A finder pattern centred on (cx, cy): a dark 3 x 3 core, a light ring, a dark ring, and the
// light separator round it as far as it lies inside the symbol.
void DrawFinder(SymbolFrame& frame, int cx, int cy) {
    const int side = frame.modules.Side();
    for (int dy = -4; dy <= 4; ++dy) {
        for (int dx = -4; dx <= 4; ++dx) {
            const int x = cx + dx, y = cy + dy;
            if (x < 0 || y < 0 || x >= side || y >= side) continue;
            const int ring = std::max(std::abs(dx), std::abs(dy));
            DrawFunctionModule(frame, x, y, ring != 2 && ring != 4);
        }
    }
}

// Row 6 and column 6 between the separators, dark on even coordinates.
void DrawTimingPatterns(SymbolFrame& frame) {
    const int side = frame.modules.Side();
    for (int i = 8; i < side - 8; ++i) {
        DrawFunctionModule(frame, i, kTimingLine, i % 2 == 0);
        DrawFunctionModule(frame, kTimingLine, i, i % 2 == 0);
    }
}

// An alignment pattern at every pair of listed centres, except the three where a finder is.
void DrawAlignmentPatterns(SymbolFrame& frame, int version) {
    const uint8_t* centres = kAlignmentCentres[version - 1];
    int count = 0;
    while (count < 8 && centres[count] != 0) ++count;
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < count; ++j) {
            const bool onAFinder = (i == 0 && j == 0) || (i == 0 && j == count - 1) || (i == count - 1 && j == 0);
            if (onAFinder) continue;
            for (int dy = -2; dy <= 2; ++dy) {
                for (int dx = -2; dx <= 2; ++dx) {
                    DrawFunctionModule(frame, centres[i] + dx, centres[j] + dy, std::max(std::abs(dx), std::abs(dy)) != 1);
                }
            }
        }
    }
}

// Row 8 and column 8 beside the finders, where they cross no timing pattern, for the format
// information; and the module above the bottom-left finder's corner that is always dark.
void ReserveFormatArea(SymbolFrame& frame) {
    const int side = frame.modules.Side();
    for (int i = 0; i <= 8; ++i) {
        if (i == kTimingLine) continue;
        DrawFunctionModule(frame, i, kFormatLine, false);
        DrawFunctionModule(frame, kFormatLine, i, false);
    }
    for (int i = side - 8; i < side; ++i) {
        DrawFunctionModule(frame, i, kFormatLine, false);
        DrawFunctionModule(frame, kFormatLine, i, false);
    }
    DrawFunctionModule(frame, kFormatLine, side - 8, true);
}

void DrawVersionInformation(SymbolFrame& frame, int version) {
    if (version < 7) return;
    ForEachVersionModule(version, [&](int x, int y, bool dark) { DrawFunctionModule(frame, x, y, dark); });
}

}  // namespace

SymbolFrame DrawSymbolFrame(int version) {
    assert(version >= kLowestVersion && version <= kHighestVersion);
    const int side = SideOfVersion(version);
    SymbolFrame frame(side);
    MarkEverythingData(frame);
    DrawFinder(frame, 3, 3);
    DrawFinder(frame, side - 4, 3);
    DrawFinder(frame, 3, side - 4);
    DrawTimingPatterns(frame);
    DrawAlignmentPatterns(frame, version);
    ReserveFormatArea(frame);
    DrawVersionInformation(frame, version);
    return frame;
}

}  // namespace korvel::encoder::symbol
