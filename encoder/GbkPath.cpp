#include "encoder/GbkPath.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <memory>

namespace korvel::encoder {

namespace {

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};

// The program names its files in code page 936 with ICU's "windows-936" table
// (platform/linux/IcuCodePage.cpp); reading the path with the same table makes both mean
// the same file, where another converter's table differs (glibc's refuses A2 E3, which
// this one reads as U+E76C). A byte sequence the table does not define stops the
// conversion rather than becoming a substitute.
std::optional<std::u16string> ToUtf16(std::string_view gbk) {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UConverter, ConverterCloser> converter(ucnv_open("windows-936", &status));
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

}  // namespace

// Each thread asks for the same picture path image after image: its last conversion is
// kept, which spares opening a converter for every picture.
std::optional<std::string> GbkPathToUtf8(std::string_view gbk) {
    thread_local std::string lastGbk;
    thread_local std::optional<std::string> lastUtf8;
    if (!lastUtf8 || gbk != lastGbk) {
        lastUtf8 = Convert(gbk);
        lastGbk = gbk;
    }
    return lastUtf8;
}

}  // namespace korvel::encoder
