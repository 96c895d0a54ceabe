#pragma once
// Small owners for what COM hands out, so an early return leaks nothing: a BSTR freed
// with SysFreeString, a VARIANT cleared with VariantClear, a SAFEARRAY destroyed.
// <windows.h> first: <oleauto.h> relies on its types.
#include <windows.h>
#include <oleauto.h>

#include <memory>

namespace korvel::platform {

struct BstrFreer {
    void operator()(wchar_t* text) const { ::SysFreeString(text); }
};
using UniqueBstr = std::unique_ptr<wchar_t, BstrFreer>;

struct SafeArrayDestroyer {
    void operator()(SAFEARRAY* array) const { ::SafeArrayDestroy(array); }
};
using UniqueSafeArray = std::unique_ptr<SAFEARRAY, SafeArrayDestroyer>;

// A VARIANT that is cleared when it goes, whatever it holds.
class ScopedVariant {
public:
    ScopedVariant() { ::VariantInit(&value_); }
    ~ScopedVariant() { ::VariantClear(&value_); }
    ScopedVariant(const ScopedVariant&) = delete;
    ScopedVariant& operator=(const ScopedVariant&) = delete;

    VARIANT* get() { return &value_; }
    const VARIANT& value() const { return value_; }

private:
    VARIANT value_;
};

}  // namespace korvel::platform
