#pragma once
// A whole file read into memory.
#include <cstdint>
#include <vector>

namespace korvel {

struct WholeFile {
    bool opened = false;      // false: missing, unreadable or not a regular file
    bool tooLarge = false;    // opened, but longer than the limit; nothing was read
    std::vector<uint8_t> bytes;
};

}  // namespace korvel
