#include "encoder/symbol/DataCodewords.h"

#include <algorithm>
#include <cassert>

#include "encoder/symbol/Capacity.h"

namespace korvel::encoder::symbol {
namespace {

constexpr unsigned kByteModeIndicator = 0b0100;
constexpr int kModeIndicatorBits = 4;
constexpr int kTerminatorBits = 4;
// Pad codewords, used in turn after the data.
constexpr uint8_t kPadCodewords[] = {0b11101100, 0b00010001};

// Bits of the character count in byte mode: 8 for versions 1 to 9, 16 for 10 to 40.
int CountBits(int version) { return version <= 9 ? 8 : 16; }

std::size_t DataBits(std::size_t byteCount, int version) {
    return kModeIndicatorBits + static_cast<std::size_t>(CountBits(version)) + 8 * byteCount;
}

// Appends bits most significant first into whole codewords, as many at a time as the last
// codeword has room for.
class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
    // value's lowest `count` bits, count 0..16.
    void Append(unsigned value, int count) {
        while (count > 0) {
            if (used_ % 8 == 0) out_.push_back(0);
            const int room = 8 - static_cast<int>(used_ % 8);
            const int taken = std::min(room, count);
            const unsigned chunk = (value >> (count - taken)) & ((1u << taken) - 1);
            out_.back() = static_cast<uint8_t>(out_.back() | (chunk << (room - taken)));
            used_ += static_cast<std::size_t>(taken);
            count -= taken;
        }
    }
    std::size_t Used() const { return used_; }

private:
    std::vector<uint8_t>& out_;
    std::size_t used_ = 0;
};

}  // namespace

std::optional<int> ChooseVersion(std::size_t byteCount, int minimumVersion, CorrectionLevel level) {
    for (int version = std::max(kLowestVersion, minimumVersion); version <= kHighestVersion; ++version) {
        const std::size_t capacityBits = 8 * static_cast<std::size_t>(DataCodewords(version, level));
        if (DataBits(byteCount, version) <= capacityBits) return version;
    }
    return std::nullopt;
}

// The terminator may be cut short, or left out, when the capacity ends first; the last
// codeword is then filled with zero bits, and the codewords still free take the pad
// codewords in turn.
std::vector<uint8_t> EncodeDataCodewords(std::string_view bytes, int version, CorrectionLevel level) {
    const std::size_t capacity = static_cast<std::size_t>(DataCodewords(version, level));
    assert(DataBits(bytes.size(), version) <= 8 * capacity);
    std::vector<uint8_t> codewords;
    codewords.reserve(capacity);
    BitWriter writer(codewords);
    writer.Append(kByteModeIndicator, kModeIndicatorBits);
    writer.Append(static_cast<unsigned>(bytes.size()), CountBits(version));
    for (const char byte : bytes) writer.Append(static_cast<uint8_t>(byte), 8);
    const std::size_t room = 8 * capacity - writer.Used();
    writer.Append(0, static_cast<int>(std::min<std::size_t>(kTerminatorBits, room)));
    // The last codeword's free bits are already zero.
    for (std::size_t i = 0; codewords.size() < capacity; ++i) codewords.push_back(kPadCodewords[i % 2]);
    return codewords;
}

}  // namespace korvel::encoder::symbol
