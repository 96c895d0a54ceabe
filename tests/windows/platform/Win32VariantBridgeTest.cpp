// Our Variant to and from COM's VARIANT: round trips for every kind the automation calls
// carry, and the COM kinds a server may answer with.
// <windows.h> first: <oleauto.h> relies on its types.
#include <windows.h>
#include <oleauto.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/windows/com/ComOwners.h"
#include "platform/windows/com/VariantBridge.h"

namespace korvel::platform {
namespace {

// Each row converts our Variant to COM, checks the VARTYPE chosen, converts back and compares
// values. Only the accessor that gives a value for the original's kind is compared.
TEST(Win32VariantBridge, EveryCarriedKindRoundTrips) {
    // The integer row spells INT32_MIN as -2147483647 - 1 because the literal 2147483648 does not
    // fit an int. The string row is built with an explicit length of 4 so that its NUL and the b
    // after it are kept. A BSTR carries its own length, so both survive the round trip.
    const struct {
        const char* name;
        Variant value;
        VARTYPE comType;
    } cases[] = {
        {"empty", Variant::Empty(), VT_EMPTY},
        {"integer", Variant::Integer(-2147483647 - 1), VT_I4},
        {"real", Variant::Real(1.5), VT_R8},
        {"true", Variant::Boolean(true), VT_BOOL},
        {"false", Variant::Boolean(false), VT_BOOL},
        {"string with a NUL inside", Variant::String(std::u16string(u"张三\0b", 4)), VT_BSTR},
        {"empty string", Variant::String(u""), VT_BSTR},
        {"bytes", Variant::Array({0x00, 0xD5, 0xC5, 0xFF}), VT_ARRAY | VT_UI1},
        {"no bytes", Variant::Array({}), VT_ARRAY | VT_UI1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedVariant com;
        // A failing ASSERT inside the loop ends the whole test, and SCOPED_TRACE names the row it
        // stopped at.
        ASSERT_TRUE(ToComVariant(c.value, com.get()));
        EXPECT_EQ(V_VT(&com.value()), c.comType);
        const std::optional<Variant> back = FromComVariant(com.value());
        ASSERT_TRUE(back);
        // The kinds are asserted first, because the dereferences below assume back has the same
        // kind as the original.
        ASSERT_EQ(back->kind(), c.value.kind());
        if (c.value.integer()) { EXPECT_EQ(*back->integer(), *c.value.integer()); }
        if (c.value.real()) { EXPECT_EQ(*back->real(), *c.value.real()); }
        if (c.value.boolean()) { EXPECT_EQ(*back->boolean(), *c.value.boolean()); }
        if (c.value.string()) { EXPECT_EQ(*back->string(), *c.value.string()); }
        if (c.value.byteArray()) { EXPECT_EQ(*back->byteArray(), *c.value.byteArray()); }
    }
}

// SAFEARRAY bounds are inclusive and dimensions count from 1, so three bytes give a lower bound of
// 0 and an upper bound of 2.
TEST(Win32VariantBridge, BytesGoAsAZeroBasedArray) {
    ScopedVariant com;
    ASSERT_TRUE(ToComVariant(Variant::Array({1, 2, 3}), com.get()));
    LONG lower = -1;
    LONG upper = -1;
    ASSERT_EQ(::SafeArrayGetLBound(V_ARRAY(&com.value()), 1, &lower), S_OK);
    ASSERT_EQ(::SafeArrayGetUBound(V_ARRAY(&com.value()), 1, &upper), S_OK);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 2);
}

// Integer widths that fit 32 signed bits become integers. VT_UI4 4000000000 exceeds 2147483647, so
// it becomes a real. The float 1.5 is exact, so it compares equal as a double. VT_NULL becomes
// empty.
TEST(Win32VariantBridge, ServerNumbersOfOtherWidths) {
    const struct {
        const char* name;
        VARTYPE type;
        void (*set)(VARIANT*);
        Variant::Kind kind;
        double expected;
    } cases[] = {
        {"VT_I2", VT_I2, [](VARIANT* v) { V_I2(v) = -7; }, Variant::Kind::kInteger, -7},
        {"VT_UI1", VT_UI1, [](VARIANT* v) { V_UI1(v) = 200; }, Variant::Kind::kInteger, 200},
        {"VT_UI4 beyond 32 signed bits", VT_UI4, [](VARIANT* v) { V_UI4(v) = 4000000000u; }, Variant::Kind::kReal,
         4000000000.0},
        {"VT_R4 keeps its fraction", VT_R4, [](VARIANT* v) { V_R4(v) = 1.5f; }, Variant::Kind::kReal, 1.5},
        {"VT_NULL", VT_NULL, [](VARIANT*) {}, Variant::Kind::kEmpty, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VARIANT com;
        ::VariantInit(&com);
        // VariantInit leaves VT_EMPTY, and the tag is then set by hand. The VARIANT holds only a
        // number, so nothing needs clearing.
        V_VT(&com) = c.type;
        c.set(&com);
        const std::optional<Variant> value = FromComVariant(com);
        ASSERT_TRUE(value);
        ASSERT_EQ(value->kind(), c.kind);
        if (value->integer()) { EXPECT_EQ(*value->integer(), c.expected); }
        if (value->real()) { EXPECT_EQ(*value->real(), c.expected); }
    }
}

// With VT_BYREF the VARIANT holds a pointer to target, which stays alive through the call. com
// owns nothing, so it is not cleared.
TEST(Win32VariantBridge, ValueByReferenceIsReadThrough) {
    LONG target = 42;
    VARIANT com;
    ::VariantInit(&com);
    V_VT(&com) = VT_I4 | VT_BYREF;
    V_I4REF(&com) = &target;
    const std::optional<Variant> value = FromComVariant(com);
    ASSERT_TRUE(value && value->integer());
    EXPECT_EQ(*value->integer(), 42);
}

TEST(Win32VariantBridge, ArrayWithAnotherLowerBoundGivesAllItsBytes) {
    // The initializer sets cElements to 3 and lLbound to 5.
    SAFEARRAYBOUND bound{3, 5};  // elements 5, 6, 7
    UniqueSafeArray array(::SafeArrayCreate(VT_UI1, 1, &bound));
    ASSERT_TRUE(array);
    for (LONG i = 5; i <= 7; ++i) {
        // The values are i times 10, so indices 5 to 7 hold 50, 60 and 70. The expected bytes thus
        // show the copy starting at the array's own lower bound.
        unsigned char byte = static_cast<unsigned char>(i * 10);
        ASSERT_EQ(::SafeArrayPutElement(array.get(), &i, &byte), S_OK);
    }
    VARIANT com;
    ::VariantInit(&com);
    V_VT(&com) = VT_ARRAY | VT_UI1;
    // com only borrows the array, which stays owned by array, so com is never cleared.
    V_ARRAY(&com) = array.get();
    const std::optional<Variant> value = FromComVariant(com);
    ASSERT_TRUE(value && value->byteArray());
    EXPECT_EQ(value->byteArray()->bytes, (std::vector<uint8_t>{50, 60, 70}));
}

TEST(Win32VariantBridge, WhatIsNotCarriedIsRefused) {
    VARIANT com;
    ::VariantInit(&com);
    // Both tags are refused by their type alone, and FromComVariant gives nullopt for them.
    V_VT(&com) = VT_ARRAY | VT_I4;  // not a byte array
    EXPECT_FALSE(FromComVariant(com));
    V_VT(&com) = VT_ERROR;
    EXPECT_FALSE(FromComVariant(com));
}

}  // namespace
}  // namespace korvel::platform
