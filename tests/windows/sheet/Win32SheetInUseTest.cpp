// The sheet over a file that another program holds open, as a PDF reader holds the last
// sheet while the teacher makes the next one. Windows documents that a file opened without
// FILE_SHARE_DELETE cannot be renamed over or removed while it is open: the sheet then
// fails and leaves the open file as it was, with no part beside it. A holder that shares
// deletion may let the rename through (Wine refuses it); either way the name holds the
// whole sheet or the old file. A real Windows machine confirms what the readers do (README).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include "tests/sheet/SheetRosters.h"
#include "tests/support/FileContents.h"
#include "tests/support/TempFolder.h"

namespace korvel::sheet {
namespace {

namespace fs = std::filesystem;
using testing_support::FileStart;

TEST(Win32SheetInUse, AFileHeldOpenIsReplacedOnlyWhenItsHolderSharesDeletion) {
    struct Case {
        const char* name;
        DWORD share;
        std::optional<SheetOutcome> outcome;  // none: the system may do either
    };
    const Case cases[] = {
        {"read sharing only", FILE_SHARE_READ, SheetOutcome::kUnwritable},
        {"read and write sharing", FILE_SHARE_READ | FILE_SHARE_WRITE, SheetOutcome::kUnwritable},
        {"deletion shared too", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempFolder folder;
        const fs::path target = folder.path() / "sheet.pdf";
        std::ofstream(target) << "the last sheet";
        const HANDLE reader = ::CreateFileW(target.c_str(), GENERIC_READ, c.share, nullptr, OPEN_EXISTING,
                                            FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(reader, INVALID_HANDLE_VALUE);
        const SheetResult result = WritePrintSheet(InitialSheetRoster(), LabelSize::kMedium, GbkPath(target));
        ::CloseHandle(reader);
        if (c.outcome) {
            EXPECT_EQ(result.outcome, *c.outcome);
        } else {
            std::printf("[ system   ] %s: the sheet was %s\n", c.name,
                        result.outcome == SheetOutcome::kWritten ? "written" : "refused");
        }
        ASSERT_TRUE(result.outcome == SheetOutcome::kWritten || result.outcome == SheetOutcome::kUnwritable);
        EXPECT_EQ(FileStart(target, 8), result.outcome == SheetOutcome::kWritten ? "%PDF-1.4" : "the last");
        if (result.outcome == SheetOutcome::kUnwritable) {
            EXPECT_EQ(result.failure, WriteFailure::kFileUnwritable);
        }
        EXPECT_FALSE(fs::exists(folder.path() / "sheet.pdf.part"));
    }
}

}  // namespace
}  // namespace korvel::sheet
