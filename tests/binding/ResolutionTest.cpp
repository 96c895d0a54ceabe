// Where a declared library name is found: system libraries registered in the process
// first; the program's own library (the encoder) from the program's folder, then the
// standard search; a library the operating system ships only where the system keeps it
// (on Linux the standard search), never from the program's folder, where anyone who can
// leave a file beside the program could plant one.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "BindingTestFixture.h"
#include "core/binding/Binding.h"

namespace korvel::binding::testing {
namespace {

constexpr int kSystemCopy = 3;
int32_t SystemCheckPlatform() { return kSystemCopy; }

enum class Declared { kSystemLibrary, kOurEncoder };

struct ResolutionCase {
    const char* name;
    Declared library;
    bool copyInProgramFolder;                // else the program's folder is empty
    std::optional<const char*> systemName;   // "Winhttp.dll" registered in the process under this name
    int expectedCopy;
};

void PrintTo(const ResolutionCase& c, std::ostream* out) { *out << c.name; }

class ResolutionTest : public BindingTest, public ::testing::WithParamInterface<ResolutionCase> {};

TEST_P(ResolutionTest, FindsTheExpectedCopy) {
    const ResolutionCase& c = GetParam();
    EmptyFolder empty;
    OverrideProgramDirectory(Text(c.copyInProgramFolder ? FixtureFolder("program") : empty.path().string()));
    if (c.systemName) RegisterSystemLibrary(*c.systemName, {{"WinHttpCheckPlatform", FunctionAddress(&SystemCheckPlatform)}});

    if (c.library == Declared::kSystemLibrary) {
        EXPECT_EQ(Call<kWinHttpCheckPlatform>(), c.expectedCopy);
        EXPECT_EQ(LoadCount("Winhttp.dll"), 1);
    } else {
        EXPECT_EQ(Call<kQRSetSize>(400, 400), c.expectedCopy);
        EXPECT_EQ(LoadCount("QRCodeWin32.dll"), 1);
    }
}

using enum Declared;
INSTANTIATE_TEST_SUITE_P(
    Binding, ResolutionTest,
    ::testing::Values(
        ResolutionCase{"OurLibraryFromTheProgramFolderFirst", kOurEncoder, true, std::nullopt, kProgramCopy},
        ResolutionCase{"OurLibraryThroughTheSearchWhenNotBesideTheProgram", kOurEncoder, false, std::nullopt, kSearchCopy},
        ResolutionCase{"SystemLibraryNeverFromTheProgramFolder", kSystemLibrary, true, std::nullopt, kSearchCopy},
        ResolutionCase{"SystemLibraryThroughTheSearch", kSystemLibrary, false, std::nullopt, kSearchCopy},
        ResolutionCase{"RegisteredSystemLibraryFirst", kSystemLibrary, true, "Winhttp.dll", kSystemCopy},
        ResolutionCase{"SystemNameComparedWithoutCase", kSystemLibrary, true, "WINHTTP.DLL", kSystemCopy}),
    [](const ::testing::TestParamInfo<ResolutionCase>& info) { return std::string(info.param.name); });

TEST_F(BindingTest, EncoderLoadsFromTheProgramFolderOnceForTwoCalls) {
    EXPECT_EQ(Call<kQRSetMessage>("first"), 1);
    EXPECT_EQ(Call<kQRSetMessage>("second"), 1);
    EXPECT_EQ(LoadCount("QRCodeWin32.dll"), 1);
    EXPECT_EQ(LoadCount("qrcodewin32.DLL"), 1);  // counted by name, letter case ignored
}

// Whether the shared object is loaded in this process; the probe drops its own reference.
bool IsLoaded(const std::string& path) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

TEST_F(BindingTest, ReleaseUnloadsALibraryHeldByTwoEntries) {
    const std::string copy = FixtureFolder("search") + "/libWinhttp.so";
    Call<kWinHttpCheckPlatform>();
    Call<kWinHttpCloseHandle>(nullptr);
    EXPECT_EQ(LoadCount("Winhttp.dll"), 2);  // each entry holds its own reference
    EXPECT_TRUE(IsLoaded(copy));

    ReleaseAllLibraries();
    EXPECT_FALSE(IsLoaded(copy));
    // Released entries bind afresh at their next call.
    EXPECT_EQ(Call<kWinHttpCheckPlatform>(), kSearchCopy);
    EXPECT_EQ(LoadCount("Winhttp.dll"), 3);
}

}  // namespace
}  // namespace korvel::binding::testing
