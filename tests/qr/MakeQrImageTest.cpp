// The QR image maker against a fake encoder: the calls and their clamped arguments, the
// text cut, the origin and side rules on chosen pictures, and the temporary file.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "FakeEncoder.h"
#include "QrTestFiles.h"
#include "core/CodePage.h"
#include "core/Services.h"
#include "qr/Bitmap.h"
#include "qr/MakeQrImage.h"
#include "qr/TemporaryImagePath.h"

namespace korvel {
namespace {

using namespace testing_support;

// A 400 x 400 picture of the given depth, white wherever colourAt gives white.
std::vector<uint8_t> Picture(const std::function<int32_t(int32_t, int32_t)>& colourAt, int16_t depth = 24) {
    // Built with the Bitmap under test, so indexed depths store each colour as their nearest table
    // entry; the image starts white, so only other colours need a write.
    Bitmap picture;
    picture.CreateBlank(400, 400, depth, kWhite);
    for (int32_t x = 0; x < 400; ++x)
        for (int32_t y = 0; y < 400; ++y)
            if (const int32_t colour = colourAt(x, y); colour != kWhite) picture.SetPixel(x, y, colour);
    return picture.ToBmpBytes().vector();
}

// Half-open: from is inside, to is not.
bool Inside(int32_t value, int32_t from, int32_t to) { return value >= from && value < to; }

// The fixture's fake stays current for the whole test, and after every test TearDown checks that
// the temporary picture was removed.
class MakeQrImageTest : public testing::Test {
protected:
    void TearDown() override { EXPECT_FALSE(FileExists(TemporaryImagePath())) << "temporary file left behind"; }

    FakeEncoder encoder_;
};

// Arguments 0, 0 and 1.0 give version 0, level 0 and an appearance clamped down to 0.26; the calls
// must come in this order and end with a save to the temporary path.
TEST_F(MakeQrImageTest, WorkflowArgumentsReachTheEncoderInOrder) {
    MakeQrImage("djxh12345678901", 0, 0, 1.0);
    const FakeEncoderLog& log = encoder_.Log();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"QRSetMessage", "QRSetBackColor", "QRSetBarColor", "QRConfigure",
                                                   "QRAppearance", "QRSetSize", "QRSaveAsBMP"}));
    EXPECT_EQ(log.message, "djxh12345678901");
    EXPECT_EQ(log.backColour, (std::array<int32_t, 3>{255, 255, 255}));
    EXPECT_EQ(log.barColour, (std::array<int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(log.configure, (std::array<int32_t, 3>{0, 0, 5}));
    EXPECT_EQ(log.appearance, 0.26);
    EXPECT_EQ(log.appearanceRest, (std::array<int32_t, 2>{1, 0}));
    EXPECT_EQ(log.size, (std::array<int32_t, 2>{400, 400}));
    EXPECT_EQ(log.savePath, TemporaryImagePath().str());
}

TEST_F(MakeQrImageTest, SettingsAreHeldWithinTheirRanges) {
    struct Case {
        const char* name;
        std::optional<int32_t> version, level;
        std::optional<double> appearance;
        int32_t expectedVersion, expectedLevel;
        double expectedAppearance;
    };
    // Version is held to 0..40, level to 0..4 and appearance to 0.02..0.26, and a missing value
    // takes the low end. An appearance 5e-8 outside the range passes unchanged while one 2e-7
    // below is clamped, so the range test allows a margin between those two.
    const Case cases[] = {
        {"nothing given", std::nullopt, std::nullopt, std::nullopt, 0, 0, 0.02},
        {"version 55", 55, 1, 0.1, 40, 1, 0.1},
        {"version -1", -1, 1, 0.1, 0, 1, 0.1},
        {"version 40 kept", 40, 0, 0.1, 40, 0, 0.1},
        {"level 7", 3, 7, 0.1, 3, 4, 0.1},
        {"level -2", 3, -2, 0.1, 3, 0, 0.1},
        {"appearance 0.01", 0, 0, 0.01, 0, 0, 0.02},
        {"appearance 0.3", 0, 0, 0.3, 0, 0, 0.26},
        {"appearance just below the range stays", 0, 0, 0.01999995, 0, 0, 0.01999995},
        {"appearance just above the range stays", 0, 0, 0.26000005, 0, 0, 0.26000005},
        {"appearance 2e-7 below the range", 0, 0, 0.0199998, 0, 0, 0.02},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeQrImage("abc", c.version, c.level, c.appearance);
        EXPECT_EQ(encoder_.Log().configure, (std::array<int32_t, 3>{c.expectedVersion, c.expectedLevel, 5}));
        EXPECT_EQ(encoder_.Log().appearance, c.expectedAppearance);
    }
}

TEST_F(MakeQrImageTest, TextIsCutToItsFirst120Bytes) {
    const std::string a119(119, 'a');
    // The two GBK bytes of one character, lead byte first.
    const std::string lead = "中"_gbk.str();
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    // The cut counts bytes, not characters: with 119 bytes before it, a two-byte character keeps
    // only its lead byte as byte 120; with 118 before it, the character ends exactly at byte 120
    // and stays whole.
    const Case cases[] = {
        {"130 ASCII bytes", std::string(130, 'x'), std::string(120, 'x')},
        {"exactly 120 bytes", std::string(120, 'y'), std::string(120, 'y')},
        {"two-byte character across the 120th byte", a119 + lead + "z", a119 + lead.substr(0, 1)},
        {"two-byte character ending at byte 120", std::string(118, 'b') + lead + "z", std::string(118, 'b') + lead},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeQrImage(Text(c.text), 0, 0, 1.0);
        ASSERT_TRUE(encoder_.Log().message.has_value());
        EXPECT_EQ(*encoder_.Log().message, c.expected);
    }
}

// The crop's pixel (x, y) from the exported 1-bit file: true for white (table entry 1).
bool CropIsWhite(const Bytes& bytes, int32_t side, int32_t x, int32_t y) {
    // Row bytes rounded up to a multiple of 4; for a side of 360, 45 bytes become 48.
    const int32_t stride = (side + 31) / 32 * 4;
    // Data starts after the 62 bytes of headers and table, and rows are stored bottom first, so
    // crop row y is stored as row side - 1 - y.
    const uint8_t byte = bytes[62 + (side - 1 - y) * stride + x / 8];
    // The leftmost pixel of each byte is its high bit.
    return (byte >> (7 - x % 8)) & 1;
}

uint32_t FieldAt(const Bytes& bytes, int32_t offset) {
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

struct PictureCase {
    const char* name;
    std::function<int32_t(int32_t, int32_t)> colourAt;
    int32_t x0, y0, side;
    std::function<bool(int32_t, int32_t)> cropWhite;   // expected crop pixel, crop coordinates
    std::vector<int16_t> depths = {1, 4, 24, 32};       // pictures that can hold the colours
};

std::vector<PictureCase> PictureCases() {
    // Modules of 40 pixels in a checkerboard: the top row and left column have white gaps.
    auto checkerboard = [](int32_t x, int32_t y) {
        // Dark where the module count (x - 20) / 40 + (y - 20) / 40 is even, inside the 360-pixel
        // square from 20 to 379.
        return Inside(x, 20, 380) && Inside(y, 20, 380) && ((x - 20) / 40 + (y - 20) / 40) % 2 == 0 ? kBlack : kWhite;
    };
    return {
        {"symbol of 360 at (20, 20)", checkerboard, 20, 20, 360,
         [](int32_t x, int32_t y) { return (x / 40 + y / 40) % 2 == 1; }},
        {"only the last position dark on both edges counts",
         [](int32_t x, int32_t y) {
             // The side is the last offset at which both the top row and the left column are dark:
             // the top is dark up to x = 249 and the left edge goes further, so offset 229 is the
             // last and the side is 230; the gap from 100 to 199 does not stop it.
             const bool top = y == 20 && (Inside(x, 20, 100) || Inside(x, 200, 250));
             const bool left = x == 20 && Inside(y, 20, 380);
             return top || left ? kBlack : kWhite;
         },
         20, 20, 230,
         [](int32_t x, int32_t y) { return !((y == 0 && (x < 80 || Inside(x, 180, 230))) || x == 0); }},
        {"origin at (100, 20) stops at coordinate 399",
         [](int32_t x, int32_t y) { return x >= 100 && y >= 20 ? kBlack : kWhite; }, 100, 20, 300,
         [](int32_t, int32_t) { return false; }},
        {"symbol touching the left and top edges", [](int32_t, int32_t) { return kBlack; }, 0, 0, 399,
         [](int32_t, int32_t) { return false; }},
        {"near-black is light",
         [](int32_t x, int32_t y) {
             // A square of (1, 1, 1) before the symbol counts as light, so the origin is the first
             // pure black at (100, 100); indexed depths would store it as black, so only 24 and 32
             // bits run.
             if (Inside(x, 10, 60) && Inside(y, 10, 60)) return Rgb(1, 1, 1);
             return Inside(x, 100, 300) && Inside(y, 100, 300) ? kBlack : kWhite;
         },
         100, 100, 200, [](int32_t, int32_t) { return false; }, {24, 32}},
        {"greys take the nearer colour",
         [](int32_t x, int32_t y) {
             if (!Inside(x, 50, 150) || !Inside(y, 50, 150)) return kWhite;
             // 128 is 127 from white and 128 from black, so this column reads as white; 127 is
             // nearer black and reads dark. In the crop the white column is x = 10.
             if (x == 60) return Rgb(128, 128, 128);
             if (x == 61) return Rgb(127, 127, 127);
             return kBlack;
         },
         50, 50, 100, [](int32_t x, int32_t) { return x == 10; }, {24, 32}},
    };
}

// The output is always a 1-bit square with a black and white table, whatever the picture's depth.
TEST_F(MakeQrImageTest, SymbolIsFoundMeasuredAndCroppedAtEveryPictureDepth) {
    for (const PictureCase& c : PictureCases()) {
        for (int16_t depth : c.depths) {
            SCOPED_TRACE(testing::Message() << c.name << ", picture of " << depth << " bits");
            encoder_.WillWrite(Picture(c.colourAt, depth));
            const Bytes bytes = MakeQrImage("djxh12345678901", 0, 0, 1.0);
            const int32_t stride = (c.side + 31) / 32 * 4;
            ASSERT_EQ(bytes.size(), 62 + stride * c.side);
            EXPECT_EQ(FieldAt(bytes, 2), uint32_t(62 + stride * c.side));
            EXPECT_EQ(FieldAt(bytes, 10), 62u);
            EXPECT_EQ(FieldAt(bytes, 18), uint32_t(c.side));
            EXPECT_EQ(FieldAt(bytes, 22), uint32_t(c.side));
            EXPECT_EQ(FieldAt(bytes, 54), 0x00000000u);
            EXPECT_EQ(FieldAt(bytes, 58), 0x00FFFFFFu);
            for (int32_t x = 0; x < c.side; ++x)
                for (int32_t y = 0; y < c.side; ++y)
                    ASSERT_EQ(CropIsWhite(bytes, c.side, x, y), c.cropWhite(x, y)) << x << "," << y;
        }
    }
}

TEST_F(MakeQrImageTest, PictureWithoutDarkPixelsGivesAnEmptySquare) {
    encoder_.WillWrite(Picture([](int32_t, int32_t) { return kWhite; }));
    const Bytes bytes = MakeQrImage("abc", 0, 0, 1.0);
    // No dark pixel means a side of 0, which leaves only the headers and table: 62 bytes.
    ASSERT_EQ(bytes.size(), 62);
    EXPECT_EQ(FieldAt(bytes, 2), 62u);
    EXPECT_EQ(FieldAt(bytes, 18), 0u);
    EXPECT_EQ(FieldAt(bytes, 22), 0u);
}

TEST_F(MakeQrImageTest, NoUsablePictureGivesEmptyBytes) {
    struct Case {
        const char* name;
        std::optional<std::vector<uint8_t>> picture;
    };
    const Case cases[] = {
        {"no file written", std::nullopt},
        {"a text file", std::vector<uint8_t>(600, 'q')},
        {"a run-length picture", [] {
             std::vector<uint8_t> bytes = Picture([](int32_t, int32_t) { return kBlack; }, 8);
             // Offset 30 is the compression field; 1 marks an 8-bit run-length picture, which is
             // refused like the other cases.
             bytes[30] = 1;   // compression
             return bytes;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        encoder_.WillWrite(c.picture);
        EXPECT_TRUE(MakeQrImage("abc", 0, 0, 1.0).empty());
        // Even when no image is made, the temporary file does not remain.
        EXPECT_FALSE(FileExists(TemporaryImagePath()));
    }
}

TEST_F(MakeQrImageTest, StaleFileIsRemovedBeforeTheEncoderRuns) {
    const Text path = TemporaryImagePath();
    // A picture left at the path from before; the fake then writes nothing of its own.
    WriteFile(GbkToUtf8(path), Picture([](int32_t x, int32_t y) { return Inside(x, 20, 380) && Inside(y, 20, 380) ? kBlack : kWhite; }));
    ASSERT_TRUE(FileExists(path));
    encoder_.WillWrite(std::nullopt);
    EXPECT_TRUE(MakeQrImage("abc", 0, 0, 1.0).empty());
    // The fake found nothing at the path when the save ran, so the stale file was removed before
    // the encoder was called.
    EXPECT_FALSE(encoder_.Log().fileWasAtSavePath);
}

// An earlier picture that stays where it is (a virus scanner holds it on Windows; here a
// mount over the file refuses its removal, even to root) must not pass for this call's
// picture: the previous row's code would be saved under this row's name.
TEST_F(MakeQrImageTest, AnEarlierPictureThatCannotBeRemovedMakesNoPicture) {
    const Text path = TemporaryImagePath();
    const std::string file = GbkToUtf8(path);
    const std::string held = file + ".held";
    const std::vector<uint8_t> earlier =
        Picture([](int32_t x, int32_t y) { return Inside(x, 20, 380) && Inside(y, 20, 380) ? kBlack : kWhite; });
    WriteFile(held, earlier);
    WriteFile(file, earlier);
    // A bind mount of another file over the picture makes its removal fail for as long as the
    // mount holds.
    if (::mount(held.c_str(), file.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        ::unlink(held.c_str());
        ::unlink(file.c_str());
        // Without the right to mount, both files are removed and the test is skipped.
        GTEST_SKIP() << "cannot mount over the picture here (" << std::strerror(errno) << "); run as root";
    }
    encoder_.WillWrite(std::nullopt);
    const Bytes made = MakeQrImage("abc", 0, 0, 1.0);
    // Shows the earlier picture was still in place, so an empty result means it was not taken for
    // this call's picture.
    EXPECT_TRUE(FileExists(path)) << "the mount did not hold the picture";
    ::umount2(file.c_str(), MNT_DETACH);
    ::unlink(held.c_str());
    ::unlink(file.c_str());
    EXPECT_TRUE(made.empty()) << "the earlier picture passed for this one";
}

TEST_F(MakeQrImageTest, TemporaryFileLivesInAPrivateFolderOfThisProcess) {
    const Text path = TemporaryImagePath();
    ASSERT_FALSE(path.empty());
    const std::string file = GbkToUtf8(path);
    const std::string name = "二维码图片.bmp";
    // Keeps the substrings that follow within the string.
    ASSERT_GT(file.size(), name.size() + 1);
    EXPECT_EQ(file.substr(file.size() - name.size() - 1), "/" + name);
    const std::string folder = file.substr(0, file.size() - name.size() - 1);
    struct stat status {};
    ASSERT_EQ(::stat(folder.c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    // Only the owner may read, write or enter the folder.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_EQ(status.st_uid, ::getuid());
    EXPECT_NE(folder, GbkToUtf8(ProgramDirectory()));
    // Where /dev/shm is writable the folder must lie under it; rfind with position 0 is a prefix
    // test.
    if (::access("/dev/shm", W_OK | X_OK) == 0) {
        EXPECT_EQ(folder.rfind("/dev/shm/", 0), 0u) << folder;
    }
    // The same thread gets the same path on a later call.
    EXPECT_EQ(TemporaryImagePath(), path);
}

// Threads that make pictures at the same time never share a file: each has a folder of its
// own, which goes with the thread's ThreadPictureFolder.
TEST_F(MakeQrImageTest, EachThreadsFolderIsItsOwnAndGoesWithTheThread) {
    const auto folderOf = [](const Text& path) {
        const std::string file = GbkToUtf8(path);
        // The folder is everything before the last slash.
        return file.substr(0, file.rfind('/'));
    };
    const std::string own = folderOf(TemporaryImagePath());
    std::string helpers;
    std::thread([&] {
        const ThreadPictureFolder pictureFolder;
        helpers = folderOf(TemporaryImagePath());
        // The helper's folder exists while its ThreadPictureFolder lives; paths are UTF-8 here and
        // are turned back to GBK for FileExists.
        EXPECT_TRUE(FileExists(Utf8ToGbk(helpers)));
    }).join();
    EXPECT_NE(helpers, own);
    // After the join the helper's folder is gone, while this thread's folder stays.
    EXPECT_FALSE(FileExists(Utf8ToGbk(helpers))) << helpers << " stayed after its thread ended";
    EXPECT_TRUE(FileExists(Utf8ToGbk(own)));
}

}  // namespace
}  // namespace korvel
