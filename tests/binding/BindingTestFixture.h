#pragma once
// Every binding test starts unbound and leaves the platform's libraries as it found them.
#include <gtest/gtest.h>

#include <string>

#include "core/binding/Binding.h"
#include "platform/Platform.h"
#include "tests/support/TempFolder.h"

namespace korvel::binding::testing {

// The two copies of the small library the build makes for these tests, under the names
// "Winhttp.dll" and "QRCodeWin32.dll".
inline constexpr int kProgramCopy = 1;  // in the folder a test names as the program's
inline constexpr int kSearchCopy = 2;   // found only through the standard search
inline std::string FixtureFolder(const char* copy) { return std::string(KORVEL_BINDING_FIXTURE_DIR) + "/" + copy; }

// A fresh empty folder, removed with everything in it at the end of the test.
using EmptyFolder = testing_support::TempFolder;

class BindingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetBindings();
        // The fixture copies stand for "Winhttp.dll" only while no system library does.
        UnregisterSystemLibrary("Winhttp.dll");
    }
    void TearDown() override {
        ResetBindings();
        OverrideProgramDirectory(std::nullopt);
        for (const char* fake : {"Winhttp.dll", "Gdi32.dll", "User32.dll", "Advapi32.dll", "Mpr.dll", "Shell32.dll"}) {
            UnregisterSystemLibrary(fake);
        }
        platform::RegisterSystemLibraries();  // a test may have replaced them with fakes
    }
};

}  // namespace korvel::binding::testing
