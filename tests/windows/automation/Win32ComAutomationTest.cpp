// The automation layer over COM: CreateObject by ProgID reaches the system's classes
// through IDispatch, and members are found through their type information.
#include <gtest/gtest.h>

#include "core/automation/Automation.h"
#include "core/automation/AutomationRegistry.h"
#include "platform/Platform.h"
#include "platform/windows/com/DispatchInstance.h"

namespace korvel {
namespace {

class Win32ComAutomation : public ::testing::Test {
protected:
    platform::ComOnThisThread com_;
};

TEST_F(Win32ComAutomation, RegExpMembersThroughTypeInformation) {
    AutomationObject regex;
    ASSERT_TRUE(CreateObject(&regex, "VBScript.RegExp"));
    EXPECT_TRUE(SetProperty(regex, "pattern", "(\\d+)-(\\d+)"));  // letter case ignored
    EXPECT_TRUE(SetProperty(regex, "Global", true));
    EXPECT_EQ(GetTextProperty(regex, "Pattern"), Text("(\\d+)-(\\d+)"));
    EXPECT_EQ(GetNumberProperty(regex, "Global"), -1);  // True as automation numbers it
    EXPECT_EQ(CallTextMethod(regex, "Replace", Variant::String(u"a 12-34"), Variant::String(u"$2")), Text("a 34"));
    EXPECT_FALSE(ObjectIsEmpty(CallObjectMethod(regex, "Execute", Variant::String(u"a 12-34 b 5-6"))));
}

// Wine's match collections answer GetTypeInfo with E_NOTIMPL (Windows gives their type
// information): their members are then found by name through GetIDsOfNames, and read as
// on Windows.
TEST_F(Win32ComAutomation, MatchesAreReadThroughIDispatch) {
    AutomationObject regex;
    ASSERT_TRUE(CreateObject(&regex, "VBScript.RegExp"));
    EXPECT_TRUE(SetProperty(regex, "Global", true));
    EXPECT_TRUE(SetProperty(regex, "Pattern", "(\\d+)-(\\d+)"));
    const AutomationObject matches = CallObjectMethod(regex, "Execute", Variant::String(u"a 12-34 b 5-6"));
    ASSERT_FALSE(ObjectIsEmpty(matches));
    EXPECT_EQ(GetNumberProperty(matches, "count"), 2);
    const AutomationObject second = GetObjectProperty(matches, "Item", 1);
    ASSERT_FALSE(ObjectIsEmpty(second));
    EXPECT_EQ(GetTextProperty(second, "Value"), Text("5-6"));
    EXPECT_EQ(GetNumberProperty(second, "FirstIndex"), 10);
    const AutomationObject subMatches = GetObjectProperty(second, "SubMatches");
    EXPECT_EQ(GetNumberProperty(subMatches, "Count"), 2);
    const Variant last = GetVariantProperty(subMatches, "Item", 1);
    ASSERT_TRUE(last.string());
    EXPECT_EQ(*last.string(), u"6");
    EXPECT_FALSE(SetProperty(matches, "NoSuchMember", 1)) << "a name the object does not know fails";
}

TEST_F(Win32ComAutomation, ClassNobodyRegisteredIsNotCreated) {
    AutomationObject object;
    EXPECT_FALSE(CreateObject(&object, "Korvel.NoSuchClass"));
    EXPECT_TRUE(ObjectIsEmpty(object));
}

// Wine 8's ADO registers no type library: the stream is created, but it has no type
// information, so every member is unknown and every call fails as the routine's own
// failure. A real Windows machine must show the stream's members instead.
TEST_F(Win32ComAutomation, AdodbStreamUnderWineHasNoTypeLibrarySoEveryCallFails) {
    const std::shared_ptr<AutomationInstance> instance = platform::CreateDispatchInstance("Adodb.Stream");
    ASSERT_TRUE(instance) << "Wine creates the stream";
    const auto* dispatch = static_cast<const platform::DispatchInstance*>(instance.get());
    EXPECT_EQ(static_cast<uint32_t>(dispatch->typeInfoResult()), 0x8002801Du)
        << "expected Wine's TYPE_E_LIBNOTREGISTERED; on Windows the type library is registered";
    EXPECT_TRUE(instance->Members().empty());

    AutomationObject stream;
    ASSERT_TRUE(CreateObject(&stream, "Adodb.Stream"));
    EXPECT_FALSE(SetProperty(stream, "Type", 1)) << "under Wine no member of the stream can be called";
}

}  // namespace
}  // namespace korvel
