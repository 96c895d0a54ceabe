/*
 * Maps a charset name to an ICU converter name and decodes bytes with that converter.
 * ConverterForCharset folds the name to lower case, checks the two fixed cases, then looks it up
 * in a set of every ICU converter name and alias, which is built on first use. DecodeBytes opens a
 * new converter on every call.
 */
#include "platform/linux/automation/IcuCharsets.h"

#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <set>

#include "core/AsciiCase.h"
#include "core/AsciiRange.h"
#include "platform/linux/IcuConverter.h"

namespace korvel::platform {
namespace {

// Every name ICU gives a converter it has, folded to lower case. Built once.
const std::set<std::string>& IcuNames() {
    static const std::set<std::string> names = [] {
        std::set<std::string> all;
        const int32_t converters = ucnv_countAvailable();
        for (int32_t i = 0; i < converters; ++i) {
            const char* converter = ucnv_getAvailableName(i);
            all.insert(FoldedAscii(converter));
            UErrorCode status = U_ZERO_ERROR;
            const uint16_t aliases = ucnv_countAliases(converter, &status);
            // A failing status stops the alias loop for this converter only, and the next
            // converter starts with a fresh status.
            for (uint16_t a = 0; U_SUCCESS(status) && a < aliases; ++a) {
                const char* alias = ucnv_getAlias(converter, a, &status);
                if (U_SUCCESS(status) && alias) all.insert(FoldedAscii(alias));
            }
        }
        return all;
    }();
    return names;
}

bool IsGbkName(const std::string& folded) {
    static const std::set<std::string> names = {
        "gb2312", "csgb2312", "gb_2312-80", "gb2312-1980", "chinese", "iso-ir-58", "csiso58gb231280",
        "euc-cn", "x-euc-cn", "x-gbk", "gbk", "cp936", "ms936", "windows-936",
    };
    return names.contains(folded);
}

}  // namespace

std::optional<std::string> ConverterForCharset(std::u16string_view charset) {
    const std::optional<std::string> ascii = NarrowedAscii(charset);
    // A name that NarrowedAscii refuses is unknown, and so is a name with an embedded NUL, which
    // c_str would cut short when the converter is opened.
    if (!ascii || ascii->find('\0') != std::string::npos) return std::nullopt;
    const std::string folded = FoldedAscii(*ascii);
    if (folded == "unicode") return std::string("UTF-16LE");
    if (IsGbkName(folded)) return std::string(kIcuCodePage936);
    if (!IcuNames().contains(folded)) return std::nullopt;
    // The caller's spelling is returned, not the folded one, because ICU matches converter names
    // regardless of case: "UTF-8" and "utf-8" open the same converter.
    return *ascii;
}

std::optional<std::u16string> DecodeBytes(const std::string& converter, std::span<const uint8_t> bytes) {
    const IcuConverter open = OpenIcuConverter(converter.c_str());
    if (!open) return std::nullopt;
    // The converter is opened before the empty check, so an unknown converter fails even when
    // there are no bytes.
    if (bytes.empty()) return std::u16string();
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString decoded(reinterpret_cast<const char*>(bytes.data()), static_cast<int32_t>(bytes.size()),
                                     open.get(), status);
    if (U_FAILURE(status)) return std::nullopt;
    return std::u16string(decoded.getBuffer(), static_cast<std::size_t>(decoded.length()));
}

}  // namespace korvel::platform
