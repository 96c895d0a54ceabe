/*
 * Extends VariantBridge's conversions with object references. ToDispatchVariant gives a VARIANT
 * the IDispatch of a DispatchInstance, with an added reference of the VARIANT's own.
 * FromDispatchVariant wraps an incoming IDispatch in a new DispatchInstance that holds a reference
 * of its own.
 */
#include "platform/windows/com/DispatchVariant.h"

#include "platform/windows/com/DispatchInstance.h"
#include "platform/windows/com/VariantBridge.h"

namespace korvel::platform {

bool ToDispatchVariant(const Variant& value, VARIANT* out) {
    const AutomationObject* object = value.object();
    if (!object) return ToComVariant(value, out);
    IDispatch* dispatch = nullptr;
    if (!object->empty()) {
        // Only an instance built by DispatchInstance has an IDispatch to pass; any other instance
        // gives false with *out untouched.
        const auto* instance = dynamic_cast<const DispatchInstance*>(object->instance());
        if (!instance) return false;
        dispatch = instance->dispatch();
        dispatch->AddRef();   // the VARIANT's own reference, released when it is cleared
    }
    V_VT(out) = VT_DISPATCH;
    V_DISPATCH(out) = dispatch;
    return true;
}

std::optional<Variant> FromDispatchVariant(const VARIANT& value) {
    VARTYPE type = V_VT(&value);
    IDispatch* dispatch = nullptr;
    if (type == VT_DISPATCH) {
        dispatch = V_DISPATCH(&value);
    } else if (type == (VT_DISPATCH | VT_BYREF)) {
        dispatch = V_DISPATCHREF(&value) ? *V_DISPATCHREF(&value) : nullptr;
    } else {
        return FromComVariant(value);
    }
    // A null reference, whether direct or reached through VT_BYREF, becomes an empty object rather
    // than nullopt.
    if (!dispatch) return Variant::Object(AutomationObject());
    dispatch->AddRef();   // ours now, beside the VARIANT's
    return Variant::Object(AutomationObject(std::make_shared<DispatchInstance>(ComPtr<IDispatch>::Adopt(dispatch))));
}

}  // namespace korvel::platform
