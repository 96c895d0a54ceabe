// The Windows build's sheet, for the Linux side to read back with its tools (the ctest
// fixture sheet_from_windows: this test writes, SheetFromWindowsTest.cpp of the Linux
// test_sheet reads). KORVEL_SHEET_EXCHANGE names the folder, as a Windows path; without
// it the test has nothing to hand over and is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/sheet/SheetRosters.h"

namespace korvel::sheet {
namespace {

TEST(Win32SheetForLinux, WritesTheInitialRostersSheet) {
    const char* exchange = std::getenv("KORVEL_SHEET_EXCHANGE");
    if (!exchange) GTEST_SKIP() << "KORVEL_SHEET_EXCHANGE names no folder";
    const std::filesystem::path folder(exchange);
    std::filesystem::create_directories(folder);
    const SheetResult result =
        WritePrintSheet(InitialSheetRoster(), LabelSize::kMedium, GbkPath(folder / "windows-sheet.pdf"));
    EXPECT_EQ(result.outcome, SheetOutcome::kWritten);
    EXPECT_EQ(result.pages, 1);
}

}  // namespace
}  // namespace korvel::sheet
