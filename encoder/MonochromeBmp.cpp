#include "encoder/MonochromeBmp.h"

#include "core/LittleEndian.h"

namespace korvel::encoder {
namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kColourTableSize = 2 * 4;
constexpr uint32_t kPixelDataOffset = kFileHeaderSize + kInfoHeaderSize + kColourTableSize;  // 62

void WriteColour(LittleEndianWriter& out, Rgb colour) { out.Put8(colour.blue).Put8(colour.green).Put8(colour.red).Put8(0); }

}  // namespace

std::vector<uint8_t> MonochromeBmp(const TwoColourPicture& picture, Rgb bar, Rgb background) {
    const std::vector<uint8_t>& rows = picture.Rows();
    const auto pixelBytes = static_cast<uint32_t>(rows.size());
    std::vector<uint8_t> file;
    file.reserve(kPixelDataOffset + pixelBytes);
    file.resize(kPixelDataOffset);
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
    // The picture holds its rows as the file does (bar 0, table entry 0), padding included.
    file.insert(file.end(), rows.begin(), rows.end());
    return file;
}

}  // namespace korvel::encoder
