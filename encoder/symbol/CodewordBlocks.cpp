#include "encoder/symbol/CodewordBlocks.h"

#include <array>
#include <cassert>

#include "encoder/symbol/Capacity.h"
#include "encoder/symbol/ReedSolomon.h"

namespace korvel::encoder::symbol {
namespace {

// The most blocks of any version and level (version 40 at level H).
constexpr int kMaxBlocks = 81;

struct BlockSpans {
    std::array<std::span<const uint8_t>, kMaxBlocks> data;
    int count = 0;
};

// Data codewords of each block, the short blocks first.
BlockSpans SplitIntoBlocks(std::span<const uint8_t> data, const BlockLayout& layout) {
    assert(layout.blocks <= kMaxBlocks);
    BlockSpans blocks;
    std::size_t start = 0;
    for (int i = 0; i < layout.blocks; ++i) {
        const std::size_t length = static_cast<std::size_t>(layout.shortBlockData + (i < layout.shortBlocks ? 0 : 1));
        blocks.data[static_cast<std::size_t>(i)] = data.subspan(start, length);
        start += length;
    }
    blocks.count = layout.blocks;
    return blocks;
}

// Column by column through the blocks' data: codeword i of every block that has one.
void InterleaveData(const BlockSpans& blocks, int longestBlock, std::vector<uint8_t>& out) {
    for (int i = 0; i < longestBlock; ++i) {
        for (int b = 0; b < blocks.count; ++b) {
            const std::span<const uint8_t> block = blocks.data[static_cast<std::size_t>(b)];
            if (static_cast<std::size_t>(i) < block.size()) out.push_back(block[static_cast<std::size_t>(i)]);
        }
    }
}

// Every block's error correction, written straight into its interleaved places: codeword i
// of block b lands at i x blocks + b after the data.
void InterleaveErrorCorrection(const BlockSpans& blocks, int perBlock, std::vector<uint8_t>& out) {
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(perBlock * blocks.count));
    std::array<uint8_t, kMaxErrorCorrectionCodewords> codewords{};
    for (int b = 0; b < blocks.count; ++b) {
        ErrorCorrectionCodewords(blocks.data[static_cast<std::size_t>(b)],
                                 std::span<uint8_t>(codewords.data(), static_cast<std::size_t>(perBlock)));
        for (int i = 0; i < perBlock; ++i) out[start + static_cast<std::size_t>(i * blocks.count + b)] = codewords[i];
    }
}

}  // namespace

std::vector<uint8_t> InterleavedCodewords(std::span<const uint8_t> data, int version, CorrectionLevel level) {
    assert(data.size() == static_cast<std::size_t>(DataCodewords(version, level)));
    const BlockLayout layout = Blocks(version, level);
    const BlockSpans blocks = SplitIntoBlocks(data, layout);
    std::vector<uint8_t> out;
    out.reserve(static_cast<std::size_t>(TotalCodewords(version)));
    const bool anyLongBlock = layout.shortBlocks < layout.blocks;
    InterleaveData(blocks, layout.shortBlockData + (anyLongBlock ? 1 : 0), out);
    InterleaveErrorCorrection(blocks, layout.errorCorrectionPerBlock, out);
    return out;
}

}  // namespace korvel::encoder::symbol
