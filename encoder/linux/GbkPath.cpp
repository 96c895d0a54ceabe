#include "encoder/linux/GbkPath.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <cstring>
#include <type_traits>

#include "platform/linux/IcuConverter.h"

namespace korvel::encoder {

namespace {

// The program names its files in code page 936 with ICU's table (kIcuCodePage936);
// reading the path with the same table makes both mean the same file, where another
// converter's table differs (glibc's refuses A2 E3, which this one reads as U+E76C). A
// byte sequence the table does not define stops the conversion rather than becoming a
// substitute.
std::optional<std::u16string> ToUtf16(std::string_view gbk) {
    const platform::IcuConverter converter = platform::OpenIcuConverter(platform::kIcuCodePage936);
    if (!converter) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status)) return std::nullopt;
    // One GBK byte never makes more than one UTF-16 unit.
    std::u16string utf16(gbk.size(), u'\0');
    const int32_t units = ucnv_toUChars(converter.get(), utf16.data(), static_cast<int32_t>(utf16.size()), gbk.data(),
                                        static_cast<int32_t>(gbk.size()), &status);
    if (U_FAILURE(status)) return std::nullopt;
    utf16.resize(static_cast<std::size_t>(units));
    return utf16;
}

std::optional<std::string> Convert(std::string_view gbk) {
    if (gbk.empty()) return std::string();
    const std::optional<std::u16string> utf16 = ToUtf16(gbk);
    if (!utf16) return std::nullopt;
    // One UTF-16 unit never takes more than three UTF-8 bytes.
    std::string utf8(utf16->size() * 3, '\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8(utf8.data(), static_cast<int32_t>(utf8.size()), &length, utf16->data(),
                static_cast<int32_t>(utf16->size()), &status);
    if (U_FAILURE(status)) return std::nullopt;
    utf8.resize(static_cast<std::size_t>(length));
    return utf8;
}

// The last path a thread converted, and its result. Plain values only, as the encoder's
// settings are (EncoderSettings.h): a thread-local object with a destructor faults as the
// thread ends in the Windows build, and the encoder keeps one rule on every platform.
struct LastConversion {
    static constexpr std::size_t kLongestKept = 1024;   // GBK bytes; longer paths are not kept
    char gbk[kLongestKept];
    std::size_t gbkLength = 0;
    char utf8[3 * kLongestKept];                        // no GBK byte makes more than 3
    std::size_t utf8Length = 0;
    bool kept = false;
    bool converted = false;                              // false: the path is not code page 936

    bool Holds(std::string_view path) const { return kept && std::string_view(gbk, gbkLength) == path; }
    void Keep(std::string_view path, const std::optional<std::string>& result) {
        kept = path.size() <= kLongestKept && (!result || result->size() <= sizeof utf8);
        if (!kept) return;
        gbkLength = path.size();
        if (gbkLength > 0) std::memcpy(gbk, path.data(), gbkLength);
        converted = result.has_value();
        utf8Length = converted ? result->size() : 0;
        if (utf8Length > 0) std::memcpy(utf8, result->data(), utf8Length);
    }
    std::optional<std::string> Result() const {
        if (!converted) return std::nullopt;
        return std::string(utf8, utf8Length);
    }
};
static_assert(std::is_trivially_destructible_v<LastConversion>);

}  // namespace

// Each thread asks for the same picture path image after image: its last conversion is
// kept, which spares opening a converter for every picture.
std::optional<std::string> GbkPathToUtf8(std::string_view gbk) {
    thread_local LastConversion last;
    if (last.Holds(gbk)) return last.Result();
    std::optional<std::string> utf8 = Convert(gbk);
    last.Keep(gbk, utf8);
    return utf8;
}

}  // namespace korvel::encoder
