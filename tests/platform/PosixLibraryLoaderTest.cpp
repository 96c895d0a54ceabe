// The library loader over the dynamic linker: the declared names map to shared object
// file names in one place.
#include <gtest/gtest.h>

#include "core/os/LibraryLoader.h"

namespace korvel {
namespace {

TEST(PosixLibraryLoader, MapsWindowsNamesInOnePlace) {
    const struct {
        const char* declared;
        const char* file;
        bool namesItsFolder;
    } cases[] = {
        {"QRCodeWin32.dll", "libQRCodeWin32.so", false},
        {"Winhttp.DLL", "libWinhttp.so", false},
        {"/opt/x/Mpr.dll", "/opt/x/libMpr.so", true},
        {"libfoo.so.1", "libfoo.so.1", false},
        {".dll", ".dll", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.declared);
        EXPECT_EQ(TheLibraryLoader().FileNameOf(c.declared), c.file);
        EXPECT_EQ(TheLibraryLoader().NamesItsFolder(c.declared), c.namesItsFolder);
    }
}

}  // namespace
}  // namespace korvel
