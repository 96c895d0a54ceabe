// Loading BMP files: what is accepted and read back, and a corpus of hostile files that
// must all fail cleanly.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "BmpFileBuilder.h"
#include "QrTestFiles.h"
#include "qr/Bitmap.h"

namespace korvel {
namespace {

using namespace testing_support;

// Each test gets a fresh temporary folder. Write stores the bytes there and returns the path in
// the form GbkPath gives, which is the form LoadFile is called with.
class BitmapFile : public testing::Test {
protected:
    // Reusing a name overwrites the earlier file, which the looping tests rely on.
    Text Write(const char* name, const std::vector<uint8_t>& bytes) {
        WriteFile(folder_.path() / name, bytes);
        return GbkPath(folder_.path() / name);
    }
    Text PathOf(const char* name) const { return GbkPath(folder_.path() / name); }

    TempFolder folder_;
};

// Turns exported Bytes into a vector so it compares directly with what the builder returns.
std::vector<uint8_t> AsVector(const Bytes& bytes) { return bytes.vector(); }

TEST_F(BitmapFile, EveryDepthRoundTripsThroughAFile) {
    // 37 pixels never fill a row evenly: at 1 bit they take 5 bytes, padded to 8, and at 24 bits
    // they take 111, padded to 112.
    for (int16_t depth : {int16_t{1}, int16_t{4}, int16_t{8}, int16_t{16}, int16_t{24}, int16_t{32}}) {
        SCOPED_TRACE(depth);
        Bitmap original;
        ASSERT_TRUE(original.CreateBlank(37, 5, depth, kWhite));
        for (int32_t x = 0; x < 37; ++x)
            for (int32_t y = 0; y < 5; ++y)
                if ((x + 2 * y) % 3 == 0) original.SetPixel(x, y, Rgb(255, 0, 0));
        const Bytes exported = original.ToBmpBytes();
        Bitmap loaded;
        ASSERT_TRUE(loaded.LoadFile(Write("round.bmp", exported.vector())));
        EXPECT_TRUE(loaded.LastError().empty());
        // Pixels are compared with the original's rather than with red, so whatever a depth stores
        // for red, the file must give it back unchanged.
        for (int32_t x = 0; x < 37; ++x)
            for (int32_t y = 0; y < 5; ++y) ASSERT_EQ(loaded.GetPixel(x, y), original.GetPixel(x, y)) << x << "," << y;
        // Exporting the loaded image gives the very bytes it was read from.
        EXPECT_EQ(loaded.ToBmpBytes(), exported);
    }
}

// Taking the file gives the bytes a copy would, for an image made and for one loaded in
// place, and leaves the bitmap empty.
TEST_F(BitmapFile, TakingTheFileGivesTheSameBytesAndEmptiesTheBitmap) {
    Bitmap made;
    ASSERT_TRUE(made.CreateBlank(37, 5, 1, kWhite));
    made.SetPixel(3, 2, kBlack);
    const Bytes copied = made.ToBmpBytes();
    Bitmap loaded;
    ASSERT_TRUE(loaded.LoadFile(Write("taken.bmp", copied.vector())));
    for (Bitmap* bitmap : {&made, &loaded}) {
        // The first take returns the bytes and leaves no error. The second finds nothing, returns
        // empty and sets an error.
        EXPECT_EQ(bitmap->TakeBmpBytes(), copied);
        EXPECT_TRUE(bitmap->LastError().empty());
        EXPECT_TRUE(bitmap->IsEmpty());
        EXPECT_EQ(bitmap->Width(), 0);
        EXPECT_TRUE(bitmap->TakeBmpBytes().empty());
        EXPECT_FALSE(bitmap->LastError().empty());
    }
}

TEST_F(BitmapFile, TwentyFourBitComponentsReadAsColourValues) {
    // One row of three pixels, stored blue, green, red, then 3 bytes of padding.
    const Text path = Write("three.bmp", Bmp().Size(3, 1).Depth(24).Pixels(std::vector<uint8_t>{0, 0, 0, 255, 255, 255, 0, 0, 255, 0, 0, 0}).Build());
    Bitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFile(path));
    // The colour value holds red in the low byte: black reads 0, white reads 16777215 (0xFFFFFF),
    // and the third pixel, stored 0, 0, 255, reads 255.
    EXPECT_EQ(bitmap.GetPixel(0, 0), 0);
    EXPECT_EQ(bitmap.GetPixel(1, 0), 16777215);
    EXPECT_EQ(bitmap.GetPixel(2, 0), 255);
}

TEST_F(BitmapFile, RowsAreStoredBottomFirst) {
    // 1-bit, 2 x 2, table black then white; stored rows: bottom 01, top 10.
    const Text path = Write("rows.bmp", Bmp().Size(2, 2).Depth(1).Table(std::vector<uint32_t>{0x000000, 0xFFFFFF}).Pixels(std::vector<uint8_t>{0x40, 0, 0, 0, 0x80, 0, 0, 0}).Build());
    Bitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFile(path));
    // y counts from the top, so the top row is the one stored second, 0x80 (bits 1 0), and reads
    // white then black.
    EXPECT_EQ(bitmap.GetPixel(0, 0), kWhite);
    EXPECT_EQ(bitmap.GetPixel(1, 0), kBlack);
    EXPECT_EQ(bitmap.GetPixel(0, 1), kBlack);
    EXPECT_EQ(bitmap.GetPixel(1, 1), kWhite);
}

TEST_F(BitmapFile, CoreHeaderIsWidenedWithItsThreeByteTable) {
    // 3 x 6 at 1 bit; the top row differs so the row order shows. The file is 14 + 12 +
    // 6 + 24 = 56 bytes, above the 54 every file needs.
    std::vector<uint8_t> rows(24, 0);
    // Rows are 4 bytes each, so byte 20 begins the sixth stored row, the top one. 0xA0 sets bits 1
    // 0 1, so the top row reads white, table entry 0, white.
    rows[20] = 0xA0;
    const std::vector<uint32_t> table = {0x102030, 0xFFFFFF};
    const Text path = Write("core.bmp", Bmp().HeaderSize(12).Size(3, 6).Depth(1).Table(table).Pixels(rows).Build());
    Bitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFile(path));
    EXPECT_EQ(bitmap.GetPixel(0, 0), kWhite);
    EXPECT_EQ(bitmap.GetPixel(1, 0), Rgb(0x10, 0x20, 0x30));
    EXPECT_EQ(bitmap.GetPixel(2, 0), kWhite);
    // The bottom row is all zero and reads table entry 0.
    EXPECT_EQ(bitmap.GetPixel(0, 5), Rgb(0x10, 0x20, 0x30));
    // Exported with a 40-byte header (other six fields 0) and 4-byte table entries.
    EXPECT_EQ(AsVector(bitmap.ToBmpBytes()), Bmp().Size(3, 6).Depth(1).Table(table).Pixels(rows).Build());
}

// The same 1-bit picture stored in the usual layout (kept as it is read) and in layouts that
// must be rebuilt: each loads the same pixels and exports the same file.
TEST_F(BitmapFile, EveryLayoutOfOnePictureExportsTheSameFile) {
    std::vector<uint8_t> rows(4 * 6);   // six rows: a core-header file still reaches 54 bytes
    // Rows are 4 bytes each (20 bits, padded). Byte 0 opens the bottom row, byte 5 is the second
    // byte of the row above it, and byte 8 lies in the third row, which no check reads.
    rows[0] = 0xA5;
    rows[5] = 0x3C;
    rows[8] = 0xF0;
    const std::vector<uint32_t> table = {0x000000, 0xFFFFFF};
    // Six filler bytes of 0x77 come before the rows. The offset 62 + 6 skips them, 62 being 14 +
    // 40 + two 4-byte table entries.
    std::vector<uint8_t> rowsAfterAGap(6 + rows.size(), 0x77);
    std::copy(rows.begin(), rows.end(), rowsAfterAGap.begin() + 6);
    std::vector<uint8_t> rowsWithTrailingBytes = rows;
    // Nine 0x99 bytes follow the last row.
    rowsWithTrailingBytes.resize(rows.size() + 9, 0x99);
    struct Layout {
        const char* name;
        std::vector<uint8_t> file;
    };
    const Layout layouts[] = {
        {"usual", Bmp().Size(20, 6).Depth(1).Table(table).Pixels(rows).Build()},
        {"a gap before the rows", Bmp().Size(20, 6).Depth(1).Table(table).PixelOffset(62 + 6).Pixels(rowsAfterAGap).Build()},
        {"bytes after the rows", Bmp().Size(20, 6).Depth(1).Table(table).Pixels(rowsWithTrailingBytes).Build()},
        {"core header", Bmp().HeaderSize(12).Size(20, 6).Depth(1).Table(table).Pixels(rows).Build()},
    };
    const std::vector<uint8_t> expected = Bmp().Size(20, 6).Depth(1).Table(table).Pixels(rows).Build();
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        Bitmap bitmap;
        ASSERT_TRUE(bitmap.LoadFile(Write("layout.bmp", layout.file)));
        EXPECT_EQ(bitmap.GetPixel(0, 5), kWhite);    // 0xA5: the bottom row, stored first
        EXPECT_EQ(bitmap.GetPixel(1, 5), kBlack);
        EXPECT_EQ(bitmap.GetPixel(10, 4), kWhite);   // 0x3C in the next row's second byte
        EXPECT_EQ(bitmap.GetPixel(9, 4), kBlack);
        // However the file was laid out, the export is the usual layout.
        EXPECT_EQ(AsVector(bitmap.ToBmpBytes()), expected);
    }
}

TEST_F(BitmapFile, ThirtyTwoBitWriteKeepsTheSpareByte) {
    const Text path = Write("spare.bmp", Bmp().Size(1, 1).Depth(32).Pixels(std::vector<uint8_t>{1, 2, 3, 0xAB}).Build());
    Bitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFile(path));
    // Stored 1, 2, 3 is blue, green, red, so it reads Rgb(3, 2, 1).
    EXPECT_EQ(bitmap.GetPixel(0, 0), Rgb(3, 2, 1));
    ASSERT_TRUE(bitmap.SetPixel(0, 0, Rgb(9, 8, 7)));
    const Bytes bytes = bitmap.ToBmpBytes();
    // 58 = 54 header bytes + one 4-byte pixel.
    ASSERT_EQ(bytes.size(), 58);
    // The new colour is stored 7, 8, 9, and the fourth byte keeps the 0xAB it was read with.
    EXPECT_EQ(std::vector<uint8_t>(bytes.vector().begin() + 54, bytes.vector().end()), (std::vector<uint8_t>{7, 8, 9, 0xAB}));
}

// A short table may leave pixel indices without an entry: they read as black and never
// reach past the table.
TEST_F(BitmapFile, IndexBeyondAShortTableReadsBlack) {
    const Text path = Write("short-table.bmp", Bmp().Size(2, 1).Depth(8).ColoursUsed(1).Table(std::vector<uint32_t>{0xFFFFFF}).Pixels(std::vector<uint8_t>{0, 200, 0, 0}).Build());
    Bitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFile(path));
    EXPECT_EQ(bitmap.GetPixel(0, 0), kWhite);
    EXPECT_EQ(bitmap.GetPixel(1, 0), kBlack);
    EXPECT_TRUE(bitmap.LastError().empty());
    // 54 + one 4-byte table entry + a 2-byte row padded to 4.
    EXPECT_EQ(bitmap.ToBmpBytes().size(), 54 + 4 + 4);
}

TEST_F(BitmapFile, ImageWithoutColumnsLoadsButHoldsNoPixel) {
    // One pixel byte is given, though no row holds a pixel.
    const Text path = Write("no-columns.bmp", Bmp().Size(0, 5).Depth(24).Pixels(std::vector<uint8_t>{0}).Build());
    Bitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFile(path));
    // Any read finds no pixel: it returns 0 and sets the out-of-bounds error text.
    EXPECT_EQ(bitmap.GetPixel(0, 0), 0);
    EXPECT_EQ(bitmap.LastError(), OutOfBoundsText());
}

TEST_F(BitmapFile, MissingFileKeepsThePreviousImage) {
    Bitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBlank(2, 2, 24, kWhite));
    for (const char* name : {"missing.bmp", ""}) {
        SCOPED_TRACE(name);
        // An empty name is passed as a default Text rather than as the folder's path.
        EXPECT_FALSE(bitmap.LoadFile(*name ? PathOf(name) : Text()));
        EXPECT_EQ(bitmap.LastError(), CannotOpenText());
        EXPECT_EQ(bitmap.GetPixel(1, 1), kWhite);
    }
    // A folder cannot be read as a file either.
    EXPECT_FALSE(bitmap.LoadFile(GbkPath(folder_.path())));
    EXPECT_EQ(bitmap.LastError(), CannotOpenText());
    // A file that cannot be opened leaves the earlier 2 × 2 image in place, unlike the rejected
    // files below, which empty the bitmap.
    EXPECT_FALSE(bitmap.IsEmpty());
}

TEST_F(BitmapFile, ChineseFileNameIsFound) {
    const std::vector<uint8_t> bytes = Bmp().Size(1, 1).Depth(24).Pixels(std::vector<uint8_t>{0, 0, 255, 0}).Build();
    WriteFile(folder_.path() / "二维码图片.bmp", bytes);
    Bitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFile(GbkPath(folder_.path() / "二维码图片.bmp")));
    EXPECT_EQ(bitmap.GetPixel(0, 0), 255);
}

TEST_F(BitmapFile, FileBeyondTheLargestImageIsRejectedUnread) {
    const auto path = folder_.path() / "huge.bmp";
    WriteFile(path, Bmp().Size(1, 1).Pixels(std::vector<uint8_t>{0, 0, 0, 0}).Build());
    // 2^31 bytes, one more than the largest int32_t.
    ASSERT_EQ(::truncate(path.c_str(), off_t{1} << 31), 0);   // sparse: no disk space used
    Bitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBlank(1, 1, 1, kBlack));
    EXPECT_FALSE(bitmap.LoadFile(GbkPath(path)));
    EXPECT_EQ(bitmap.LastError(), UnsupportedText());
    // Unlike a missing file, a rejected one discards the blank image made above.
    EXPECT_TRUE(bitmap.IsEmpty());
}

struct HostileCase {
    const char* name;
    std::vector<uint8_t> bytes;
};

// Takes its own copy, so each case changes only the vector it was given.
std::vector<uint8_t> Truncated(std::vector<uint8_t> bytes, size_t length) {
    bytes.resize(length);
    return bytes;
}

// Takes its own copy; the offset must lie inside the vector.
std::vector<uint8_t> WithByte(std::vector<uint8_t> bytes, size_t offset, uint8_t value) {
    bytes[offset] = value;
    return bytes;
}

std::vector<uint8_t> Zeros(size_t count) { return std::vector<uint8_t>(count, 0); }
std::vector<uint32_t> Entries(size_t count) { return std::vector<uint32_t>(count, 0xFFFFFF); }
// The rows of a 4 x 2 picture at 24 bits: two rows of 12 bytes.
std::vector<uint8_t> Bytes24() { return std::vector<uint8_t>(24, 0x7F); }

// A valid 4 × 2 file at the builder's default depth; several cases change one byte of it or cut it
// short.
std::vector<uint8_t> GoodFile() { return Bmp().Size(4, 2).Pixels(Bytes24()).Build(); }

std::vector<HostileCase> HostileFiles() {
    // At 32 bits, kMax pixels need far more than the 64 pixel bytes given, and kMax × 4 does not
    // fit in 32 bits.
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // Offset 14 is the first byte of the 40-byte header's size field, so writing 0 there makes
    // that size 0. Cutting at 14 + 40 + 62 leaves the sixteen 4-byte table entries two bytes short
    // of their 64. A pixel offset of 54 + 24 points at the file's end.
    return {
        {"empty file", {}},
        {"53 bytes", Truncated(GoodFile(), 53)},
        {"text file", std::vector<uint8_t>(100, 'a')},
        {"signature BN", WithByte(GoodFile(), 1, 'N')},
        {"declared size beyond the file", Bmp().FileSize(1000).Size(4, 2).Pixels(Bytes24()).Build()},
        {"header size 108", Bmp().HeaderSize(108).Size(4, 2).Pixels(Bytes24()).Build()},
        {"header size 0", WithByte(GoodFile(), 14, 0)},
        {"2 bits per pixel", Bmp().Size(4, 2).Depth(2).Table(Entries(4)).Pixels(Zeros(8)).Build()},
        {"full 8-bit table missing", Bmp().Size(4, 1).Depth(8).Pixels(Zeros(4)).Build()},
        {"colours used past the file", Bmp().Size(4, 1).Depth(8).ColoursUsed(0xFFFFFFFF).Table(Entries(1)).Pixels(Zeros(4)).Build()},
        {"colours used 300 for 8 bits", Bmp().Size(4, 1).Depth(8).ColoursUsed(300).Table(Entries(300)).Pixels(Zeros(4)).Build()},
        {"colours used 3 for 1 bit", Bmp().Size(4, 1).Depth(1).ColoursUsed(3).Table(Entries(3)).Pixels(Zeros(4)).Build()},
        {"table cut by the file's end", Truncated(Bmp().Depth(4).Table(Entries(16)).Pixels(Zeros(4)).Build(), 14 + 40 + 62)},
        {"pixel offset at the end", Bmp().PixelOffset(54 + 24).Size(4, 2).Pixels(Bytes24()).Build()},
        {"pixel offset far beyond", Bmp().PixelOffset(0xFFFFFFF0).Size(4, 2).Pixels(Bytes24()).Build()},
        {"run-length 8", Bmp().Size(4, 2).Depth(8).Compression(1).Table(Entries(256)).Pixels({0, 1, 0, 0}).Build()},
        {"run-length 4", Bmp().Size(4, 2).Depth(4).Compression(2).Table(Entries(16)).Pixels({0, 1, 0, 0}).Build()},
        {"bit fields", Bmp().Size(4, 2).Depth(16).Compression(3).Pixels(Zeros(16)).Build()},
        {"negative height (top row first)", Bmp().Size(4, -2).Pixels(Bytes24()).Build()},
        {"negative width", Bmp().Size(-4, 2).Pixels(Bytes24()).Build()},
        {"one row short", Bmp().Size(4, 2).Pixels(Zeros(23)).Build()},
        {"huge width", Bmp().Size(kMax, 1).Depth(32).Pixels(Zeros(64)).Build()},
        {"huge height", Bmp().Size(1, kMax).Depth(32).Pixels(Zeros(64)).Build()},
        {"huge width and height", Bmp().Size(kMax, kMax).Depth(32).Pixels(Zeros(64)).Build()},
        {"core header with huge size", Bmp().HeaderSize(12).Size(0xFFFF, 0xFFFF).Pixels(Zeros(64)).Build()},
        {"planes 0", Bmp().Size(4, 2).Planes(0).Pixels(Bytes24()).Build()},
        {"planes 2", Bmp().Size(4, 2).Planes(2).Pixels(Zeros(48)).Build()},
    };
}

TEST_F(BitmapFile, HostileFilesFailCleanlyAndLeaveTheBitmapEmpty) {
    // Each file is written over the same name and loaded into a bitmap that held a 3 × 3 image. It
    // must fail with the unsupported text, leave the bitmap empty and export nothing.
    for (const HostileCase& c : HostileFiles()) {
        SCOPED_TRACE(c.name);
        Bitmap bitmap;
        ASSERT_TRUE(bitmap.CreateBlank(3, 3, 24, kWhite));
        EXPECT_FALSE(bitmap.LoadFile(Write("hostile.bmp", c.bytes)));
        EXPECT_EQ(bitmap.LastError(), UnsupportedText());
        EXPECT_TRUE(bitmap.IsEmpty());
        EXPECT_TRUE(bitmap.ToBmpBytes().empty());
    }
}

TEST_F(BitmapFile, TheGoodFileOfTheCorpusLoads) {
    // The unaltered base file loads, so each rejection above comes from the change made to it.
    Bitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFile(Write("good.bmp", GoodFile())));
    EXPECT_EQ(bitmap.GetPixel(3, 1), Rgb(0x7F, 0x7F, 0x7F));
}

}  // namespace
}  // namespace korvel
