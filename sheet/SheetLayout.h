#pragma once
// Where everything on a sheet's page goes, in numbers, apart from drawing it: the writer
// draws what these functions give, and the tests measure them. Lengths are PDF points
// (1/72 inch), measured from the page's top-left corner, y growing downwards.
#include <cstdint>

#include "core/Text.h"
#include "sheet/LabelSize.h"

namespace korvel::sheet {

inline constexpr double kPointsPerMm = 72.0 / 25.4;
// A4 portrait.
inline constexpr double kPageWidth = 210.0 * kPointsPerMm;
inline constexpr double kPageHeight = 297.0 * kPointsPerMm;
// Modules of light space around every code, as the symbol standard asks.
inline constexpr int32_t kQuietModules = 4;

struct Box {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double Right() const { return x + width; }
    double Bottom() const { return y + height; }
};

// One line of text in a box: drawn at fontSize, its left end at the box's left edge plus
// indent, its baseline at the box's top plus baseline. text is what fits (GBK), cut with
// "…" when even the smallest size would not hold all of it.
struct TextLine {
    Text text;
    double fontSize = 0;
    Box box;
    double indent = 0;
    double baseline = 0;
};

// The page grid of one label size.
struct SheetGeometry {
    int32_t columns = 0;
    int32_t rows = 0;
    Box grid;    // the labels, inside the printable margins
    Box footer;  // the page number's band, under the grid
    double cellWidth = 0;
    double cellHeight = 0;
    double padding = 0;   // between a cell's edge and what it holds
    double codeSide = 0;  // the code's square, its quiet zone included
    double nameSize = 0;  // the serial and name line at its largest, and at its smallest
    double smallestNameSize = 0;
    double idSize = 0;
    double footerSize = 0;

    int32_t LabelsPerPage() const { return columns * rows; }
};

struct LabelLayout {
    Box cell;
    Box code;  // the square of the code and its quiet zone
    TextLine serialAndName;
    TextLine id;
};

// The margins every printer can print within, on every side.
inline constexpr double kPrintableMargin = 10.0 * kPointsPerMm;

SheetGeometry GeometryOf(LabelSize size);

// The label at place 0..LabelsPerPage()-1 of a page, left to right, then top to bottom.
// serial, name and id: GBK.
LabelLayout LayOutLabel(const SheetGeometry& geometry, int32_t place, const Text& serial, const Text& name,
                        const Text& id);

// text (GBK) on one line within width points: at size when it fits, else at the largest
// size down to smallest that fits, else at smallest and cut after the last character that
// fits with "…" after it. fontSize and text of the result are set; the caller places it.
TextLine FitLine(const Text& text, double width, double size, double smallest);

// The side of one module of a code whose symbol has side modules, drawn in a square of
// codeSide points with its quiet zone.
inline double ModuleSide(double codeSide, int32_t side) { return codeSide / (side + 2 * kQuietModules); }

// The footer line of page k of n (1-based), "第k页，共n页", centred in the footer band.
TextLine FooterLine(const SheetGeometry& geometry, int32_t page, int32_t pages);

}  // namespace korvel::sheet
