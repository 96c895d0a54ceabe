#pragma once
// Copies a run of 1-bit pixels between rows whose bit offsets differ, whole bytes at a time.
#include <bit>
#include <cstdint>
#include <cstring>

namespace korvel {

// Eight bytes as one number, the first byte in the most significant place, so that a shift
// moves bits across byte boundaries the way 1-bit rows store them.
inline uint64_t LoadBigEndian(const uint8_t* at) {
    uint64_t word;
    std::memcpy(&word, at, sizeof word);
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
    return word;
}

// What happens to each bit on its way: kept, inverted, or replaced by 0 or 1. This is how
// a two-entry source table maps onto a two-entry destination table.
enum class BitMapping { kKeep, kInvert, kAllZero, kAllOne };

// Writes `count` bits from bit `sourceBit` of `source` to bit `destinationBit` of
// `destination`, bits counted from the most significant bit of the first byte. Only the
// bytes that hold bits of the run are read; bits outside the run keep their values.
void CopyBitRun(const uint8_t* source, int64_t sourceBit, uint8_t* destination, int64_t destinationBit,
                int64_t count, BitMapping mapping);

// CopyBitRun on `rows` rows at once: row r's run is read from source + r * sourceStride and
// written to destination + r * destinationStride (strides may be negative, as for rows
// stored bottom first), so what stays the same from row to row is worked out once.
void CopyBitRuns(const uint8_t* source, int64_t sourceStride, int64_t sourceBit, uint8_t* destination,
                 int64_t destinationStride, int64_t destinationBit, int64_t count, int64_t rows, BitMapping mapping);

}  // namespace korvel
