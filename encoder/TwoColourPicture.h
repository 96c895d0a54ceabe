#pragma once
// A picture of two colours, bar and background, before it is given a file format. It is held
// as the pixel rows of a 1-bit BMP file: bottom row first, each row padded to a multiple of 4
// bytes, 8 pixels a byte with the leftmost pixel in the most significant bit, 0 for bar
// (colour table entry 0) and 1 for background, the bits past the width and the padding
// included. Writing the file copies the rows as they are, without visiting a pixel.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace korvel::encoder {

class TwoColourPicture {
public:
    // All background; width and height 1 or more.
    TwoColourPicture(int32_t width, int32_t height)
        : width_(width), height_(height), stride_((width + 31) / 32 * 4),
          bits_(static_cast<std::size_t>(stride_) * height, 0xFF) {}

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    // The rows as the BMP file holds them, bottom row first, each padded to 4 bytes.
    const std::vector<uint8_t>& Rows() const { return bits_; }
    // x is the column and y the row from the top-left corner; callers keep them inside.
    bool IsBar(int32_t x, int32_t y) const { return (Row(y)[x / 8] & Bit(x)) == 0; }
    void SetBar(int32_t x, int32_t y) { Row(y)[x / 8] &= static_cast<uint8_t>(~Bit(x)); }
    // Pixels x .. x + count - 1 of row y become bar. The bytes at either end of the run take
    // a mask, the whole bytes between them are cleared.
    void SetBarRun(int32_t x, int32_t y, int32_t count) {
        if (count <= 0) return;
        const int32_t last = x + count - 1;
        uint8_t* row = Row(y);
        const auto fromBit = static_cast<uint8_t>(0xFFu >> (x % 8));            // bits x % 8 .. 7
        const auto toBit = static_cast<uint8_t>(0xFF00u >> (last % 8 + 1));     // bits 0 .. last % 8
        if (x / 8 == last / 8) {
            row[x / 8] &= static_cast<uint8_t>(~(fromBit & toBit));
            return;
        }
        row[x / 8] &= static_cast<uint8_t>(~fromBit);
        for (int32_t byte = x / 8 + 1; byte < last / 8; ++byte) row[byte] = 0x00;
        row[last / 8] &= static_cast<uint8_t>(~toBit);
    }
    // Row y from pixel x on takes count cells of cellWidth pixels each (1 or more), cell k bar
    // when cells[k] is not 0 and background when it is; pixels before x keep their values, and
    // the row must be background from x on. Callers keep the cells inside the row. Cells of a
    // QR symbol follow no pattern a branch predictor could learn, so the bits are gathered
    // without a branch per cell, 64 at a time, and cells too wide for that go run by run.
    void SetCells(int32_t x, int32_t y, const uint8_t* cells, int32_t count, int32_t cellWidth) {
        if (cellWidth > kWidestGatheredCell) {
            for (int32_t k = 0; k < count; ++k) {
                if (cells[k]) SetBarRun(x + k * cellWidth, y, cellWidth);
            }
            return;
        }
        uint8_t* out = Row(y) + x / 8;
        const uint64_t cell = (uint64_t{1} << cellWidth) - 1;
        // Gathered with 1 for bar; the next bits go to the top of `gathered`, whose first
        // `held` bits are waiting, and each byte is stored inverted, as the rows hold it.
        uint64_t gathered = static_cast<uint64_t>(static_cast<uint8_t>(~*out)) << 56;
        int held = x % 8;
        for (int32_t k = 0; k < count; ++k) {
            gathered |= (cell & (0 - uint64_t{cells[k] != 0})) << (64 - held - cellWidth);
            held += cellWidth;
            for (; held >= 8; held -= 8, gathered <<= 8) *out++ = static_cast<uint8_t>(~(gathered >> 56));
        }
        if (held > 0) *out = static_cast<uint8_t>(~(gathered >> 56));
    }
    // Rows from + 1 .. from + count - 1 become copies of row `from`; callers keep them inside.
    // The copied block doubles with each copy, so n rows take about log2(n) copies. Rows
    // further down lie lower in memory.
    void RepeatRow(int32_t from, int32_t count) {
        const auto stride = static_cast<std::size_t>(stride_);
        for (int32_t done = 1; done < count;) {
            const int32_t copied = std::min(done, count - done);
            // Rows from .. from + copied - 1, all copies already, to the rows below those done.
            std::memcpy(Row(from + done + copied - 1), Row(from + copied - 1), copied * stride);
            done += copied;
        }
    }

private:
    // A cell and the bits still waiting (at most 7) fit 64 bits.
    static constexpr int32_t kWidestGatheredCell = 56;

    uint8_t* Row(int32_t y) { return bits_.data() + static_cast<std::size_t>(height_ - 1 - y) * stride_; }
    const uint8_t* Row(int32_t y) const {
        return bits_.data() + static_cast<std::size_t>(height_ - 1 - y) * stride_;
    }
    static uint8_t Bit(int32_t x) { return static_cast<uint8_t>(0x80u >> (x % 8)); }

    int32_t width_;
    int32_t height_;
    int32_t stride_;
    std::vector<uint8_t> bits_;
};

}  // namespace korvel::encoder
