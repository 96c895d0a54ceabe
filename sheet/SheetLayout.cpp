#include "sheet/SheetLayout.h"

#include <algorithm>
#include <cmath>

#include "core/CodePage.h"
#include "core/TextOperations.h"
#include "sheet/TextWidth.h"

namespace korvel::sheet {
namespace {

// clang-format off
constexpr double kFooterBand      = 6.0 * kPointsPerMm;
constexpr double kFooterSize      = 8.0;
constexpr double kLineHeight      = 1.2;   // of the font size
constexpr double kDescentRoom     = 0.25;  // of the font size, under the baseline
constexpr double kSmallestOfSize  = 0.7;   // a long name shrinks to this part of its size
// The ellipsis in GBK: one full-width character.
constexpr std::string_view kEllipsis = "\xA1\xAD";

// Chosen so that the largest content a code may hold (120 bytes, version 6 at level L,
// 41 modules and the quiet zone) still gets modules of at least 0.5 mm on small labels.
struct SizeDesign {
    int32_t columns;
    int32_t rows;
    double paddingMm;
    double nameSize;
    double idSize;
};
constexpr SizeDesign kLargeDesign  {3, 4, 3.0, 12.0, 9.0};
constexpr SizeDesign kMediumDesign {4, 6, 2.0, 10.0, 7.5};
constexpr SizeDesign kSmallDesign  {5, 8, 1.2,  8.0, 6.0};
// clang-format on

const SizeDesign& DesignOf(LabelSize size) {
    switch (size) {
        case LabelSize::kLarge: return kLargeDesign;
        case LabelSize::kSmall: return kSmallDesign;
        case LabelSize::kMedium: break;
    }
    return kMediumDesign;
}

// A line of text at a size, not yet placed.
TextLine Sized(Text text, double size) {
    return TextLine{.text = std::move(text), .fontSize = size, .box = Box{}, .indent = 0, .baseline = 0};
}

// A fitted line placed in its box: centred, its baseline above the room for descenders.
TextLine PlacedLine(TextLine line, const Box& box, double nominalSize) {
    line.box = box;
    line.indent = (box.width - static_cast<double>(TextWidth(line.text.view())) * line.fontSize / kFullWidth) / 2;
    line.baseline = box.height - kDescentRoom * nominalSize;
    return line;
}

}  // namespace

SheetGeometry GeometryOf(LabelSize size) {
    const SizeDesign& design = DesignOf(size);
    SheetGeometry geometry;
    geometry.columns = design.columns;
    geometry.rows = design.rows;
    geometry.grid = Box{.x = kPrintableMargin,
                        .y = kPrintableMargin,
                        .width = kPageWidth - 2 * kPrintableMargin,
                        .height = kPageHeight - 2 * kPrintableMargin - kFooterBand};
    geometry.footer =
        Box{.x = geometry.grid.x, .y = geometry.grid.Bottom(), .width = geometry.grid.width, .height = kFooterBand};
    geometry.cellWidth = geometry.grid.width / design.columns;
    geometry.cellHeight = geometry.grid.height / design.rows;
    geometry.padding = design.paddingMm * kPointsPerMm;
    geometry.nameSize = design.nameSize;
    geometry.smallestNameSize = design.nameSize * kSmallestOfSize;
    geometry.idSize = design.idSize;
    geometry.footerSize = kFooterSize;
    const double textHeight = kLineHeight * (design.nameSize + design.idSize);
    geometry.codeSide =
        std::min(geometry.cellWidth - 2 * geometry.padding, geometry.cellHeight - 2 * geometry.padding - textHeight);
    return geometry;
}

TextLine FitLine(const Text& text, double width, double size, double smallest) {
    const auto textWidth = static_cast<double>(TextWidth(text.view()));
    if (textWidth * size / kFullWidth <= width) return Sized(text, size);
    // Tenths of a point, rounded down, so that the line surely fits.
    const double fittingSize = std::floor(width * kFullWidth / textWidth * 10) / 10;
    if (fittingSize >= smallest) return Sized(text, fittingSize);
    const auto room = static_cast<int64_t>(width * kFullWidth / smallest) - TextWidth(kEllipsis);
    const std::size_t kept = room > 0 ? FittingStart(text.view(), room) : 0;
    return Sized(Text(std::string(text.view().substr(0, kept)).append(kEllipsis)), smallest);
}

LabelLayout LayOutLabel(const SheetGeometry& geometry, int32_t place, const Text& serial, const Text& name,
                        const Text& id) {
    LabelLayout label;
    label.cell = Box{.x = geometry.grid.x + (place % geometry.columns) * geometry.cellWidth,
                     .y = geometry.grid.y + (place / geometry.columns) * geometry.cellHeight,
                     .width = geometry.cellWidth,
                     .height = geometry.cellHeight};
    label.code = Box{.x = label.cell.x + (label.cell.width - geometry.codeSide) / 2,
                     .y = label.cell.y + geometry.padding,
                     .width = geometry.codeSide,
                     .height = geometry.codeSide};
    const double textWidth = label.cell.width - 2 * geometry.padding;
    const Box nameBox{.x = label.cell.x + geometry.padding,
                      .y = label.code.Bottom(),
                      .width = textWidth,
                      .height = kLineHeight * geometry.nameSize};
    const Box idBox{.x = nameBox.x, .y = nameBox.Bottom(), .width = textWidth, .height = kLineHeight * geometry.idSize};
    label.serialAndName =
        PlacedLine(FitLine(ConcatText(serial, " ", name), textWidth, geometry.nameSize, geometry.smallestNameSize),
                   nameBox, geometry.nameSize);
    label.id =
        PlacedLine(FitLine(id, textWidth, geometry.idSize, geometry.idSize * kSmallestOfSize), idBox, geometry.idSize);
    return label;
}

TextLine FooterLine(const SheetGeometry& geometry, int32_t page, int32_t pages) {
    const Text text = ConcatText("第"_gbk, IntToText(page), "页，共"_gbk, IntToText(pages), "页"_gbk);
    return PlacedLine(Sized(text, geometry.footerSize), geometry.footer, geometry.footerSize);
}

}  // namespace korvel::sheet
