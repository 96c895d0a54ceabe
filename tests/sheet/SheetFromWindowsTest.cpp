// The sheet the Windows build wrote under Wine (Win32SheetForLinuxTest.cpp), read back
// here with the same tools as the Linux build's own: the ctest fixture of the Windows
// suite runs this test with KORVEL_SHEET_EXCHANGE naming the folder. Skipped otherwise.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/sheet/SheetReadBack.h"
#include "tests/sheet/SheetRosters.h"

namespace korvel::sheet {
namespace {

TEST(SheetFromWindows, TheInitialRostersSheetReadsBack) {
    const char* exchange = std::getenv("KORVEL_SHEET_EXCHANGE");
    if (!exchange) GTEST_SKIP() << "KORVEL_SHEET_EXCHANGE names no folder";
    const std::filesystem::path pdf = std::filesystem::path(exchange) / "windows-sheet.pdf";
    ASSERT_TRUE(std::filesystem::is_regular_file(pdf)) << pdf;
    ExpectSheetReadsBack(pdf, InitialSheetRoster(), LabelSize::kMedium, kBothRenderers);
}

}  // namespace
}  // namespace korvel::sheet
