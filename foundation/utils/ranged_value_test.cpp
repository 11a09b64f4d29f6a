/*
 * Exercises the range in both directions, then the remapping built on it, and finally writing
 * through the type registry. Most expectations are worked by hand from from + (to − from) × t or
 * its inverse. Where a clamped and an unclamped form exist, the same out-of-range input often goes
 * to both, so the difference between them shows.
 */
#include "foundation/utils/ranged_value.h"

#include <gtest/gtest.h>

#include "engine/math/random.h"
#include "engine/reflect/type_registry.h"
#include "engine/reflect/value_type.h"
#include "foundation/register_types.h"
#include "foundation/tween/ease.h"
#include "foundation/utils/remap_value.h"

namespace Tarsk::Utils {
namespace {

using VORN::Tween::Easings::Ease;

TEST(RangedValueTest, DownwardRangeInterpolatesBothWays) {
    const RangedValue down(10.0f, 0.0f);
    EXPECT_FLOAT_EQ(down.Lerp(0.25f), 7.5f);
    EXPECT_FLOAT_EQ(down.Lerp(2.0f), 0.0f);
    // 10 + (0 − 10) × 2 = −10, where the clamped form above stops at 0.
    EXPECT_FLOAT_EQ(down.LerpUnclamped(2.0f), -10.0f);
    // (2.5 − 10) / (0 − 10) = 0.75: the two negative differences cancel, so the fraction still
    // grows from `from` to `to`.
    EXPECT_FLOAT_EQ(down.InverseLerp(2.5f), 0.75f);
    EXPECT_FLOAT_EQ(down.InverseLerp(-5.0f), 1.0f);
    EXPECT_FLOAT_EQ(down.InverseLerpUnclamped(-5.0f), 1.5f);
    // The −1 end belongs to `from`, which is the larger bound here.
    EXPECT_FLOAT_EQ(down.InverseMinusOneToOne(10.0f), -1.0f);
    EXPECT_FLOAT_EQ(down.InverseMinusOneToOne(5.0f), 0.0f);
    EXPECT_FLOAT_EQ(down.Difference(), -10.0f);
    EXPECT_FLOAT_EQ(down.AbsDifference(), 10.0f);
    EXPECT_FLOAT_EQ(down.Clamp(12.0f), 10.0f);
    EXPECT_FLOAT_EQ(down.Clamp(-1.0f), 0.0f);
}

TEST(RangedValueTest, ReverseFormsExchangeTheBounds) {
    const RangedValue up(2.0f, 6.0f);
    // Reversed, the range is 6 -> 2, so 6 − 4 × 0.25 = 5.
    EXPECT_FLOAT_EQ(up.ReverseLerp(0.25f), 5.0f);
    EXPECT_FLOAT_EQ(up.ReverseLerpUnclamped(1.5f), 0.0f);
    EXPECT_FLOAT_EQ(up.ReverseInverseLerp(5.0f), 0.25f);
    // (8 − 6) / (2 − 6) = −0.5: a value above the reversed start lies before it.
    EXPECT_FLOAT_EQ(up.ReverseInverseLerpUnclamped(8.0f), -0.5f);
    // Quad.In turns 0.5 into 0.25, so this lands on the same 5 as the plain call with 0.25.
    EXPECT_FLOAT_EQ(up.ReverseLerp(0.5f, Ease::Quad::In), 5.0f);
}

TEST(RangedValueTest, EmptyRangeInvertsToZero) {
    const RangedValue empty(3.0f, 3.0f);
    EXPECT_EQ(empty.InverseLerp(3.0f), 0.0f);
    // The result stays 0 even for a value far from the single point, not only for the point
    // itself.
    EXPECT_EQ(empty.InverseLerp(100.0f), 0.0f);
    EXPECT_EQ(empty.InverseLerpUnclamped(-7.0f), 0.0f);
    EXPECT_EQ(empty.ReverseInverseLerpUnclamped(1.0f), 0.0f);
    EXPECT_EQ(RangedValue::InverseLerpUnclamped(1.0f, 1.0f, 5.0f), 0.0f);
}

TEST(RangedValueTest, EasingShapesTheFractionAndLerpClampsItsOutput) {
    const RangedValue range(0.0f, 10.0f);
    EXPECT_FLOAT_EQ(range.Lerp(0.5f, Ease::Quad::In), 2.5f);
    // The fraction 0.5 is squared to 0.25 and returned as it is, without being mapped back into
    // the range.
    EXPECT_FLOAT_EQ(range.InverseLerp(5.0f, Ease::Quad::In), 0.25f);
    // Back.Out overshoots past 1 around the middle; the lerp holds it at the bound.
    EXPECT_FLOAT_EQ(range.Lerp(0.5f, Ease::Back::Out), 10.0f);
    // 1 is halfway through 0 to 2; the easing makes that 0.25, and a quarter of 0 to 10 is 2.5.
    EXPECT_FLOAT_EQ(range.LerpInRange(RangedValue(0.0f, 2.0f), 1.0f, Ease::Quad::In), 2.5f);
}

TEST(RangedValueTest, IsValueBetweenCountsTheEndsOnlyWhenInclusive) {
    struct Case {
        float from, to, value;
        bool inclusive, expected;
    };
    // The downward rows show that the order of the bounds does not matter. With equal bounds, the
    // one value counts when inclusive and nothing counts when exclusive.
    const Case cases[] = {
        {10.0f, 0.0f, 10.0f, false, false}, {10.0f, 0.0f, 10.0f, true, true},
        {10.0f, 0.0f, 0.0f, true, true},    {10.0f, 0.0f, 5.0f, false, true},
        {0.0f, 10.0f, 10.5f, true, false},  {4.0f, 4.0f, 4.0f, true, true},
        {4.0f, 4.0f, 4.0f, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RangedValue(c.from, c.to).IsValueBetween(c.value, c.inclusive), c.expected)
            << c.from << " -> " << c.to << " value " << c.value << " inclusive " << c.inclusive;
    }
}

TEST(RangedValueTest, RandomStaysWithinEitherOrderOfBoundsAndRepeatsWithTheSeed) {
    const RangedValue down(5.0f, -5.0f);
    // The generator is shared, so the state is set here to make the draws independent of whatever
    // ran before.
    Smeltry::Random::InitState(7);
    float first[32];
    for (float& v : first) {
        v = down.Random();
        EXPECT_GE(v, -5.0f);
        EXPECT_LE(v, 5.0f);
    }
    // The same seed and the same number of draws must give the same 32 values, compared exactly.
    Smeltry::Random::InitState(7);
    for (float v : first) EXPECT_EQ(down.Random(), v);
    EXPECT_EQ(RangedValue(2.0f, 2.0f).Random(), 2.0f);
}

TEST(RangedValueTest, TextFormShowsBothBounds) {
    EXPECT_EQ(RangedValue(10.0f, 0.0f).ToString(), "10 -> 0");
    EXPECT_EQ(RangedValue(0.5f, -1.25f).ToString(), "0.5 -> -1.25");
}

TEST(RemapValueTest, EvaluateHoldsToTheOutputRange) {
    const RemapValue remap(5.0f, 20.0f, 1.0f, 3.0f);
    struct Case {
        float input, clamped, unclamped;
    };
    // 12.5 lies (12.5 − 5) / 15 = 0.5 of the way, giving 1 + 2 × 0.5 = 2. For 35 the fraction is
    // 2: clamped it gives 3, extrapolated 5.
    const Case cases[] = {{0.0f, 1.0f, 1.0f - 2.0f / 3.0f},
                          {5.0f, 1.0f, 1.0f},
                          {12.5f, 2.0f, 2.0f},
                          {20.0f, 3.0f, 3.0f},
                          {35.0f, 3.0f, 5.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(remap.Evaluate(c.input), c.clamped) << c.input;
        EXPECT_FLOAT_EQ(remap.EvaluateUnclamped(c.input), c.unclamped) << c.input;
    }
    // The halfway fraction is eased to 0.25, so the output is 1 + 2 × 0.25 = 1.5.
    EXPECT_FLOAT_EQ(remap.Evaluate(12.5f, Ease::Quad::In), 1.5f);
}

TEST(RemapValueTest, DefaultsToTheUnitRanges) {
    const RemapValue remap;
    EXPECT_EQ(remap.InputRange(), RangedValue(0.0f, 1.0f));
    EXPECT_EQ(remap.OutputRange(), RangedValue(0.0f, 1.0f));
    EXPECT_FLOAT_EQ(remap.Evaluate(0.3f), 0.3f);
}

TEST(RemapValueTest, AuthoredFieldsAreWrittenThroughTheRegistry) {
    // Registration has to come before the lookup, whose result is dereferenced at once.
    Grimhollow::RegisterFoundationTypes();
    const auto& registry = Smeltry::TypeRegistry::Instance();
    const Smeltry::TypeInfo& remapType = *registry.Find<RemapValue>();
    const Smeltry::FieldInfo* output = remapType.FindField("outputRange");
    ASSERT_NE(output, nullptr);
    // The nested range must be described as a record, since its own type is fetched from this
    // value next.
    ASSERT_EQ(output->value->kind, Smeltry::ValueKind::Record);
    const Smeltry::TypeInfo& rangeType = *output->value->recordType();
    RemapValue remap;
    // Points at the output range inside `remap`; the addresses of its bounds are then taken
    // relative to this pointer, not to `remap`.
    void* range = output->address(&remap);
    rangeType.FindField("from")->value->setFloat(rangeType.FindField("from")->address(range), 4.0f);
    rangeType.FindField("to")->value->setFloat(rangeType.FindField("to")->address(range), 8.0f);
    EXPECT_EQ(remap.OutputRange(), RangedValue(4.0f, 8.0f));
    EXPECT_NE(remapType.FindField("inputRange"), nullptr);
}

}  // namespace
}  // namespace Tarsk::Utils
