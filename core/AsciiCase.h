#pragma once
// ASCII letter case, the one fold the program knows: names compared "without regard to
// case" (libraries, automation classes and members, charsets, HTTP headers and schemes)
// and the text primitives' case-blind searches fold A-Z to a-z and nothing else, unit by
// unit. A byte of a two-byte GBK character is folded too when it is an ASCII letter.
#include <string>
#include <string_view>

namespace korvel {

// Whether a comparison of our own takes letter case as it stands or folds A-Z to a-z.
enum class LetterCase { kExact, kFoldAscii };

// A-Z become a-z; every other unit stays. For char, unsigned char and char16_t units.
template <typename Unit>
constexpr Unit FoldAscii(Unit unit) {
    return unit >= Unit('A') && unit <= Unit('Z') ? static_cast<Unit>(unit - Unit('A') + Unit('a')) : unit;
}

// The text with A-Z folded to a-z.
template <typename Unit>
std::basic_string<Unit> FoldedAscii(std::basic_string_view<Unit> text) {
    std::basic_string<Unit> folded(text);
    for (Unit& unit : folded) unit = FoldAscii(unit);
    return folded;
}
inline std::string FoldedAscii(std::string_view text) { return FoldedAscii<char>(text); }

// True when a and b are equal once A-Z are folded.
template <typename Unit>
constexpr bool EqualIgnoringAsciiCase(std::basic_string_view<Unit> a, std::basic_string_view<Unit> b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    }
    return true;
}
constexpr bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) { return EqualIgnoringAsciiCase<char>(a, b); }
constexpr bool EqualIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
    return EqualIgnoringAsciiCase<char16_t>(a, b);
}

}  // namespace korvel
