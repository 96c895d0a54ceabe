#include "sheet/Deflate.h"

#include <zlib.h>

#include "core/FatalError.h"

namespace korvel::sheet {
namespace {

// Page streams repeat the same few operators: level 3 already takes one to about an eighth
// of its size (16 KB to 2.2 KB for a medium page), and zlib's default level 6 saves only a
// sixth more of that, for more time per page.
constexpr int kLevel = 3;

}  // namespace

std::string Deflate(std::string_view bytes) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string deflated(size, '\0');
    const int result =
        compress2(reinterpret_cast<Bytef*>(deflated.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                  static_cast<uLong>(bytes.size()), kLevel);
    // With the bound as room, compress2 fails only for want of memory.
    if (result != Z_OK) ReportAllocationFailure(static_cast<int64_t>(size));
    deflated.resize(size);
    return deflated;
}

}  // namespace korvel::sheet
