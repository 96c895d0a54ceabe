/*
 * Checks a written sheet PDF with outside programs: qpdf for its structure, pdftoppm or mutool to
 * draw each page in grey at 150 dpi, each label's cell cut into its own PGM and decoded by
 * ZXingReader and zbarimg, and pdftotext for where words lie and what text the sheet holds.
 * ExpectSheetReadsBack drives the whole check and hands a scratch folder to the helpers. Crops and
 * word boxes are placed with GeometryOf and LayOutLabel, the same layout numbers the sheet is
 * checked against. Failures are reported as gtest expectations rather than returned.
 */
#include "tests/sheet/SheetReadBack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/CodePage.h"
#include "qr/PersonalCodeContent.h"
#include "sheet/SheetLayout.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/QrDecoders.h"
#include "tests/support/TempFolder.h"

namespace korvel::sheet {
namespace {

namespace fs = std::filesystem;
using testing_support::DecoderName;
using testing_support::ChildResult;
using testing_support::QrDecoder;
using testing_support::RunChild;

constexpr int kDpi = 150;
// PDF points are 1/72 inch, so at 150 dpi a point is about 2.083 pixels: a 72-point box becomes
// 150 pixels.
constexpr double kPixelsPerPoint = kDpi / 72.0;

// A picture with width 0 and no pixels stands for a file that could not be read; CutCells checks
// for that width.
struct GreyPicture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
};

// A binary 8-bit PGM, as both renderers write one with their grey output.
GreyPicture ReadPgm(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maximum = 0;
    GreyPicture picture;
    in >> magic >> picture.width >> picture.height >> maximum;
    // Skips the single whitespace byte the PGM format puts between the maximum and the raster;
    // without it every pixel would be read one byte late.
    in.get();
    // Only 8-bit binary grey with a positive size is taken; anything else gives the empty picture.
    if (magic != "P5" || maximum != 255 || picture.width <= 0 || picture.height <= 0) return GreyPicture{};
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    in.read(reinterpret_cast<char*>(picture.pixels.data()), static_cast<std::streamsize>(picture.pixels.size()));
    // A raster shorter than width times height leaves the stream failed, which also gives the
    // empty picture.
    return in ? picture : GreyPicture{};
}

// The part of the picture under box (points), as a PGM file of its own.
void WriteCrop(const GreyPicture& page, const Box& box, const fs::path& path) {
    // The start is floored and the size ceiled, so a cell edge falling inside a pixel keeps that
    // pixel: x = 30 points is 62.5 pixels, giving column 62.
    const int x0 = static_cast<int>(std::floor(box.x * kPixelsPerPoint));
    const int y0 = static_cast<int>(std::floor(box.y * kPixelsPerPoint));
    // Width and height are clipped to the page, so no row read runs past the page's right or
    // bottom edge.
    const int width = std::min(page.width - x0, static_cast<int>(std::ceil(box.width * kPixelsPerPoint)));
    const int height = std::min(page.height - y0, static_cast<int>(std::ceil(box.height * kPixelsPerPoint)));
    std::ofstream out(path, std::ios::binary);
    out << "P5\n" << width << ' ' << height << "\n255\n";
    for (int y = y0; y < y0 + height; ++y) {
        // Pixels are stored row by row, so each crop row is one contiguous run starting at y *
        // width + x0.
        out.write(reinterpret_cast<const char*>(page.pixels.data()) + static_cast<std::size_t>(y) * page.width + x0,
                  width);
    }
}

// The pages drawn at 150 dpi in grey, in page order.
std::vector<fs::path> RenderPages(const fs::path& pdf, Renderer renderer, const fs::path& folder) {
    // pdftoppm names its files after the prefix with a page number; mutool is given the same
    // prefix with %d, so both renderers' pages are found the same way.
    const std::string prefix = (folder / (renderer == Renderer::kPoppler ? "poppler" : "mupdf")).string();
    const ChildResult run =
        renderer == Renderer::kPoppler
            ? RunChild({.program = "pdftoppm", .arguments = {"-r", std::to_string(kDpi), "-gray", pdf.string(), prefix}})
            : RunChild({.program = "mutool",
                        .arguments = {"draw", "-q", "-r", std::to_string(kDpi), "-c", "gray", "-o", prefix + "-%d.pgm",
                                      pdf.string()}});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    std::vector<fs::path> pages;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // Only files named with the prefix and a dash count as pages.
        if (entry.path().filename().string().rfind(fs::path(prefix).filename().string() + "-", 0) == 0)
            pages.push_back(entry.path());
    }
    // Page numbers: poppler pads them to one width, MuPDF does not.
    std::sort(pages.begin(), pages.end(), [](const fs::path& a, const fs::path& b) {
        const auto number = [](const fs::path& p) {
            // The number after the last dash of the stem, so page 10 sorts after page 9 although
            // "mupdf-10" comes before "mupdf-9" as text.
            return std::stoi(p.stem().string().substr(p.stem().string().rfind('-') + 1));
        };
        return number(a) < number(b);
    });
    return pages;
}

// Each label's cell cut from the page into a picture of its own, in place order. Readers
// given a whole page of codes miss some now and then (ZXingReader finds 8 of 10 on a
// MuPDF page that it reads completely cell by cell), and zbarimg gives no places.
std::vector<std::string> CutCells(const fs::path& page, const SheetGeometry& geometry, int labels,
                                  const fs::path& folder) {
    const GreyPicture picture = ReadPgm(page);
    EXPECT_GT(picture.width, 0) << page;
    std::vector<std::string> cells;
    for (int place = 0; place < labels; ++place) {
        // Cell files are named by place only, so the next page's crops overwrite these; each
        // page's cells are decoded before the next page is cut.
        const fs::path cell = folder / ("cell-" + std::to_string(place) + ".pgm");
        // Only the cell box is used, so the label's texts are left empty.
        WriteCrop(picture, LayOutLabel(geometry, place, "", "", "").cell, cell);
        cells.push_back(cell.string());
    }
    return cells;
}

// The code each cell gives the decoder, all cells in one run, in place order; a cell that
// gives none or several is marked so.
std::vector<std::string> CellCodes(QrDecoder decoder, const std::vector<std::string>& cells) {
    testing_support::ChildCommand command =
        decoder == QrDecoder::kZXing
            ? testing_support::ChildCommand{.program = "ZXingReader", .arguments = {"-format", "QRCode", "-1"}}
            : testing_support::ChildCommand{
                  .program = "zbarimg", .arguments = {"--nodbus", "--quiet", "--xml", "-Sdisable", "-Sqrcode.enable"}};
    // All of a page's cells go on one command line, so each decoder runs once per page.
    command.arguments.insert(command.arguments.end(), cells.begin(), cells.end());
    const ChildResult run = RunChild(command);
    std::vector<std::vector<std::string>> found(cells.size());
    std::istringstream lines(run.output);
    // Starting past the end drops any data line seen before a source line; a source naming no
    // known cell also gives this index.
    std::size_t cell = cells.size();
    for (std::string line; std::getline(lines, line);) {
        if (decoder == QrDecoder::kZXing) {
            // "FILE QRCode "TEXT"", or "FILE None" for a cell without a code.
            const std::size_t quote = line.find('"');
            // A ZXing line starts with the file name up to the first space; the code's text lies
            // between the first and last quote, and a "FILE None" line has no quote and adds
            // nothing.
            const auto at = std::find(cells.begin(), cells.end(), line.substr(0, line.find(' ')));
            if (quote != std::string::npos && at != cells.end()) {
                found[at - cells.begin()].push_back(line.substr(quote + 1, line.rfind('"') - quote - 1));
            }
        } else if (line.rfind("<source href='", 0) == 0) {
            // 14 is the length of "<source href='"; the file name runs to the last single quote.
            const std::string file = line.substr(14, line.rfind('\'') - 14);
            cell = std::find(cells.begin(), cells.end(), file) - cells.begin();
        } else if (const std::size_t data = line.find("<![CDATA["); data != std::string::npos && cell < cells.size()) {
            // 9 is the length of "<![CDATA["; the code's text runs to "]]>".
            found[cell].push_back(line.substr(data + 9, line.find("]]>") - data - 9));
        }
    }
    std::vector<std::string> codes;
    for (const auto& inCell : found)
        codes.push_back(inCell.size() == 1 ? inCell[0] : std::to_string(inCell.size()) + " codes");
    return codes;
}

std::string DrawnUtf8(const TextLine& line) { return GbkToUtf8(line.text); }

// Gives -1 when the attribute is absent; the number is read from just after the opening quote.
double Attribute(const std::string& element, const std::string& name) {
    const std::size_t at = element.find(name + "=\"");
    return at == std::string::npos ? -1 : std::stod(element.substr(at + name.size() + 2));
}

// Every word pdftotext places (with the widths the file gives the font) lies in the text
// band of the label it belongs to, under the code's dark modules and clear of the next
// label, or in the footer band: text drawn full width, or too large, would not.
void ExpectWordsInsideTheirLabels(const fs::path& pdf, const SheetGeometry& geometry) {
    const ChildResult run = RunChild({.program = "pdftotext", .arguments = {"-bbox", pdf.string(), "-"}});
    EXPECT_EQ(run.exitCode, 0);
    constexpr double kSlack = 0.5;
    int words = 0;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("<word ") == std::string::npos) continue;
        ++words;
        const Box word{.x = Attribute(line, "xMin"),
                       .y = Attribute(line, "yMin"),
                       .width = Attribute(line, "xMax") - Attribute(line, "xMin"),
                       .height = Attribute(line, "yMax") - Attribute(line, "yMin")};
        // The word's vertical centre decides between the footer, below the grid, and a cell.
        const double centreY = word.y + word.height / 2;
        if (centreY > geometry.grid.Bottom()) {
            EXPECT_TRUE(word.x >= geometry.footer.x && word.Right() <= geometry.footer.Right()) << line;
            continue;
        }
        // Row and column of the word's centre: a centre one and a half cell heights below the
        // grid's top, in the first column, gives row 1 and place equal to the number of columns.
        const int place = static_cast<int>((centreY - geometry.grid.y) / geometry.cellHeight) * geometry.columns +
                          static_cast<int>((word.x + word.width / 2 - geometry.grid.x) / geometry.cellWidth);
        const LabelLayout label = LayOutLabel(geometry, place, "", "", "");
        // The code box's bottom less kQuietModules modules, the modules measured as for a
        // 21-module symbol; words must start no higher than this.
        const double darkBottom = label.code.Bottom() - ModuleSide(label.code.width, 21) * kQuietModules;
        EXPECT_GE(word.x, label.cell.x + geometry.padding - kSlack) << line;
        EXPECT_LE(word.Right(), label.cell.Right() - geometry.padding + kSlack) << line;
        EXPECT_GE(word.y, darkBottom) << line;
        EXPECT_LE(word.Bottom(), label.cell.Bottom() + kSlack) << line;
    }
    EXPECT_GT(words, 0);
}

}  // namespace

void ExpectSheetReadsBack(const fs::path& pdf, std::span<const SheetRow> rows, LabelSize size,
                          std::span<const Renderer> renderers) {
    // qpdf must both exit with 0 and print its no-errors line.
    const ChildResult check = RunChild({.program = "qpdf", .arguments = {"--check", pdf.string()}});
    EXPECT_EQ(check.exitCode, 0) << check.output;
    EXPECT_NE(check.output.find("No syntax or stream encoding errors found"), std::string::npos) << check.output;

    const SheetGeometry geometry = GeometryOf(size);
    const auto perPage = static_cast<std::size_t>(geometry.LabelsPerPage());
    // Rounds up: 1000 rows at 40 per page make 25 pages, and 10 rows at 24 per page make 1.
    const std::size_t pages = (rows.size() + perPage - 1) / perPage;
    for (const Renderer renderer : renderers) {
        SCOPED_TRACE(renderer == Renderer::kPoppler ? "pdftoppm" : "mutool draw");
        // A fresh folder per renderer keeps one renderer's pages and crops apart from the other's.
        testing_support::TempFolder scratch;
        const std::vector<fs::path> pictures = RenderPages(pdf, renderer, scratch.path());
        ASSERT_EQ(pictures.size(), pages);
        for (std::size_t page = 0; page < pages; ++page) {
            SCOPED_TRACE("page " + std::to_string(page + 1));
            const std::span<const SheetRow> onPage =
                rows.subspan(page * perPage, std::min(perPage, rows.size() - page * perPage));
            std::vector<std::string> expected;
            // Each cell must decode to the content PersonalCodeContent makes from the ID, not to
            // the ID itself.
            for (const SheetRow& row : onPage) expected.push_back(PersonalCodeContent(row.id).str());
            const std::vector<std::string> cells =
                CutCells(pictures[page], geometry, static_cast<int>(onPage.size()), scratch.path());
            for (const QrDecoder decoder : {QrDecoder::kZXing, QrDecoder::kZbar}) {
                EXPECT_EQ(CellCodes(decoder, cells), expected) << DecoderName(decoder);
            }
        }
    }

    ExpectWordsInsideTheirLabels(pdf, geometry);
    const ChildResult text = RunChild({.program = "pdftotext", .arguments = {"-enc", "UTF-8", pdf.string(), "-"}});
    EXPECT_EQ(text.exitCode, 0);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        // Each row is laid out again at its place on its page, so a shrunk or cut name is searched
        // for as drawn, with its ellipsis.
        const LabelLayout label =
            LayOutLabel(geometry, static_cast<int32_t>(k % perPage), rows[k].serial, rows[k].name, rows[k].id);
        EXPECT_NE(text.output.find(DrawnUtf8(label.serialAndName)), std::string::npos)
            << DrawnUtf8(label.serialAndName);
        EXPECT_NE(text.output.find(DrawnUtf8(label.id)), std::string::npos) << DrawnUtf8(label.id);
    }
}

}  // namespace korvel::sheet
