#pragma once
// The code page 936 character walk, the one place that says where a GBK character ends.
// A lead byte (IsLeadByte) and the byte after it form one character, except a lead byte
// that is the last byte, which stands alone. Also the letter comparison the text
// primitives use.
#include <cstddef>
#include <string_view>

#include "core/AsciiCase.h"
#include "core/Text.h"

namespace korvel {

// How a walk takes a lead byte whose next byte is no second byte GBK defines (one below
// 0x40, 0x7F or 0xFF).
enum class TrailBytes {
    kAny,         // the text primitives: a lead byte and any byte after it are one character
    kValidOnly,   // as the code page converter reads it: such a lead byte stands alone
};

// True when the byte can follow a lead byte in a GBK character.
inline bool IsTrailByte(unsigned char byte) { return byte >= 0x40 && byte <= 0xFE && byte != 0x7F; }

// Moves offset past the character that begins there (offset must lie inside bytes).
// False, offset unchanged, for a lead byte that is the last byte: a scan of the text
// primitives stops there. Kept as branches: a scan's next position then does not wait for
// the byte to load, and a plain byte goes straight on, which keeps long columns fast to
// split.
inline bool StepOverCharacter(std::string_view bytes, std::size_t& offset, TrailBytes trail = TrailBytes::kAny) {
    if (!IsLeadByte(static_cast<unsigned char>(bytes[offset]))) [[likely]] {
        ++offset;
        return true;
    }
    if (offset + 1 >= bytes.size()) return false;
    offset += trail == TrailBytes::kValidOnly && !IsTrailByte(static_cast<unsigned char>(bytes[offset + 1])) ? 1 : 2;
    return true;
}

// The width of the character that begins at offset, 1 or 2; a lead byte that is the last
// byte stands alone. offset must lie inside bytes.
inline std::size_t CharacterWidth(std::string_view bytes, std::size_t offset, TrailBytes trail = TrailBytes::kAny) {
    std::size_t next = offset;
    return StepOverCharacter(bytes, next, trail) ? next - offset : 1;
}

namespace detail {

// True when sought stands at offset; the caller has checked that enough bytes remain.
// Folding goes byte by byte, so a byte of a two-byte character is folded too when it is
// an ASCII letter.
inline bool MatchesAt(std::string_view bytes, std::size_t offset, std::string_view sought, LetterCase letterCase) {
    if (letterCase == LetterCase::kExact) return bytes.compare(offset, sought.size(), sought) == 0;
    return EqualIgnoringAsciiCase(bytes.substr(offset, sought.size()), sought);
}

}  // namespace detail
}  // namespace korvel
