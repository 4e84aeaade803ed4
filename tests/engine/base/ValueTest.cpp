/*
 * Pins down how a variant value converts between kinds, copies and compares. Scalars convert on
 * reading, containers are copied whole, and a change through a mutable accessor stays in the value
 * it was made on.
 */
#include "engine/base/Value.h"

#include <gtest/gtest.h>

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

TEST(Value, ScalarConversions) {
    struct Case {
        Value value;
        bool b;
        int i;
        double d;
        std::string s;
    };
    // Text is parsed when read as a number, with "true" as 1 and other words as 0. Fractions are
    // cut off (2.75 gives 2), and 1e30 is held at the largest int.
    const Case cases[] = {
        {Value(), false, 0, 0.0, ""},
        {Value(true), true, 1, 1.0, "true"},
        {Value(false), false, 0, 0.0, "false"},
        {Value(-7), true, -7, -7.0, "-7"},
        {Value(0.5f), true, 0, 0.5, "0.5"},
        {Value(2.75), true, 2, 2.75, "2.75"},
        {Value(0.1), true, 0, 0.1, "0.1"},
        {Value("12"), true, 12, 12.0, "12"},
        {Value("true"), true, 1, 1.0, "true"},
        {Value("abc"), false, 0, 0.0, "abc"},
        {Value(1e30), true, 2147483647, 1e30, "1e+30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        EXPECT_EQ(c.value.asBool(), c.b);
        EXPECT_EQ(c.value.asInt(), c.i);
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.d);
        EXPECT_EQ(c.value.asString(), c.s);
    }
}

TEST(Value, FloatKeepsItsExactValue) {
    const float f = 0.133333f;
    EXPECT_EQ(Value(f).asFloat(), f);
    // The text must carry enough digits to parse back to the very same float.
    EXPECT_EQ(Value(Value(f).asString()).asFloat(), f);
}

TEST(Value, ContainersCopyDeeplyAndCompareByContents) {
    ValueMap inner{{"n", Value(1)}};
    ValueMap outer{{"inner", Value(inner)}, {"list", Value(ValueVector{Value(1), Value("x")})}};
    Value original(outer);
    Value copy = original;
    copy.asValueMap()["inner"].asValueMap()["n"] = Value(2);
    EXPECT_EQ(original.asValueMap().at("inner").asValueMap().at("n").asInt(), 1);
    EXPECT_NE(original, copy);
    copy.asValueMap()["inner"].asValueMap()["n"] = Value(1);
    EXPECT_EQ(original, copy);
    // Equality looks at the kind too, although both read as 1.
    EXPECT_NE(Value(1), Value(true));
}

TEST(Value, WrongKindReadsAsEmptyContainer) {
    const Value number(3);
    EXPECT_TRUE(number.asValueMap().empty());
    EXPECT_TRUE(number.asValueVector().empty());
    Value becomes(3);
    // Mutable access turns the number into a map, where the const reads above leave it alone.
    becomes.asValueMap()["k"] = Value(1);
    EXPECT_EQ(becomes.getType(), Value::Type::MAP);
}

TEST(Value, AssigningAChildToItsParentIsSafe) {
    Value tree(ValueMap{{"child", Value(ValueMap{{"leaf", Value("x")}})}});
    // The source lives inside the target, so the old tree must not be dropped before the child has
    // been taken out.
    tree = tree.asValueMap().at("child");
    EXPECT_EQ(tree.asValueMap().at("leaf").asString(), "x");

    Value moved(ValueVector{Value(ValueVector{Value(5)})});
    moved = std::move(moved.asValueVector()[0]);
    ASSERT_EQ(moved.asValueVector().size(), 1u);
    EXPECT_EQ(moved.asValueVector()[0].asInt(), 5);
}
