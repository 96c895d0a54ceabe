#include "encoder/MonochromeBmp.h"

#include <cstring>

#include "core/LittleEndian.h"

namespace korvel::encoder {
namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kColourTableSize = 2 * 4;
constexpr uint32_t kPixelDataOffset = kFileHeaderSize + kInfoHeaderSize + kColourTableSize;  // 62

uint32_t RowBytes(int32_t width) { return ((static_cast<uint32_t>(width) + 31) / 32) * 4; }

// to[k] = ~from[k] for k < count; eight bytes at a time, then the rest one by one.
void InvertBytes(const uint8_t* from, std::size_t count, uint8_t* to) {
    std::size_t k = 0;
    for (; k + 8 <= count; k += 8) {
        uint64_t word;
        std::memcpy(&word, from + k, sizeof word);
        word = ~word;
        std::memcpy(to + k, &word, sizeof word);
    }
    for (; k < count; ++k) to[k] = static_cast<uint8_t>(~from[k]);
}

void WriteColour(LittleEndianWriter& out, Rgb colour) { out.Put8(colour.blue).Put8(colour.green).Put8(colour.red).Put8(0); }

}  // namespace

std::vector<uint8_t> MonochromeBmp(const TwoColourPicture& picture, Rgb bar, Rgb background) {
    const uint32_t rowBytes = RowBytes(picture.Width());
    const uint32_t pixelBytes = rowBytes * static_cast<uint32_t>(picture.Height());
    // Bits past the width and the row padding stay 1, the background.
    std::vector<uint8_t> file(kPixelDataOffset + pixelBytes, 0xFF);
    LittleEndianWriter out(file.data());
    out.Put8('B')
        .Put8('M')
        .Put32(kPixelDataOffset + pixelBytes)               // file size
        .Put16(0)                                           // reserved
        .Put16(0)                                           // reserved
        .Put32(kPixelDataOffset)                            // pixel data offset
        .Put32(kInfoHeaderSize)                             // header size
        .Put32(static_cast<uint32_t>(picture.Width()))      // width
        .Put32(static_cast<uint32_t>(picture.Height()))     // height, positive: bottom row first
        .Put16(1)                                           // planes
        .Put16(1)                                           // bits per pixel
        .Put32(0)                                           // compression: none
        .Put32(pixelBytes)                                  // image size
        .Put32(3780)                                        // horizontal pixels per metre (96 dpi)
        .Put32(3780)                                        // vertical pixels per metre
        .Put32(2)                                           // colours used
        .Put32(0);                                          // important colours: all
    WriteColour(out, bar);
    WriteColour(out, background);

    // The picture's rows are packed already with 1 for bar; the file wants 0 for bar (table
    // entry 0), so each byte is inverted, eight at a time.
    const auto packedBytes = static_cast<std::size_t>(picture.RowBytes());
    uint8_t* row = out.Position();
    for (int32_t y = picture.Height() - 1; y >= 0; --y, row += rowBytes) InvertBytes(picture.Row(y), packedBytes, row);
    return file;
}

}  // namespace korvel::encoder
