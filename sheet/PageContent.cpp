#include "sheet/PageContent.h"

#include "sheet/PdfDocument.h"

namespace korvel::sheet {
namespace {

// clang-format off
constexpr std::string_view kGuideStyle = "0.75 G 0.3 w\n";   // light grey hairlines
constexpr std::string_view kInkStyle   = "0 g\n";            // black codes and text
// clang-format on

// PDF's y grows upwards from the page's foot.
double PdfY(double y) { return kPageHeight - y; }

// Lines along every column and row edge of the grid, so each label can be cut out.
void DrawGuides(std::string& out, const SheetGeometry& geometry) {
    out += kGuideStyle;
    const Box& grid = geometry.grid;
    for (int32_t c = 0; c <= geometry.columns; ++c) {
        const double x = grid.x + c * geometry.cellWidth;
        AppendNumber(out, x);
        AppendNumber(out, PdfY(grid.y));
        out += "m ";
        AppendNumber(out, x);
        AppendNumber(out, PdfY(grid.Bottom()));
        out += "l\n";
    }
    for (int32_t r = 0; r <= geometry.rows; ++r) {
        const double y = PdfY(grid.y + r * geometry.cellHeight);
        AppendNumber(out, grid.x);
        AppendNumber(out, y);
        out += "m ";
        AppendNumber(out, grid.Right());
        AppendNumber(out, y);
        out += "l\n";
    }
    out += "S\n";
}

// The dark modules as rectangles in one path, in a space of one unit per module with y
// downwards from the symbol's top-left corner, filled at once so no seam shows between
// rows. The quiet zone is the light square around it.
void DrawCode(std::string& out, const Box& code, const CodeModules& modules) {
    const double module = ModuleSide(code.width, modules.side);
    out += "q ";
    AppendNumber(out, module);
    out += "0 0 ";
    AppendNumber(out, -module);
    AppendNumber(out, code.x + kQuietModules * module);
    AppendNumber(out, PdfY(code.y + kQuietModules * module));
    out += "cm\n";
    for (const ModuleRun& run : modules.runs) {
        AppendInteger(out, run.x);
        AppendInteger(out, run.y);
        AppendInteger(out, run.length);
        out += "1 re\n";
    }
    out += "f Q\n";
}

void DrawText(std::string& out, const TextLine& line, UsedCodes& codes) {
    if (line.text.empty()) return;
    out += "BT ";
    out += kFontResource;
    out += ' ';
    AppendNumber(out, line.fontSize);
    out += "Tf ";
    AppendNumber(out, line.box.x + line.indent);
    AppendNumber(out, PdfY(line.box.y + line.baseline));
    out += "Td <";
    AppendHex(out, line.text.view());
    out += "> Tj ET\n";
    codes.Add(line.text.view());
}

}  // namespace

std::string PageContent(const SheetGeometry& geometry, std::span<const PlacedLabel> labels, const TextLine& footer,
                        UsedCodes& codes) {
    std::string out;
    DrawGuides(out, geometry);
    out += kInkStyle;
    for (const PlacedLabel& label : labels) {
        DrawCode(out, label.layout.code, label.modules);
        DrawText(out, label.layout.serialAndName, codes);
        DrawText(out, label.layout.id, codes);
    }
    DrawText(out, footer, codes);
    return out;
}

}  // namespace korvel::sheet
