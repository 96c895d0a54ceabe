#include "sheet/PrintSheet.h"

#include <limits>
#include <optional>
#include <string>

#include "core/Bytes.h"
#include "core/Services.h"
#include "core/TextOperations.h"
#include "qr/PersonalCodeContent.h"
#include "sheet/ChineseFont.h"
#include "sheet/CodeModules.h"
#include "sheet/PageContent.h"
#include "sheet/PdfDocument.h"
#include "sheet/SheetLayout.h"

namespace korvel::sheet {
namespace {

// A row that gets a label, and the content its code holds.
struct LabelledRow {
    const SheetRow* row;
    Text content;
};

// The rows that get a label, in roster order; the others go to leftOut with their reason,
// found in the order the personal export finds them.
std::vector<LabelledRow> LabelledRows(std::span<const SheetRow> rows, std::vector<LeftOutRow>& leftOut) {
    std::vector<LabelledRow> labelled;
    labelled.reserve(rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const auto number = static_cast<int32_t>(k + 1);
        Text content = PersonalCodeContent(rows[k].id);
        if (rows[k].holdsUnusableCharacters) {
            leftOut.push_back(LeftOutRow{.row = number, .reason = LeftOutReason::kUnusableCharacters});
        } else if (!FitsQrText(content)) {
            leftOut.push_back(LeftOutRow{.row = number, .reason = LeftOutReason::kContentTooLong});
        } else {
            labelled.push_back(LabelledRow{.row = &rows[k], .content = std::move(content)});
        }
    }
    return labelled;
}

// The labels of one page, its rows in place order.
std::vector<PlacedLabel> PageLabels(const SheetGeometry& geometry, std::span<const LabelledRow> rows) {
    std::vector<PlacedLabel> labels;
    labels.reserve(rows.size());
    for (std::size_t place = 0; place < rows.size(); ++place) {
        const SheetRow& row = *rows[place].row;
        // A content that fits the encoder always makes a symbol (version 40 at level L
        // holds 2,953 bytes).
        std::optional<CodeModules> modules = PersonalCodeModules(rows[place].content);
        labels.push_back(
            PlacedLabel{.layout = LayOutLabel(geometry, static_cast<int32_t>(place), row.serial, row.name, row.id),
                        .modules = modules ? std::move(*modules) : CodeModules{}});
    }
    return labels;
}

std::string PageObject(int32_t pagesRoot, int32_t font, int32_t content) {
    std::string size = "[0 0 ";
    AppendNumber(size, kPageWidth);
    AppendNumber(size, kPageHeight);
    size += "]";
    return "<< /Type /Page /Parent " + Reference(pagesRoot) + " /MediaBox " + size + " /Resources << /Font << " +
           std::string(kFontResource) + " " + Reference(font) + " >> >> /Contents " + Reference(content) + " >>";
}

std::string PagesObject(const std::vector<int32_t>& pageObjects) {
    std::string kids;
    for (const int32_t page : pageObjects) kids += Reference(page) + " ";
    return "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pageObjects.size()) + " >>";
}

int32_t PageCount(int32_t labels, const SheetGeometry& geometry) {
    return (labels + geometry.LabelsPerPage() - 1) / geometry.LabelsPerPage();
}

// The whole file of the labelled rows, or nullopt when the caller stopped it.
std::optional<std::string> SheetFile(std::span<const LabelledRow> rows, const SheetGeometry& geometry,
                                     const SheetProgress& progress) {
    const auto total = static_cast<int32_t>(rows.size());
    const int32_t perPage = geometry.LabelsPerPage();
    const int32_t pages = PageCount(total, geometry);

    PdfDocument document;
    const int32_t catalog = document.Reserve();
    const int32_t pagesRoot = document.Reserve();
    const int32_t font = document.Reserve();
    UsedCodes codes;
    std::vector<int32_t> pageObjects;
    for (int32_t page = 0; page < pages; ++page) {
        const int32_t first = page * perPage;
        const std::vector<PlacedLabel> labels =
            PageLabels(geometry, rows.subspan(first, std::min(perPage, total - first)));
        const int32_t pageObject = document.Reserve();
        const int32_t content = document.Reserve();
        document.AddStream(content, "", PageContent(geometry, labels, FooterLine(geometry, page + 1, pages), codes));
        document.AddObject(pageObject, PageObject(pagesRoot, font, content));
        pageObjects.push_back(pageObject);
        if (progress.report) progress.report(std::min(first + perPage, total), total);
        if (progress.stopRequested && progress.stopRequested()) return std::nullopt;
    }
    AddChineseFont(document, font, codes);
    document.AddObject(pagesRoot, PagesObject(pageObjects));
    document.AddObject(catalog, "<< /Type /Catalog /Pages " + Reference(pagesRoot) + " >>");
    return document.Finish(catalog);
}

// Writes bytes beside path and renames them over it: path is whole or as it was.
WriteFailure WriteWholeOrNothing(const Text& path, const std::string& bytes) {
    // Bytes hold at most 2 GiB; a larger sheet (some 13 million rows) is not cut short.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
        return WriteFailure::kFileUnwritable;
    const Text partial = ConcatText(path, ".part");
    WriteReport report;
    if (!WriteBytesToFile(partial, Bytes(bytes.data(), static_cast<int32_t>(bytes.size())), &report)) {
        // The write leaves no part of a sheet under the name: it is whole or as it was.
        return report.failure == WriteFailure::kNone ? WriteFailure::kFileUnwritable : report.failure;
    }
    if (!RenameReplacing(partial, path)) {
        RemoveFile(partial);
        return WriteFailure::kFileUnwritable;
    }
    return WriteFailure::kNone;
}

}  // namespace

SheetResult WritePrintSheet(std::span<const SheetRow> rows, LabelSize size, const Text& path,
                            const SheetProgress& progress) {
    SheetResult result;
    const std::vector<LabelledRow> labelled = LabelledRows(rows, result.leftOut);
    if (labelled.empty()) return result;
    const SheetGeometry geometry = GeometryOf(size);
    const std::optional<std::string> file = SheetFile(labelled, geometry, progress);
    if (!file) {
        result.outcome = SheetOutcome::kStopped;
        return result;
    }
    result.failure = WriteWholeOrNothing(path, *file);
    result.outcome = result.failure == WriteFailure::kNone ? SheetOutcome::kWritten : SheetOutcome::kUnwritable;
    if (result.outcome == SheetOutcome::kWritten) {
        result.labels = static_cast<int32_t>(labelled.size());
        result.pages = PageCount(result.labels, geometry);
    }
    return result;
}

}  // namespace korvel::sheet
