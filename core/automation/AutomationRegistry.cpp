/*
 * Keeps the automation classes in one process-wide registry, where a folded class name leads to a
 * normalised class identifier and that identifier leads to the factory. Creating an instance
 * resolves a name or a braced identifier through these two maps. When no factory is registered, it
 * hands the caller's text to the system factory, if one is set.
 */
#include "core/automation/AutomationRegistry.h"

#include <map>
#include <optional>
#include <string>

#include "core/AsciiCase.h"

namespace korvel {
namespace {

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The identifier in one spelling (lower-case digits), or nothing when it is not of the
// form {8-4-4-4-12} hexadecimal digits.
std::optional<std::string> NormalisedIdentifier(std::string_view braced) {
    static constexpr std::string_view kShape = "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}";
    if (braced.size() != kShape.size()) return std::nullopt;
    for (std::size_t i = 0; i < kShape.size(); ++i) {
        const bool fits = kShape[i] == 'x' ? IsHexDigit(braced[i]) : braced[i] == kShape[i];
        if (!fits) return std::nullopt;
    }
    // The shape check leaves only hexadecimal letters to fold, so "{ABCDEF01-...}" and
    // "{abcdef01-...}" give the same key.
    return FoldedAscii(braced);
}

struct Registry {
    std::map<std::string, std::string> identifierOfName;       // folded name -> identifier
    std::map<std::string, AutomationFactory> factoryOfIdentifier;
    SystemClassFactory systemFactory;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

void RegisterAutomationClass(std::string_view className, std::string_view classIdentifier, AutomationFactory factory) {
    const std::optional<std::string> identifier = NormalisedIdentifier(classIdentifier);
    // A malformed identifier or an empty factory is ignored without a trace. Registering a name
    // again points it to the new identifier.
    if (!identifier || !factory) return;
    Registry& registry = TheRegistry();
    registry.identifierOfName[FoldedAscii(className)] = *identifier;
    registry.factoryOfIdentifier[*identifier] = std::move(factory);
}

void SetSystemClassFactory(SystemClassFactory factory) { TheRegistry().systemFactory = std::move(factory); }

std::shared_ptr<AutomationInstance> CreateAutomationInstance(const Text& className) {
    const Registry& registry = TheRegistry();
    std::optional<std::string> identifier;
    if (className.view().starts_with('{')) {
        identifier = NormalisedIdentifier(className.view());
        // A malformed braced text gives null at once, without asking the system factory.
        if (!identifier) return nullptr;
    } else {
        const auto found = registry.identifierOfName.find(FoldedAscii(className.view()));
        if (found != registry.identifierOfName.end()) identifier = found->second;
    }
    const auto factory = identifier ? registry.factoryOfIdentifier.find(*identifier) : registry.factoryOfIdentifier.end();
    if (factory != registry.factoryOfIdentifier.end()) return factory->second();
    return registry.systemFactory ? registry.systemFactory(className) : nullptr;
}

}  // namespace korvel
