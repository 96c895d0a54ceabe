#pragma once
// Our Variant to and from COM's VARIANT, for the automation calls over IDispatch.
// Strings are BSTRs (UTF-16 both sides, no conversion); byte arrays are one-dimensional
// VT_ARRAY|VT_UI1 safe arrays with lower bound 0, as COM servers make and take them.
// Object references are not carried yet.
#include <windows.h>
#include <oaidl.h>

#include <optional>

#include "core/automation/Variant.h"

namespace korvel::platform {

// Fills *out (which must be empty, VT_EMPTY) with a copy of value; the caller clears it.
// False, leaving *out empty, for an object reference or when memory runs out.
bool ToComVariant(const Variant& value, VARIANT* out);

// The value a VARIANT holds: VT_EMPTY and VT_NULL as empty, whole numbers that fit 32
// bits as integers, other numbers and currency and dates as reals, VT_BOOL, VT_BSTR,
// and a one-dimensional array of VT_UI1 whatever its lower bound. A value held by
// reference (VT_BYREF) is read through. Nullopt for anything else.
std::optional<Variant> FromComVariant(const VARIANT& value);

}  // namespace korvel::platform
