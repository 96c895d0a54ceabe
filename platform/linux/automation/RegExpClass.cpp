/*
 * Implements the regular-expression automation class. Each instance holds a pattern and three
 * options, and the automation layer calls Invoke with an index into the member table. The property
 * members read and write pattern_ and options_ directly. Execute, Test and Replace each run
 * FindMatches afresh on their string argument, so no compiled pattern is kept between calls.
 */
#include "platform/linux/automation/RegExpClass.h"

#include "platform/linux/automation/IcuRegex.h"
#include "platform/linux/automation/RegExpCollections.h"
#include "platform/linux/automation/Replacement.h"

namespace korvel::platform {
namespace {

using Kind = MemberKind;
using Type = ParameterType;

// Indexes into the member table below, in its order.
enum Member : std::size_t {
    // Readers and writers alternate, so kSetPattern is 1 and kExecute is 8, matching the table's
    // ninth entry, "Execute".
    kGetPattern, kSetPattern, kGetIgnoreCase, kSetIgnoreCase, kGetGlobal, kSetGlobal,
    kGetMultiline, kSetMultiline, kExecute, kTest, kReplace,
};

class RegExp final : public AutomationInstance {
public:
    std::span<const AutomationMember> Members() const override {
        // The table is built once and shared by every instance; the returned span points into this
        // static vector.
        static const std::vector<AutomationMember> members = {
            {"Pattern", Kind::kPropertyReader, {}},
            {"Pattern", Kind::kPropertyWriter, {Type::kString}},
            {"IgnoreCase", Kind::kPropertyReader, {}},
            {"IgnoreCase", Kind::kPropertyWriter, {Type::kBoolean}},
            {"Global", Kind::kPropertyReader, {}},
            {"Global", Kind::kPropertyWriter, {Type::kBoolean}},
            {"Multiline", Kind::kPropertyReader, {}},
            {"Multiline", Kind::kPropertyWriter, {Type::kBoolean}},
            {"Execute", Kind::kMethod, {Type::kString}},
            {"Test", Kind::kMethod, {Type::kString}},
            {"Replace", Kind::kMethod, {Type::kString, Type::kString}},
        };
        return members;
    }

    // An unknown index returns false and leaves result untouched; the four readers return true.
    bool Invoke(std::size_t member, std::span<const Variant> arguments, Variant* result) override {
        switch (member) {
            case kGetPattern: *result = Variant::String(pattern_); return true;
            case kGetIgnoreCase: *result = Variant::Boolean(options_.ignoreCase); return true;
            case kGetGlobal: *result = Variant::Boolean(options_.global); return true;
            case kGetMultiline: *result = Variant::Boolean(options_.multiline); return true;
            // The pattern is only stored here. Each Execute, Test or Replace compiles it again, so
            // a bad pattern shows up as a failed call then, not at this write.
            case kSetPattern: return Store(ArgumentAt(arguments, 0, &Variant::string), &pattern_);
            case kSetIgnoreCase: return Store(ArgumentAt(arguments, 0, &Variant::boolean), &options_.ignoreCase);
            case kSetGlobal: return Store(ArgumentAt(arguments, 0, &Variant::boolean), &options_.global);
            case kSetMultiline: return Store(ArgumentAt(arguments, 0, &Variant::boolean), &options_.multiline);
            case kExecute: return Execute(arguments, result);
            case kTest: return Test(arguments, result);
            case kReplace: return Replace(arguments, result);
            default: return false;
        }
    }

private:
    // A property written without its value (a missing argument) fails.
    template <typename T>
    static bool Store(const T* value, T* field) {
        if (!value) return false;
        *field = *value;
        return true;
    }

    std::optional<std::vector<RegExpMatch>> Run(const std::u16string& subject) const {
        return FindMatches(pattern_, options_, subject);
    }

    bool Execute(std::span<const Variant> arguments, Variant* result) const {
        const std::u16string* subject = ArgumentAt(arguments, 0, &Variant::string);
        if (!subject) return false;
        // A pattern that does not compile, or a search that passes the step limit, makes Execute
        // fail rather than return an empty collection.
        std::optional<std::vector<RegExpMatch>> matches = Run(*subject);
        if (!matches) return false;
        *result = Variant::Object(AutomationObject(NewMatchCollection(std::move(*matches))));
        return true;
    }

    bool Test(std::span<const Variant> arguments, Variant* result) const {
        const std::u16string* subject = ArgumentAt(arguments, 0, &Variant::string);
        if (!subject) return false;
        // Only the first match decides the answer, so Global is cleared on a copy and the search
        // stops at the first find. The stored option is left unchanged.
        RegExpOptions firstOnly = options_;
        firstOnly.global = false;
        const std::optional<std::vector<RegExpMatch>> matches = FindMatches(pattern_, firstOnly, *subject);
        if (!matches) return false;
        *result = Variant::Boolean(!matches->empty());
        return true;
    }

    bool Replace(std::span<const Variant> arguments, Variant* result) const {
        const std::u16string* subject = ArgumentAt(arguments, 0, &Variant::string);
        const std::u16string* replacement = ArgumentAt(arguments, 1, &Variant::string);
        if (!subject || !replacement) return false;
        // Run honours Global, so without it only the first match is passed to ReplaceMatches.
        const std::optional<std::vector<RegExpMatch>> matches = Run(*subject);
        if (!matches) return false;
        *result = Variant::String(ReplaceMatches(*subject, *matches, *replacement));
        return true;
    }

    std::u16string pattern_;
    RegExpOptions options_;
};

}  // namespace

// Each call gives a fresh instance with an empty pattern and every option false.
std::shared_ptr<AutomationInstance> NewRegExp() { return std::make_shared<RegExp>(); }

}  // namespace korvel::platform
