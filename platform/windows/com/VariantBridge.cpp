/*
 * Converts between core's Variant and COM's VARIANT. ToComVariant switches on the Variant's kind
 * and writes the matching VARIANT type, allocating a BSTR or a safe array for strings and bytes.
 * FromComVariant first reads through a by-reference VARIANT by way of a copy, then switches on the
 * type; other whole-number and fractional types are coerced to a double by VariantChangeType. The
 * helpers return false or nullopt on any failure, and the callers pass that on.
 */
#include "platform/windows/com/VariantBridge.h"

#include <oleauto.h>

#include <climits>
#include <cstdint>
#include <cstring>

#include "platform/windows/com/ComOwners.h"

namespace korvel::platform {
namespace {

bool StringToCom(const std::u16string& text, VARIANT* out) {
    // The byte length, size times sizeof(wchar_t), must fit a UINT, so longer text is refused
    // before the cast could cut its length.
    if (text.size() > UINT_MAX / sizeof(wchar_t)) return false;
    BSTR bstr = ::SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), static_cast<UINT>(text.size()));
    if (!bstr) return false;
    V_VT(out) = VT_BSTR;
    V_BSTR(out) = bstr;
    return true;
}

bool BytesToCom(const ByteArray& array, VARIANT* out) {
    if (array.bytes.size() > ULONG_MAX) return false;
    UniqueSafeArray safeArray(::SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(array.bytes.size())));
    if (!safeArray) return false;
    // An empty array is created with zero elements and its data is never accessed.
    if (!array.bytes.empty()) {
        void* data = nullptr;
        if (FAILED(::SafeArrayAccessData(safeArray.get(), &data))) return false;
        std::memcpy(data, array.bytes.data(), array.bytes.size());
        if (FAILED(::SafeArrayUnaccessData(safeArray.get()))) return false;
    }
    V_VT(out) = VT_ARRAY | VT_UI1;
    V_ARRAY(out) = safeArray.release();
    return true;
}

// The elements of a one-dimensional VT_UI1 safe array, from its lower bound on.
std::optional<Variant> BytesFromCom(SAFEARRAY* safeArray) {
    if (!safeArray || ::SafeArrayGetDim(safeArray) != 1) return std::nullopt;
    LONG lower = 0;
    LONG upper = 0;
    if (FAILED(::SafeArrayGetLBound(safeArray, 1, &lower)) || FAILED(::SafeArrayGetUBound(safeArray, 1, &upper))) {
        return std::nullopt;
    }
    // The element count is computed in size_t, so bounds of lower -2 and upper 1 give 4; upper
    // below lower gives an empty array.
    std::vector<uint8_t> bytes(upper >= lower ? static_cast<std::size_t>(upper) - lower + 1 : 0);
    if (!bytes.empty()) {
        void* data = nullptr;
        if (FAILED(::SafeArrayAccessData(safeArray, &data))) return std::nullopt;
        // The caller has checked VT_ARRAY|VT_UI1, so each element is one byte and the vector's
        // size is the byte count.
        std::memcpy(bytes.data(), data, bytes.size());
        if (FAILED(::SafeArrayUnaccessData(safeArray))) return std::nullopt;
    }
    return Variant::Array(std::move(bytes));
}

// The mingw-w64 declarations take the source VARIANT as writable; COM only reads it.
VARIANT* Source(const VARIANT& value) { return const_cast<VARIANT*>(&value); }

std::optional<Variant> RealFromCom(const VARIANT& value) {
    ScopedVariant real;
    if (FAILED(::VariantChangeType(real.get(), Source(value), 0, VT_R8))) return std::nullopt;
    return Variant::Real(V_R8(&real.value()));
}

// A whole number of another width: an integer when it fits 32 bits, a real otherwise.
// Read as a real first (exact up to 2^53) and the range checked here, rather than
// trusting a conversion's overflow report.
std::optional<Variant> WholeNumberFromCom(const VARIANT& value) {
    std::optional<Variant> real = RealFromCom(value);
    if (!real) return std::nullopt;
    const double number = *real->real();
    // A VT_UI4 of 4000000000 is past INT32_MAX and stays a real, while a VT_I8 of -5 becomes the
    // integer -5.
    if (number >= INT32_MIN && number <= INT32_MAX) return Variant::Integer(static_cast<int32_t>(number));
    return real;
}

bool IsWholeNumber(VARTYPE type) {
    switch (type) {
        // VT_I4 is absent because FromComVariant reads it directly.
        case VT_I1: case VT_I2: case VT_I8: case VT_INT:
        case VT_UI1: case VT_UI2: case VT_UI4: case VT_UI8: case VT_UINT:
            return true;
        default:
            return false;
    }
}

// Never rounded to an integer: 1.5 stays 1.5.
bool IsFractionalNumber(VARTYPE type) {
    return type == VT_R4 || type == VT_CY || type == VT_DATE || type == VT_DECIMAL;
}

}  // namespace

bool ToComVariant(const Variant& value, VARIANT* out) {
    switch (value.kind()) {
        case Variant::Kind::kEmpty:
            V_VT(out) = VT_EMPTY;
            return true;
        case Variant::Kind::kInteger:
            V_VT(out) = VT_I4;
            V_I4(out) = *value.integer();
            return true;
        case Variant::Kind::kReal:
            V_VT(out) = VT_R8;
            V_R8(out) = *value.real();
            return true;
        case Variant::Kind::kBoolean:
            V_VT(out) = VT_BOOL;
            V_BOOL(out) = *value.boolean() ? VARIANT_TRUE : VARIANT_FALSE;
            return true;
        case Variant::Kind::kString:
            return StringToCom(*value.string(), out);
        case Variant::Kind::kByteArray:
            return BytesToCom(*value.byteArray(), out);
        case Variant::Kind::kObject:
            // Objects take the ToDispatchVariant path, which writes VT_DISPATCH itself; here they
            // give false with *out left empty.
            return false;
    }
    return false;
}

std::optional<Variant> FromComVariant(const VARIANT& value) {
    // VariantCopyInd copies the referenced value into a VARIANT that owns it, and that copy is
    // converted instead, so a by-reference byte array also reaches the array branch.
    if (V_VT(&value) & VT_BYREF) {
        ScopedVariant copy;
        if (FAILED(::VariantCopyInd(copy.get(), Source(value)))) return std::nullopt;
        return FromComVariant(copy.value());
    }
    const VARTYPE type = V_VT(&value);
    // This check runs before the switch because it is a combined flag value; arrays of any other
    // element type fall to the default case and give nullopt.
    if (type == (VT_ARRAY | VT_UI1)) return BytesFromCom(V_ARRAY(&value));
    switch (type) {
        case VT_EMPTY:
        case VT_NULL:
            return Variant::Empty();
        case VT_I4:
            return Variant::Integer(V_I4(&value));
        case VT_R8:
            return Variant::Real(V_R8(&value));
        case VT_BOOL:
            // Any nonzero VARIANT_BOOL counts as true, not only VARIANT_TRUE.
            return Variant::Boolean(V_BOOL(&value) != VARIANT_FALSE);
        case VT_BSTR: {
            const BSTR text = V_BSTR(&value);
            // A null BSTR reads as the empty string. SysStringLen counts characters, so embedded
            // nulls are kept.
            const UINT length = text ? ::SysStringLen(text) : 0;
            return Variant::String(std::u16string(reinterpret_cast<const char16_t*>(text), length));
        }
        default:
            if (IsWholeNumber(type)) return WholeNumberFromCom(value);
            if (IsFractionalNumber(type)) return RealFromCom(value);
            return std::nullopt;
    }
}

}  // namespace korvel::platform
