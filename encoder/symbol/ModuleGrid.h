#pragma once
// A square of modules, one bit each, kept row by row and also column by column, so the
// penalty rules read a column as cheaply as a row.
#include <cstdint>
#include <vector>

namespace korvel::encoder::symbol {

// 64-bit words per line of the widest symbol, 177 modules.
inline constexpr int kMaxLineWords = 3;

// Lines of bits: bit i % 64 of word i / 64 of line n is position i along line n. Bits past
// the side stay 0, so a line read beyond the symbol's edge reads light, as the quiet zone is.
class BitLines {
public:
    // side 1..192, all 0.
    explicit BitLines(int side)
        : side_(side), words_((side + 63) / 64), bits_(static_cast<std::size_t>(side) * words_, 0) {}

    int Side() const { return side_; }
    int Words() const { return words_; }
    // line and position 0..Side()-1; outside is the caller's mistake.
    bool Get(int line, int position) const { return (Line(line)[position / 64] >> (position % 64)) & 1; }
    void Set(int line, int position, bool value) {
        const uint64_t bit = uint64_t{1} << (position % 64);
        uint64_t& word = Line(line)[position / 64];
        word = value ? (word | bit) : (word & ~bit);
    }
    // Every line's positions 0..Side()-1 become 1.
    void SetAll() {
        for (int line = 0; line < side_; ++line) {
            for (int w = 0; w < words_; ++w) {
                const int inWord = side_ - 64 * w;
                Line(line)[w] = inWord >= 64 ? ~uint64_t{0} : (uint64_t{1} << inWord) - 1;
            }
        }
    }
    const uint64_t* Line(int line) const { return bits_.data() + static_cast<std::size_t>(line) * words_; }
    uint64_t* Line(int line) { return bits_.data() + static_cast<std::size_t>(line) * words_; }

private:
    int side_;
    int words_;
    std::vector<uint64_t> bits_;
};

// The same square twice: rows (line y, position x) and columns (line x, position y).
// x is the column and y the row from the top-left corner.
struct ModuleGrid {
    explicit ModuleGrid(int side) : rows(side), columns(side) {}

    int Side() const { return rows.Side(); }
    bool Get(int x, int y) const { return rows.Get(y, x); }
    void Set(int x, int y, bool value) {
        rows.Set(y, x, value);
        columns.Set(x, y, value);
    }

    BitLines rows;
    BitLines columns;
};

}  // namespace korvel::encoder::symbol
