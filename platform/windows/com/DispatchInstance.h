#pragma once
// A COM object reached through IDispatch, as core's automation layer sees every instance:
// its members come from the object's type information, and Invoke calls them by DISPID.
#include <windows.h>
#include <oaidl.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Text.h"
#include "core/automation/AutomationInstance.h"
#include "platform/windows/com/ComPtr.h"

namespace korvel::platform {

class DispatchInstance final : public AutomationInstance {
public:
    // The members are read once, here, from the type information. An object without it
    // (GetTypeInfo fails) learns each name when it is first asked for, through
    // GetIDsOfNames; the kinds and parameters of such a member are unknown, so it is
    // published as a method, a reader and a writer that take any arguments.
    explicit DispatchInstance(ComPtr<IDispatch> dispatch);

    std::span<const AutomationMember> Members() const override { return members_; }
    bool LearnMember(std::string_view name) override;
    bool Invoke(std::size_t memberIndex, std::span<const Variant> arguments, Variant* result) override;

    IDispatch* dispatch() const { return dispatch_.get(); }
    // What GetTypeInfo answered, for a caller that explains an object without members.
    HRESULT typeInfoResult() const { return typeInfoResult_; }

private:
    struct MemberCall {
        DISPID id;
        WORD flags;   // DISPATCH_METHOD, DISPATCH_PROPERTYGET, …
    };
    void ReadMembers(ITypeInfo* typeInfo);
    void AddMember(std::string name, MemberKind kind, WORD flags, std::vector<ParameterType> parameters,
                   bool variableArguments, DISPID id);

    ComPtr<IDispatch> dispatch_;
    HRESULT typeInfoResult_ = S_OK;
    std::vector<std::unique_ptr<std::string>> names_;   // the members' names point in here
    std::vector<AutomationMember> members_;
    std::vector<MemberCall> calls_;                     // one per member, same index
};

// CreateObject by ProgID or braced CLSID: CLSIDFromProgID (or CLSIDFromString),
// CoCreateInstance, IDispatch. Null when any step fails. COM must be started on the
// calling thread.
std::shared_ptr<AutomationInstance> CreateDispatchInstance(const Text& className);

}  // namespace korvel::platform
