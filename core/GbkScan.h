#pragma once
// Byte-level helpers shared by the text primitives. They work on GBK bytes held in a
// string_view; a lead byte (IsLeadByte) and the byte after it form one character,
// except a lead byte that is the last byte, which stands alone.
#include <cstddef>
#include <string_view>

#include "core/AsciiCase.h"
#include "core/Text.h"

namespace korvel::detail {

enum class LetterCase { kExact, kFoldAscii };

// The width of the character that begins at offset: 2 for a lead byte followed by another
// byte, 1 otherwise. offset must lie inside bytes.
inline std::size_t CharacterWidth(std::string_view bytes, std::size_t offset) {
    return IsLeadByte(static_cast<unsigned char>(bytes[offset])) && offset + 1 < bytes.size() ? 2 : 1;
}

// True when sought stands at offset; the caller has checked that enough bytes remain.
// Folding goes byte by byte, so a byte of a two-byte character is folded too when it is
// an ASCII letter.
inline bool MatchesAt(std::string_view bytes, std::size_t offset, std::string_view sought, LetterCase letterCase) {
    if (letterCase == LetterCase::kExact) return bytes.compare(offset, sought.size(), sought) == 0;
    return EqualIgnoringAsciiCase(bytes.substr(offset, sought.size()), sought);
}

}  // namespace korvel::detail
