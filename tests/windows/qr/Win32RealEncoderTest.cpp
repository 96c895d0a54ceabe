// The QR image maker with the real QRCodeWin32.dll beside the test program: the picture
// goes through the private folder under the user's temporary folder and comes back as a
// 1-bit BMP of the symbol's square. (The two decoders that read the images back are Linux
// programs; the Linux suite decodes what the same encoder code draws.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/CodePage.h"
#include "core/binding/Binding.h"
#include "qr/MakeQrImage.h"
#include "qr/TemporaryImagePath.h"
#include "tests/qr/RealEncoderCases.h"
// After the binding's own names of the Windows constants, which its macros would replace.
#include <windows.h>

namespace korvel {
namespace {

namespace fs = std::filesystem;

class Win32RealEncoder : public testing::Test {
protected:
    void SetUp() override { binding::ResetBindings(); }
};

TEST_F(Win32RealEncoder, ImagesAreWholeSymbolSquares) {
    for (const testing_support::RealEncoderCase& c : testing_support::RealEncoderCases()) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(testing_support::ExpectWholeSymbolSquare(MakeQrImage(Text(c.text), 0, 0, 1.0)));
    }
    // The folder lies in the user's temporary folder.
    const fs::path folder = fs::path(GbkToUtf16(TemporaryImagePath())).parent_path();
    EXPECT_EQ(folder.parent_path() / L"", fs::temp_directory_path() / L"");
}

// A virus scanner or an indexer may hold the previous picture open without sharing its
// deletion: the picture cannot be removed, nor drawn anew, and the previous row's code
// would pass for this row's. The row makes no picture instead.
TEST_F(Win32RealEncoder, APictureHeldElsewhereMakesNoPicture) {
    const Bytes previous = MakeQrImage(Text("djxh1"), 0, 0, 1.0);
    ASSERT_GT(previous.size(), 62);
    const fs::path picture(GbkToUtf16(TemporaryImagePath()));
    // The previous row's picture, left where the encoder draws, held by another program
    // that lets others read it but neither write nor delete it.
    {
        std::ofstream(picture, std::ios::binary).write(reinterpret_cast<const char*>(previous.data()), previous.size());
    }
    const HANDLE scanner = ::CreateFileW(picture.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(scanner, INVALID_HANDLE_VALUE);
    const Bytes made = MakeQrImage(Text("djxh2"), 0, 0, 1.0);
    ::CloseHandle(scanner);
    EXPECT_TRUE(made.empty()) << "a picture that could not be removed passed for this one";
    ::DeleteFileW(picture.c_str());
}

// Threads that make codes at the same time each keep their own encoder settings and their
// own picture file. Fewer images than on Linux: every picture goes through Wine's files.
TEST_F(Win32RealEncoder, ThreadsMakingCodesAtOnceGetTheirOwnImages) {
    testing_support::ExpectThreadsGetTheirOwnImages(3, 50);
}

}  // namespace
}  // namespace korvel
