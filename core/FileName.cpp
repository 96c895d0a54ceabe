/*
 * Both walks step through a GBK name one character at a time with kValidOnly, testing only
 * one-byte characters. A forbidden or separator byte that is the second byte of a valid two-byte
 * character is never matched.
 */
#include "core/FileName.h"

#include "core/GbkScan.h"

namespace korvel {

bool IsForbiddenInFileName(unsigned char byte) {
    static constexpr std::string_view kForbidden = "\\/:*?\"<>|";
    return byte < 0x20 || byte == 0x7F || kForbidden.find(static_cast<char>(byte)) != std::string_view::npos;
}

bool IsPortableFileName(std::string_view name) {
    for (std::size_t offset = 0; offset < name.size();) {
        const std::size_t width = CharacterWidth(name, offset, TrailBytes::kValidOnly);
        if (width == 1 && IsForbiddenInFileName(static_cast<unsigned char>(name[offset]))) return false;
        offset += width;
    }
    return true;
}

std::size_t FileNameStart(std::string_view path, char separator) {
    std::size_t start = 0;
    for (std::size_t offset = 0; offset < path.size();) {
        const std::size_t width = CharacterWidth(path, offset, TrailBytes::kValidOnly);
        // Each later separator moves start: for "d/x/y.txt" and '/', start goes to 2, then 4.
        if (width == 1 && path[offset] == separator) start = offset + 1;
        offset += width;
    }
    return start;
}

}  // namespace korvel
