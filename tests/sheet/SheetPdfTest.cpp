// The sheet's PDF itself, read back by outside tools (SheetReadBack.h): the initial roster at
// every size, names of 1, 4 and 40 characters beside the largest content on small labels,
// and 1,000 rows on small labels, drawn by both renderers.
//
// KORVEL_SHEET_PDF naming a file keeps a copy of the initial roster's medium sheet there;
// the README's picture is its page drawn by
//   pdftoppm -r 60 -png -singlefile FILE docs/print-sheet
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/CodePage.h"
#include "core/TextOperations.h"
#include "tests/sheet/SheetReadBack.h"
#include "tests/sheet/SheetRosters.h"
#include "tests/support/TempFolder.h"

namespace korvel::sheet {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

// The sheet of rows in a fresh folder, read back as the user's printer and viewers would.
void ExpectWrittenSheetReadsBack(std::span<const SheetRow> rows, LabelSize size,
                                 std::span<const Renderer> renderers = kBothRenderers) {
    TempFolder folder;
    const fs::path pdf = folder.path() / fs::path(u8"二维码打印页.pdf");
    const SheetResult result = WritePrintSheet(rows, size, GbkPath(pdf));
    ASSERT_EQ(result.outcome, SheetOutcome::kWritten);
    ASSERT_TRUE(result.leftOut.empty());
    ExpectSheetReadsBack(pdf, rows, size, renderers);
    if (const char* keep = std::getenv("KORVEL_SHEET_PDF"); keep && size == LabelSize::kMedium && rows.size() == 10) {
        fs::copy_file(pdf, keep, fs::copy_options::overwrite_existing);
    }
}

TEST(SheetPdf, TheInitialRosterReadsBackAtEverySize) {
    for (const LabelSize size : {LabelSize::kLarge, LabelSize::kMedium, LabelSize::kSmall}) {
        SCOPED_TRACE(static_cast<int>(size));
        ExpectWrittenSheetReadsBack(InitialSheetRoster(), size);
    }
}

// A long name is cut on its label and the longest content gives the densest code; both
// still read back, beside short names, on the smallest labels.
TEST(SheetPdf, ShortLongAndLargestRowsReadBackOnSmallLabels) {
    std::vector<SheetRow> rows;
    for (const int32_t length : {1, 4, 40}) {
        rows.push_back(SheetRow{.serial = IntToText(length),
                                .name = SheetNameOfLength(length),
                                .id = Text("35020180" + std::to_string(length))});
    }
    rows.push_back(LargestContentRow());
    rows.push_back(SheetRow{.serial = "A-7", .name = Text("Li Lei"), .id = Text("x(1)\\y")});
    ExpectWrittenSheetReadsBack(rows, LabelSize::kSmall);
}

TEST(SheetPdf, AThousandRowsReadBackPageByPage) {
    ExpectWrittenSheetReadsBack(NumberedSheetRoster(1000), LabelSize::kSmall);
}

}  // namespace
}  // namespace korvel::sheet
