// What WritePrintSheet tells and leaves on disk: the rows left out, a stop, a folder that
// cannot be written, a file replaced whole. Real files in a fresh temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/CodePage.h"
#include "core/TextOperations.h"
#include "sheet/PrintSheet.h"
#include "tests/sheet/SheetRosters.h"
#include "tests/support/FileContents.h"
#include "tests/support/TempFolder.h"

namespace korvel::sheet {
namespace {

namespace fs = std::filesystem;
using testing_support::FileStart;
using testing_support::NamesIn;
using testing_support::TempFolder;

// Left out, in row order, with the export's reasons: a character GBK cannot hold, a
// content over 120 bytes; a content of exactly 120 bytes and an empty ID are printed.
TEST(PrintSheet, RowsWhoseCodeCannotBeMadeAreLeftOutWithTheirReasons) {
    TempFolder folder;
    std::vector<SheetRow> rows = InitialSheetRoster();
    rows[1].holdsUnusableCharacters = true;
    SheetRow tooLong = LargestContentRow();
    tooLong.id = ConcatText(tooLong.id, "0");
    rows.insert(rows.begin() + 4, tooLong);
    rows.push_back(LargestContentRow());
    rows.push_back(SheetRow{.serial = "12", .name = "空"_gbk, .id = ""});
    const SheetResult result = WritePrintSheet(rows, LabelSize::kMedium, GbkPath(folder.path() / "sheet.pdf"));
    EXPECT_EQ(result.outcome, SheetOutcome::kWritten);
    ASSERT_EQ(result.leftOut.size(), 2u);
    EXPECT_EQ(result.leftOut[0].row, 2);
    EXPECT_EQ(result.leftOut[0].reason, LeftOutReason::kUnusableCharacters);
    EXPECT_EQ(result.leftOut[1].row, 5);
    EXPECT_EQ(result.leftOut[1].reason, LeftOutReason::kContentTooLong);
    EXPECT_EQ(result.labels, 11);
    EXPECT_EQ(result.pages, 1);
    EXPECT_EQ(FileStart(folder.path() / "sheet.pdf", 8), "%PDF-1.4");
    EXPECT_EQ(NamesIn(folder.path()), std::vector<std::string>{"sheet.pdf"});
}

TEST(PrintSheet, NoPrintableRowWritesNothing) {
    TempFolder folder;
    std::vector<SheetRow> rows = InitialSheetRoster();
    for (SheetRow& row : rows) row.holdsUnusableCharacters = true;
    for (const auto& roster : {std::vector<SheetRow>{}, rows}) {
        const SheetResult result = WritePrintSheet(roster, LabelSize::kSmall, GbkPath(folder.path() / "sheet.pdf"));
        EXPECT_EQ(result.outcome, SheetOutcome::kNothingToPrint);
        EXPECT_EQ(result.leftOut.size(), roster.size());
    }
    EXPECT_TRUE(NamesIn(folder.path()).empty());
}

// Progress after every page, up to the total; a stop after the second page leaves the
// file that stood there as it was, and nothing beside it.
TEST(PrintSheet, ProgressComesPageByPageAndAStopWritesNothing) {
    TempFolder folder;
    const fs::path target = folder.path() / fs::path(u8"名单.pdf");
    std::ofstream(target) << "the user's own file";
    const std::vector<SheetRow> rows = NumberedSheetRoster(100);
    std::vector<int32_t> done;
    const SheetProgress progress{.report =
                                     [&](int32_t labels, int32_t total) {
                                         EXPECT_EQ(total, 100);
                                         done.push_back(labels);
                                     },
                                 .stopRequested = [&] { return done.size() == 2; }};
    const SheetResult stopped = WritePrintSheet(rows, LabelSize::kMedium, GbkPath(target), progress);
    EXPECT_EQ(stopped.outcome, SheetOutcome::kStopped);
    EXPECT_EQ(done, (std::vector<int32_t>{24, 48}));
    EXPECT_EQ(FileStart(target, 100), "the user's own file");
    EXPECT_EQ(NamesIn(folder.path()).size(), 1u);

    done.clear();
    const SheetResult written =
        WritePrintSheet(rows, LabelSize::kMedium, GbkPath(target), {.report = progress.report, .stopRequested = {}});
    EXPECT_EQ(written.outcome, SheetOutcome::kWritten);
    EXPECT_EQ(done, (std::vector<int32_t>{24, 48, 72, 96, 100}));
    EXPECT_EQ(written.pages, 5);
    EXPECT_EQ(FileStart(target, 8), "%PDF-1.4");
    EXPECT_EQ(NamesIn(folder.path()).size(), 1u);
}

// A folder that is gone, and a folder standing under the file's name: a clear failure,
// and nothing left behind.
TEST(PrintSheet, AnUnwritablePlaceFailsAndLeavesNoPart) {
    TempFolder folder;
    fs::create_directory(folder.path() / "taken.pdf");
    struct Case {
        const char* name;
        fs::path target;
        WriteFailure failure;
    };
    const Case cases[] = {
        {"missing folder", folder.path() / "gone" / "sheet.pdf", WriteFailure::kFolderMissing},
        {"folder under the name", folder.path() / "taken.pdf", WriteFailure::kFileUnwritable},
        {"name Windows cannot hold", folder.path() / "a?b.pdf", WriteFailure::kNameNotAllowed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SheetResult result = WritePrintSheet(InitialSheetRoster(), LabelSize::kLarge, GbkPath(c.target));
        EXPECT_EQ(result.outcome, SheetOutcome::kUnwritable);
        EXPECT_EQ(result.failure, c.failure);
    }
    EXPECT_EQ(NamesIn(folder.path()), std::vector<std::string>{"taken.pdf"});
    EXPECT_TRUE(fs::is_directory(folder.path() / "taken.pdf"));
    EXPECT_TRUE(fs::is_empty(folder.path() / "taken.pdf"));
}

#ifndef _WIN32
// A link standing under the chosen name is replaced by the sheet, never followed: the file
// it leads to, outside the folder, keeps what it held.
TEST(PrintSheet, ALinkUnderTheNameIsReplacedNotFollowed) {
    TempFolder folder;
    TempFolder elsewhere;
    std::ofstream(elsewhere.path() / "kept.txt") << "kept";
    fs::create_symlink(elsewhere.path() / "kept.txt", folder.path() / "sheet.pdf");
    const SheetResult result =
        WritePrintSheet(InitialSheetRoster(), LabelSize::kMedium, GbkPath(folder.path() / "sheet.pdf"));
    EXPECT_EQ(result.outcome, SheetOutcome::kWritten);
    EXPECT_FALSE(fs::is_symlink(folder.path() / "sheet.pdf"));
    EXPECT_EQ(FileStart(folder.path() / "sheet.pdf", 8), "%PDF-1.4");
    EXPECT_EQ(FileStart(elsewhere.path() / "kept.txt", 100), "kept");
}
#endif

}  // namespace
}  // namespace korvel::sheet
