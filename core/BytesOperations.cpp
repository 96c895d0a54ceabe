/*
 * Byte-value helpers over Bytes and Text: conversions, length, left slice, zero-filled and copied
 * blocks, and joining. Non-positive counts give an empty result, and lengths stay 32-bit counts.
 */
#include "core/BytesOperations.h"

#include "core/FatalError.h"

namespace korvel {

Bytes TextToBytes(const Text& text) { return Bytes(text.c_str(), text.size()); }

Text BytesToText(const Bytes& bytes) { return Text(bytes.view()); }

int32_t BytesLength(const Bytes& bytes) { return bytes.size(); }

Bytes LeftBytes(const Bytes& bytes, int32_t n) {
    // When n reaches the length, the whole value is returned. A negative n gives an empty result,
    // since the Bytes constructor copies nothing for a length of 0 or less.
    if (n >= bytes.size()) return bytes;
    return Bytes(bytes.data(), n);
}

Bytes BlankBytes(int32_t n) {
    if (n <= 0) return {};
    return Bytes(std::vector<uint8_t>(static_cast<std::size_t>(n), 0));
}

Bytes BytesFromAddress(const void* address, int32_t n) { return Bytes(address, n); }

namespace detail {

Bytes ConcatByteList(std::initializer_list<const Bytes*> pieces) {
    int64_t total = 0;
    // The sum is kept in 64 bits so that long pieces do not wrap before the INT32_MAX check below.
    for (const Bytes* piece : pieces) total += piece->size();
    if (total == 0) return {};
    // The length is a 32-bit count: a longer result is an allocation that cannot be made.
    if (total > INT32_MAX) ReportAllocationFailure(total);
    std::vector<uint8_t> joined;
    joined.reserve(static_cast<std::size_t>(total));
    for (const Bytes* piece : pieces) joined.insert(joined.end(), piece->vector().begin(), piece->vector().end());
    return Bytes(std::move(joined));
}

}  // namespace detail

}  // namespace korvel
