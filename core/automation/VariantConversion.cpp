/*
 * Converts automation variants to integer, real, boolean, string or a declared parameter type,
 * giving nothing where a value does not convert. Text is read as a number by a locale-free parser.
 * Reals become integers by rounding half to even, with a range check. Reals are written as strings
 * with fifteen significant digits.
 */
#include "core/automation/VariantConversion.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "core/AsciiCase.h"
#include "core/AsciiRange.h"

namespace korvel::automation {
namespace {

// A string holding a number, read without regard to the process locale: optional blanks,
// an optional sign, digits with an optional "." and an optional exponent, optional blanks.
std::optional<double> ParseNumber(const std::u16string& text) {
    const std::optional<std::string> narrowed = NarrowedAscii(text);
    if (!narrowed) return std::nullopt;
    const std::string& ascii = *narrowed;
    const std::size_t first = ascii.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    const std::size_t last = ascii.find_last_not_of(' ');
    std::string_view number(ascii.data() + first, last - first + 1);
    // from_chars takes a leading minus but not a plus, so the plus is dropped here.
    if (number.starts_with('+')) number.remove_prefix(1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The whole trimmed text must be consumed, so "12abc" fails; a value outside double's range
    // fails through the error code.
    if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
    if (!std::isfinite(value)) return std::nullopt;   // "inf" and "nan" are words, not numbers
    return value;
}

std::optional<int32_t> RoundToInteger(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    // Half to even, as automation's conversions round; the default rounding mode does it.
    const double rounded = std::nearbyint(value);
    // The check is on the rounded value: 2147483647.4 passes, while 2147483647.5 rounds to
    // 2147483648 and is refused.
    if (rounded < std::numeric_limits<int32_t>::min() || rounded > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(rounded);
}

// Widens each byte to one UTF-16 unit, which is right only for ASCII input such as the digits
// passed here.
std::u16string AsciiToUtf16(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }

}  // namespace

std::optional<int32_t> ToInteger(const Variant& value) {
    switch (value.kind()) {
        case Variant::Kind::kEmpty: return 0;
        case Variant::Kind::kInteger: return *value.integer();
        // True counts as -1 and false as 0, here and in ToReal.
        case Variant::Kind::kBoolean: return *value.boolean() ? -1 : 0;
        case Variant::Kind::kReal: return RoundToInteger(*value.real());
        case Variant::Kind::kString: {
            const std::optional<double> number = ParseNumber(*value.string());
            if (!number) return std::nullopt;
            return RoundToInteger(*number);
        }
        // Any other kind has no integer value.
        default: return std::nullopt;
    }
}

std::optional<double> ToReal(const Variant& value) {
    switch (value.kind()) {
        case Variant::Kind::kEmpty: return 0.0;
        case Variant::Kind::kInteger: return *value.integer();
        case Variant::Kind::kBoolean: return *value.boolean() ? -1.0 : 0.0;
        case Variant::Kind::kReal: return *value.real();
        case Variant::Kind::kString: return ParseNumber(*value.string());
        default: return std::nullopt;
    }
}

std::optional<bool> ToBoolean(const Variant& value) {
    switch (value.kind()) {
        case Variant::Kind::kEmpty: return false;
        case Variant::Kind::kInteger: return *value.integer() != 0;
        case Variant::Kind::kBoolean: return *value.boolean();
        case Variant::Kind::kReal: return *value.real() != 0.0;
        case Variant::Kind::kString: {
            const std::u16string& text = *value.string();
            // The words are checked before the number reading, in any letter case, so "TRUE" is
            // true, " 0 " is false and "yes" gives nothing.
            if (EqualIgnoringAsciiCase(text, u"true")) return true;
            if (EqualIgnoringAsciiCase(text, u"false")) return false;
            const std::optional<double> number = ParseNumber(text);
            if (!number) return std::nullopt;
            return *number != 0.0;
        }
        default: return std::nullopt;
    }
}

std::optional<std::u16string> ToString(const Variant& value) {
    switch (value.kind()) {
        case Variant::Kind::kEmpty: return std::u16string();
        case Variant::Kind::kInteger: return AsciiToUtf16(std::to_string(*value.integer()));
        // Booleans are written as the capitalised words that ToBoolean accepts.
        case Variant::Kind::kBoolean: return std::u16string(*value.boolean() ? u"True" : u"False");
        case Variant::Kind::kReal: return AsciiToUtf16(RealToString(*value.real()));
        case Variant::Kind::kString: return *value.string();
        default: return std::nullopt;
    }
}

std::optional<Variant> ConvertToParameter(const Variant& value, ParameterType type) {
    switch (type) {
        case ParameterType::kVariant: return value;
        case ParameterType::kInteger:
            if (const auto converted = ToInteger(value)) return Variant::Integer(*converted);
            return std::nullopt;
        case ParameterType::kReal:
            if (const auto converted = ToReal(value)) return Variant::Real(*converted);
            return std::nullopt;
        case ParameterType::kBoolean:
            if (const auto converted = ToBoolean(value)) return Variant::Boolean(*converted);
            return std::nullopt;
        case ParameterType::kString:
            if (auto converted = ToString(value)) return Variant::String(std::move(*converted));
            return std::nullopt;
        case ParameterType::kObject:
            // An object parameter takes only a value that already holds an object; nothing else is
            // converted to one.
            if (value.object()) return value;
            return std::nullopt;
    }
    // Reached only for a type outside the enumerators.
    return std::nullopt;
}

std::string RealToString(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // -0.0 compares equal to 0.0, so this turns negative zero into positive zero.
    if (value == 0.0) value = 0.0;   // no "-0"
    char buffer[64];
    // General format with 15 significant digits: 0.1 gives "0.1" and 1e20 gives "1e+20", which the
    // loop below makes "1E+20".
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    if (error != std::errc()) return {};
    std::string text(buffer, end);
    for (char& c : text) {
        if (c == 'e') c = 'E';
    }
    return text;
}

}  // namespace korvel::automation
