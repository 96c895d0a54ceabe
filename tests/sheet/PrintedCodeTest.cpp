// A printed code is the exported one, module for module: the sheet's symbols of the initial
// roster against the pictures the personal export writes for it (tests/data, which both
// programs must write byte for byte).
#include <gtest/gtest.h>

#include <string>

#include "core/CodePage.h"
#include "qr/PersonalCodeContent.h"
#include "sheet/CodeModules.h"
#include "tests/sheet/SheetRosters.h"
#include "tests/support/BmpPixels.h"

namespace korvel::sheet {
namespace {

TEST(PrintedCode, EveryModuleIsTheExportedPicturesModule) {
    for (const SheetRow& row : InitialSheetRoster()) {
        const std::string name = GbkToUtf8(ConcatText(row.serial, "-", row.name, "-", row.id, ".jpg"));
        SCOPED_TRACE(name);
        const std::optional<testing_support::BmpPixels> picture =
            testing_support::ReadBmpFile(std::string(KORVEL_TEST_DATA_DIR) + "/initial-roster-export/" + name);
        ASSERT_TRUE(picture);
        const std::optional<CodeModules> modules = PersonalCodeModules(PersonalCodeContent(row.id));
        ASSERT_TRUE(modules);
        // The picture is the symbol's own square, a whole number of pixels per module.
        ASSERT_EQ(picture->width % modules->side, 0);
        const int32_t scale = picture->width / modules->side;
        std::vector<bool> printed(static_cast<std::size_t>(modules->side) * modules->side, false);
        for (const ModuleRun& run : modules->runs) {
            for (int32_t x = run.x; x < run.x + run.length; ++x)
                printed[static_cast<std::size_t>(run.y) * modules->side + x] = true;
        }
        for (int32_t y = 0; y < modules->side; ++y) {
            for (int32_t x = 0; x < modules->side; ++x) {
                const bool exported = picture->At(x * scale + scale / 2, y * scale + scale / 2).red < 128;
                ASSERT_EQ(printed[static_cast<std::size_t>(y) * modules->side + x], exported) << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace korvel::sheet
