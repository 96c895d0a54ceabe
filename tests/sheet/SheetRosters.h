#pragma once
// The rosters the sheet's tests print: the window's initial roster, long generated ones,
// names of chosen lengths and the largest content a code takes.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "core/Text.h"
#include "sheet/PrintSheet.h"
#include "tests/support/GbkPath.h"

namespace korvel::sheet {

// The ten rows the window starts with.
std::vector<SheetRow> InitialSheetRoster();

// count rows: serials 1.., names of two to four common characters, IDs 3502018 followed by
// the row's number in five digits.
std::vector<SheetRow> NumberedSheetRoster(int32_t count);

// A GBK name of exactly length characters, no two neighbours alike.
Text SheetNameOfLength(int32_t length);

// A file system path as the program names it, GBK.
using testing_support::GbkPath;

// A row whose content "djxh" + ID is exactly 120 bytes, the most a code takes.
SheetRow LargestContentRow();

}  // namespace korvel::sheet
