#pragma once
// The owner of an ICU converter, and the opening by name. Header-only, so the encoder
// library, which links nothing of the program's, holds its converter the same way.
#include <unicode/ucnv.h>

#include <memory>

namespace korvel::platform {

// ICU's name for code page 936. The program's own texts and the encoder's paths both go
// through this one table, so a GBK path means the same file on both sides, and a page in
// code page 936 reads back byte for byte.
inline constexpr const char* kIcuCodePage936 = "windows-936";

struct IcuConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using IcuConverter = std::unique_ptr<UConverter, IcuConverterCloser>;

// The converter ICU has under name (an ICU converter name or alias); null when it has none.
inline IcuConverter OpenIcuConverter(const char* name) {
    UErrorCode status = U_ZERO_ERROR;
    IcuConverter converter(ucnv_open(name, &status));
    if (U_FAILURE(status)) return nullptr;
    return converter;
}

}  // namespace korvel::platform
