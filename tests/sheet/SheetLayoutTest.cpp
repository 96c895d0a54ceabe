// The sheet's layout in numbers: where cells, codes and text go on A4, for each label size.
#include <gtest/gtest.h>

#include <string>

#include "core/CodePage.h"
#include "core/TextOperations.h"
#include "sheet/CodeModules.h"
#include "sheet/SheetLayout.h"
#include "sheet/TextWidth.h"
#include "tests/sheet/SheetRosters.h"

namespace korvel::sheet {
namespace {

constexpr double kMm = kPointsPerMm;
// Rounding of the numbers written to the page, in points.
constexpr double kSlack = 0.01;

struct SizeCase {
    const char* name;
    LabelSize size;
    int32_t perPage;
};
const SizeCase kSizes[] = {
    {"large", LabelSize::kLarge, 12}, {"medium", LabelSize::kMedium, 24}, {"small", LabelSize::kSmall, 40}};

bool Inside(const Box& inner, const Box& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.Right() <= outer.Right() + kSlack &&
           inner.Bottom() <= outer.Bottom() + kSlack;
}

bool Overlap(const Box& a, const Box& b) {
    return a.x < b.Right() - kSlack && b.x < a.Right() - kSlack && a.y < b.Bottom() - kSlack &&
           b.y < a.Bottom() - kSlack;
}

Box Printable() {
    return Box{.x = kPrintableMargin,
               .y = kPrintableMargin,
               .width = kPageWidth - 2 * kPrintableMargin,
               .height = kPageHeight - 2 * kPrintableMargin};
}

// The drawn extent of a line: from its indent, as wide as its text at its size.
Box DrawnText(const TextLine& line) {
    return Box{.x = line.box.x + line.indent,
               .y = line.box.y,
               .width = static_cast<double>(TextWidth(line.text.view())) * line.fontSize / kFullWidth,
               .height = line.box.height};
}

// What a cell holds stays inside it, clear of the padding, and the parts do not overlap.
void ExpectLabelInsideItsCell(const SheetGeometry& geometry, const LabelLayout& label) {
    const Box inner{.x = label.cell.x + geometry.padding,
                    .y = label.cell.y + geometry.padding,
                    .width = label.cell.width - 2 * geometry.padding,
                    .height = label.cell.height - 2 * geometry.padding};
    EXPECT_TRUE(Inside(label.code, inner));
    for (const TextLine* line : {&label.serialAndName, &label.id}) {
        EXPECT_TRUE(Inside(line->box, inner));
        EXPECT_TRUE(Inside(DrawnText(*line), line->box)) << GbkToUtf8(line->text);
        EXPECT_FALSE(Overlap(line->box, label.code));
        EXPECT_LE(line->baseline, line->box.height);
    }
    EXPECT_FALSE(Overlap(label.serialAndName.box, label.id.box));
}

TEST(SheetLayout, CellsTileThePrintableAreaWithoutOverlapAndTheFooterLiesBelowThem) {
    for (const SizeCase& c : kSizes) {
        SCOPED_TRACE(c.name);
        const SheetGeometry geometry = GeometryOf(c.size);
        ASSERT_EQ(geometry.LabelsPerPage(), c.perPage);
        std::vector<LabelLayout> labels;
        for (int32_t place = 0; place < c.perPage; ++place) {
            labels.push_back(LayOutLabel(geometry, place, "1", "x", "1"));
            EXPECT_TRUE(Inside(labels.back().cell, geometry.grid));
            ExpectLabelInsideItsCell(geometry, labels.back());
        }
        for (std::size_t a = 0; a < labels.size(); ++a) {
            for (std::size_t b = a + 1; b < labels.size(); ++b)
                EXPECT_FALSE(Overlap(labels[a].cell, labels[b].cell)) << a << " " << b;
        }
        // Left to right, then top to bottom; the last cell reaches the grid's corner.
        EXPECT_LT(labels[0].cell.x, labels[1].cell.x);
        EXPECT_NEAR(labels.back().cell.Right(), geometry.grid.Right(), kSlack);
        EXPECT_NEAR(labels.back().cell.Bottom(), geometry.grid.Bottom(), kSlack);
        EXPECT_TRUE(Inside(geometry.grid, Printable()));
        EXPECT_TRUE(Inside(geometry.footer, Printable()));
        EXPECT_FALSE(Overlap(geometry.footer, geometry.grid));
        const TextLine footer = FooterLine(geometry, 417, 417);
        EXPECT_EQ(GbkToUtf8(footer.text), "第417页，共417页");
        EXPECT_TRUE(Inside(DrawnText(footer), geometry.footer));
    }
}

// The largest content the export takes, 120 bytes, needs version 6 at level L (41 modules);
// with its quiet zone every module is still at least 0.5 mm wide, even on small labels.
TEST(SheetLayout, TheLargestContentsModulesAreAtLeastHalfAMillimetreAtEverySize) {
    const std::optional<CodeModules> largest = PersonalCodeModules(Text(std::string(120, '9')));
    ASSERT_TRUE(largest);
    EXPECT_EQ(largest->side, 41);
    for (const SizeCase& c : kSizes) {
        const double module = ModuleSide(GeometryOf(c.size).codeSide, largest->side) / kMm;
        EXPECT_GE(module, 0.5) << c.name;
        RecordProperty(std::string(c.name) + "_module_mm", std::to_string(module));
        std::printf("[ figures  ] %s labels: code %.1f mm, largest content's module %.3f mm\n", c.name,
                    GeometryOf(c.size).codeSide / kMm, module);
    }
}

// Names against the serial-and-name line of a medium label: shrunk while the smallest size
// holds them, then cut with "…"; never wider than the line, whatever the characters.
TEST(SheetLayout, ALongNameShrinksThenIsCutWithAnEllipsis) {
    const SheetGeometry geometry = GeometryOf(LabelSize::kMedium);
    enum class Expected { kWhole, kSmaller, kCut };
    struct Case {
        const char* title;
        Text name;  // GBK
        Expected expected;
    };
    const Case cases[] = {
        {"one character", "李"_gbk, Expected::kWhole},
        {"four characters", "欧阳建国"_gbk, Expected::kWhole},
        {"thirteen characters", "阿卜杜拉·买买提江阿卜杜拉"_gbk, Expected::kSmaller},
        {"forty characters", SheetNameOfLength(40), Expected::kCut},
        // Single-byte letters are half as wide: 20 of them fit where 20 characters do not.
        {"twenty letters", Text(std::string(20, 'M')), Expected::kWhole},
        {"twenty characters", SheetNameOfLength(20), Expected::kCut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const Text& name = c.name;
        const LabelLayout label = LayOutLabel(geometry, 0, "12", name, "35020180001");
        const TextLine& line = label.serialAndName;
        ExpectLabelInsideItsCell(geometry, label);
        const std::string drawn = GbkToUtf8(line.text);
        switch (c.expected) {
            case Expected::kWhole:
                EXPECT_EQ(line.fontSize, geometry.nameSize);
                EXPECT_EQ(line.text, ConcatText("12 ", name));
                break;
            case Expected::kSmaller:
                EXPECT_LT(line.fontSize, geometry.nameSize);
                EXPECT_GE(line.fontSize, geometry.smallestNameSize);
                EXPECT_EQ(line.text, ConcatText("12 ", name));
                break;
            case Expected::kCut:
                EXPECT_EQ(line.fontSize, geometry.smallestNameSize);
                ASSERT_GE(drawn.size(), 3u);
                EXPECT_EQ(drawn.substr(drawn.size() - 3), "…");
                EXPECT_EQ(GbkToUtf8(ConcatText("12 ", name)).rfind(drawn.substr(0, drawn.size() - 3), 0), 0u) << drawn;
                // Cut where the line is full: one more character would not fit.
                EXPECT_GT(DrawnText(line).width + geometry.smallestNameSize, line.box.width);
                break;
        }
    }
}

}  // namespace
}  // namespace korvel::sheet
