// The QR image maker with the real QRCodeWin32.dll beside the test program: the picture
// goes through the private folder under the user's temporary folder and comes back as a
// 1-bit BMP of the symbol's square. (The two decoders that read the images back are Linux
// programs; the Linux suite decodes what the same encoder code draws.)
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/CodePage.h"
#include "core/binding/Binding.h"
#include "qr/MakeQrImage.h"
#include "qr/TemporaryImagePath.h"
// After the binding's own names of the Windows constants, which its macros would replace.
#include <windows.h>

namespace korvel {
namespace {

namespace fs = std::filesystem;

bool PictureFileLeft(const Text& path) { return fs::exists(fs::path(GbkToUtf16(path))); }

class Win32RealEncoder : public testing::Test {
protected:
    void SetUp() override { binding::ResetBindings(); }
};

TEST_F(Win32RealEncoder, ImagesAreWholeSymbolSquares) {
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"personal code", "djxh12345678901"},
        {"import code", "http://localhost:81/kv/ck.asp?id=20240611"},
        {"GBK text", "张三-李四"_gbk.str()},
        {"130 bytes cut to 120", std::string(130, 'Q')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = MakeQrImage(Text(c.text), 0, 0, 1.0);
        ASSERT_GT(bytes.size(), 62);
        EXPECT_EQ(bytes.data()[0], 'B');
        EXPECT_EQ(bytes.data()[1], 'M');
        uint32_t side = 0;
        std::memcpy(&side, bytes.data() + 18, 4);
        EXPECT_GT(side, 20u);
        EXPECT_LE(side, 399u);
        EXPECT_EQ(bytes.size(), 62 + static_cast<int32_t>((side + 31) / 32 * 4 * side));
        EXPECT_FALSE(PictureFileLeft(TemporaryImagePath())) << "temporary file left behind";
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
// own picture file.
TEST_F(Win32RealEncoder, ThreadsMakingCodesAtOnceGetTheirOwnImages) {
    constexpr int kThreads = 3;
    constexpr int kImagesEach = 50;
    // Personal codes of real student numbers, "G" and 18 digits: 23 bytes, past the inline
    // buffer a short string keeps, so the encoder's per-thread message owns memory.
    const auto textOf = [](int thread, int image) {
        return "djxhG" + std::to_string(350201200000000000LL + thread * 1000 + image);
    };
    std::vector<std::vector<Bytes>> made(kThreads);
    std::vector<Text> paths(kThreads);
    BindQrImageMaker();
    {
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                const ThreadPictureFolder pictureFolder;
                paths[t] = TemporaryImagePath();
                for (int i = 0; i < kImagesEach; ++i) made[t].push_back(MakeQrImage(Text(textOf(t, i)), 0, 0, 1.0));
            });
        }
        for (std::thread& thread : threads) thread.join();
    }
    std::set<std::string> distinct;
    for (const Text& path : paths) distinct.insert(path.str());
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kThreads));
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_FALSE(PictureFileLeft(paths[t])) << "picture file left behind";
        for (int i = 0; i < kImagesEach; ++i) {
            ASSERT_EQ(made[t][i], MakeQrImage(Text(textOf(t, i)), 0, 0, 1.0)) << textOf(t, i);
        }
    }
}

}  // namespace
}  // namespace korvel
