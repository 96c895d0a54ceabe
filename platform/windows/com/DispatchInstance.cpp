/*
 * Wraps a COM object reached through IDispatch as an automation instance. The constructor asks for
 * the type information and, when it comes, reads every function description into members_, with a
 * matching DISPID and invoke flag in calls_ at the same index. Without type information,
 * LearnMember looks a name up with GetIDsOfNames when asked and adds entries for it. Invoke takes
 * a member index into calls_, converts the arguments and calls IDispatch::Invoke.
 * CreateDispatchInstance resolves a class name and creates the object.
 */
#include "platform/windows/com/DispatchInstance.h"

#include <oleauto.h>

#include "core/AsciiCase.h"
#include "platform/windows/WideText.h"
#include "platform/windows/com/ComOwners.h"
#include "platform/windows/com/DispatchVariant.h"

namespace korvel::platform {
namespace {

// VT_BYREF is masked off, so a by-reference VT_I4 counts as an integer. Arrays and every type not
// listed fall to kVariant.
ParameterType ParameterTypeOf(VARTYPE type) {
    switch (type & ~VT_BYREF) {
        case VT_I1: case VT_I2: case VT_I4: case VT_INT:
        case VT_UI1: case VT_UI2: case VT_UI4: case VT_UINT:
            return ParameterType::kInteger;
        case VT_R4: case VT_R8:
            return ParameterType::kReal;
        case VT_BOOL:
            return ParameterType::kBoolean;
        case VT_BSTR:
            return ParameterType::kString;
        case VT_DISPATCH: case VT_UNKNOWN:
            return ParameterType::kObject;
        default:
            return ParameterType::kVariant;
    }
}

struct KindAndFlags {
    MemberKind kind;
    WORD flags;
};

// Gives the member kind and the DISPATCH_ flag that Invoke passes for it later. Any other invoke
// kind is treated as a method.
KindAndFlags KindOf(INVOKEKIND invokeKind) {
    switch (invokeKind) {
        case INVOKE_PROPERTYGET: return {MemberKind::kPropertyReader, DISPATCH_PROPERTYGET};
        case INVOKE_PROPERTYPUT: return {MemberKind::kPropertyWriter, DISPATCH_PROPERTYPUT};
        case INVOKE_PROPERTYPUTREF: return {MemberKind::kObjectWriter, DISPATCH_PROPERTYPUTREF};
        default: return {MemberKind::kMethod, DISPATCH_METHOD};
    }
}

// Releases a FUNCDESC the type information lent.
struct FuncDescOwner {
    ITypeInfo* typeInfo;
    FUNCDESC* description;
    ~FuncDescOwner() { typeInfo->ReleaseFuncDesc(description); }
};

// Hands the TYPEATTR back on every way out of ReadMembers, the early continues included.
struct TypeAttrOwner {
    ITypeInfo* typeInfo;
    TYPEATTR* attributes;
    ~TypeAttrOwner() { typeInfo->ReleaseTypeAttr(attributes); }
};

}  // namespace

// typeInfoResult_ is kept because LearnMember works only when the type information could not be
// had. On failure members_ stays empty.
DispatchInstance::DispatchInstance(ComPtr<IDispatch> dispatch) : dispatch_(std::move(dispatch)) {
    ComPtr<ITypeInfo> typeInfo;
    typeInfoResult_ = dispatch_->GetTypeInfo(0, LOCALE_USER_DEFAULT, typeInfo.Receive());
    if (SUCCEEDED(typeInfoResult_) && typeInfo) ReadMembers(typeInfo.get());
}

// Only functions (cFuncs) are read; variables in the type information are not. A description whose
// name cannot be had is skipped.
void DispatchInstance::ReadMembers(ITypeInfo* typeInfo) {
    TYPEATTR* attributes = nullptr;
    if (FAILED(typeInfo->GetTypeAttr(&attributes))) return;
    const TypeAttrOwner attributesOwner{typeInfo, attributes};
    for (UINT index = 0; index < attributes->cFuncs; ++index) {
        FUNCDESC* description = nullptr;
        if (FAILED(typeInfo->GetFuncDesc(index, &description))) continue;
        const FuncDescOwner descriptionOwner{typeInfo, description};
        BSTR name = nullptr;
        UINT nameCount = 0;
        // Asking for one name gives only the member's own name, not its parameters' names.
        if (FAILED(typeInfo->GetNames(description->memid, &name, 1, &nameCount)) || nameCount == 0) continue;
        const UniqueBstr nameOwner(name);
        std::vector<ParameterType> parameters;
        for (SHORT parameter = 0; parameter < description->cParams; ++parameter) {
            const ELEMDESC& element = description->lprgelemdescParam[parameter];
            // A dual interface's description lists the result as a last [out, retval]
            // parameter; IDispatch::Invoke hands it back as the result instead.
            if (element.paramdesc.wParamFlags & PARAMFLAG_FRETVAL) continue;
            // For example, a method with cParams 2 whose second parameter is [out, retval] gets
            // one parameter type.
            parameters.push_back(ParameterTypeOf(element.tdesc.vt));
        }
        // Member names are ASCII; the code page only matters for a name that is not.
        const KindAndFlags kind = KindOf(description->invkind);
        // cParamsOpt of -1 marks a method whose last parameter takes the variable arguments.
        AddMember(FromWide(kCodePageGbk, std::wstring_view(name, ::SysStringLen(name))), kind.kind, kind.flags,
                  std::move(parameters), description->cParamsOpt == -1, description->memid);
    }
}

void DispatchInstance::AddMember(std::string name, MemberKind kind, WORD flags, std::vector<ParameterType> parameters,
                                 bool variableArguments, DISPID id) {
    // Each name sits in its own heap string, so growing names_ does not move text that members_
    // may point into.
    names_.push_back(std::make_unique<std::string>(std::move(name)));
    members_.push_back(AutomationMember{.name = *names_.back(), .kind = kind, .parameters = std::move(parameters),
                                        .variableArguments = variableArguments});
    // members_ and calls_ grow together, so index i in one matches index i in the other.
    calls_.push_back({id, flags});
}

// Returns true only when new entries were added. Names are compared ignoring ASCII case, so
// "Visible" after "visible" adds nothing. A name learned while members_ is empty takes indices 0,
// 1 and 2, all sharing one DISPID.
bool DispatchInstance::LearnMember(std::string_view name) {
    if (SUCCEEDED(typeInfoResult_)) return false;  // the type information named them all
    for (const AutomationMember& member : members_) {
        if (EqualIgnoringAsciiCase(member.name, name)) return false;  // learned before
    }
    std::wstring wideName = ToWide(kCodePageGbk, name);
    LPOLESTR names[] = {wideName.data()};
    DISPID id = DISPID_UNKNOWN;
    if (FAILED(dispatch_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) return false;
    // A late-bound call that reads or calls asks for either, as script engines do.
    constexpr WORD kReadOrCall = DISPATCH_METHOD | DISPATCH_PROPERTYGET;
    AddMember(std::string(name), MemberKind::kMethod, kReadOrCall, {}, true, id);
    AddMember(std::string(name), MemberKind::kPropertyReader, kReadOrCall, {}, true, id);
    AddMember(std::string(name), MemberKind::kPropertyWriter, DISPATCH_PROPERTYPUT, {}, true, id);
    return true;
}

// An index past calls_ fails without a call.
bool DispatchInstance::Invoke(std::size_t memberIndex, std::span<const Variant> arguments, Variant* result) {
    if (memberIndex >= calls_.size()) return false;
    const MemberCall call = calls_[memberIndex];
    // IDispatch takes the arguments last first.
    std::vector<ScopedVariant> converted(arguments.size());
    // converted owns the VARIANT contents and clears them. reversed holds plain copies, so each
    // content is freed only once. Arguments (a, b, c) go out as [c, b, a].
    std::vector<VARIANT> reversed(arguments.size());
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (!ToDispatchVariant(arguments[i], converted[i].get())) return false;
        reversed[arguments.size() - 1 - i] = converted[i].value();
    }
    DISPID putId = DISPID_PROPERTYPUT;
    const bool put = (call.flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
    // A property put must name its value DISPID_PROPERTYPUT. A put also gets no result variant.
    DISPPARAMS parameters{reversed.data(), put ? &putId : nullptr, static_cast<UINT>(reversed.size()), put ? 1u : 0u};
    ScopedVariant answer;
    const HRESULT invoked = dispatch_->Invoke(call.id, IID_NULL, LOCALE_USER_DEFAULT, call.flags, &parameters,
                                              put ? nullptr : answer.get(), nullptr, nullptr);
    if (FAILED(invoked)) return false;
    if (put) return true;
    // A result that cannot be turned back into a Variant fails the whole call, even though the
    // call itself succeeded.
    std::optional<Variant> value = FromDispatchVariant(answer.value());
    if (!value) return false;
    *result = std::move(*value);
    return true;
}

std::shared_ptr<AutomationInstance> CreateDispatchInstance(const Text& className) {
    const std::wstring name = ToWide(kCodePageGbk, className.view());
    if (name.empty()) return nullptr;
    CLSID classId{};
    // A name starting with '{' is read as a CLSID string; any other name is read as a ProgID.
    const HRESULT found = name.front() == L'{' ? ::CLSIDFromString(name.c_str(), &classId)
                                              : ::CLSIDFromProgID(name.c_str(), &classId);
    if (FAILED(found)) return nullptr;
    ComPtr<IDispatch> dispatch;
    // The object may live in a DLL in this process or in a separate local server.
    const HRESULT made = ::CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IDispatch,
                                            reinterpret_cast<void**>(dispatch.Receive()));
    if (FAILED(made) || !dispatch) return nullptr;
    return std::make_shared<DispatchInstance>(std::move(dispatch));
}

}  // namespace korvel::platform
