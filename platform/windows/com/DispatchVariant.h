#pragma once
// The VARIANT conversions of an IDispatch call: VariantBridge's values, plus object
// references (VT_DISPATCH) as DispatchInstance objects.
#include <windows.h>
#include <oaidl.h>

#include <optional>

#include "core/automation/Variant.h"

namespace korvel::platform {

// As ToComVariant; an object reference to a COM object passes its IDispatch (an empty
// object passes a null one). An object of our own classes cannot go to COM: false.
bool ToDispatchVariant(const Variant& value, VARIANT* out);

// As FromComVariant; VT_DISPATCH becomes an object (null: an empty object).
std::optional<Variant> FromDispatchVariant(const VARIANT& value);

}  // namespace korvel::platform
