/*
 * Checks curve evaluation against values worked out by hand, the ordering rule of AddKey and the
 * constructor, and loading a curve from a content file. The first two need only the curve itself;
 * the last goes through the type registry and the asset database with a small asset type that
 * holds a curve.
 */
#include "engine/math/animation_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/data/asset.h"
#include "engine/data/asset_database.h"
#include "engine/reflect/type_registry.h"
#include "engine/testing/content_root_fixture.h"

namespace Smeltry {
namespace {

struct EvaluateCase {
    const char* what;
    AnimationCurve curve;
    float time;
    float expected;
};

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsAndHoldsTheEnds) {
    // The player-time curve's middle keys: flat tangents give a + (b - a)(3s^2 - 2s^3).
    const AnimationCurve smooth({{0.25f, 0.5f}, {1.0f, 1.0f}, {2.0f, 1.5f}});
    // The eased cases follow from 3s^2 - 2s^3. Scaled: time 2.5 between 1 and 3 gives s = 0.75 and
    // a weight of 0.84375, so 2 + 4 * 0.84375 = 5.375. Flat tangents midway: 0.625 lies halfway
    // from 0.25 to 1, so the value is halfway from 0.5 to 1.
    const EvaluateCase cases[] = {
        {"empty curve", AnimationCurve(), 3.0f, 0.0f},
        {"single key before", AnimationCurve({{1.0f, 7.0f}}), -5.0f, 7.0f},
        {"single key after", AnimationCurve({{1.0f, 7.0f}}), 5.0f, 7.0f},
        {"linear middle", AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f), 1.0f, 2.0f},
        {"linear quarter", AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f), 0.5f, 1.0f},
        {"linear before start", AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f), -1.0f, 0.0f},
        {"linear after end", AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f), 3.0f, 4.0f},
        {"constant", AnimationCurve::Constant(0.0f, 1.0f, 0.3f), 0.6f, 0.3f},
        {"ease in-out quarter", AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f), 0.25f, 0.15625f},
        {"ease in-out scaled", AnimationCurve::EaseInOut(1.0f, 2.0f, 3.0f, 6.0f), 2.5f, 5.375f},
        {"flat tangents midway", smooth, 0.625f, 0.75f},
        {"on a middle key", smooth, 1.0f, 1.0f},
        {"second segment", smooth, 1.5f, 1.25f},
        // Slopes +1 out of the first key and -1 into the second: h10 - h11 = 0.125 + 0.125.
        {"tangents bulge", AnimationCurve({{0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, -1.0f, 0.0f}}), 0.5f,
         0.25f},
        // Steep tangents over a one-unit span with equal values: h10*dt*2 + h11*dt*(-2) at s = 0.25.
        {"tangents scale with span", AnimationCurve({{0.0f, 1.0f, 0.0f, 2.0f}, {2.0f, 1.0f, -2.0f, 0.0f}}),
         0.5f, 1.0f + 0.140625f * 2.0f * 2.0f + 0.046875f * 2.0f * 2.0f},
        {"nan time", AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 2.0f), std::numeric_limits<float>::quiet_NaN(),
         1.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.what;
    }
}

TEST(AnimationCurveTest, KeysStayInTimeOrderAndAKeyAtTheSameTimeIsReplaced) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 0);
    // Index 0 again, because the new key goes in front of the one at time 1.
    EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(curve.AddKey(0.5f, 5.0f), 1);
    // The same time as the key before, so the index repeats and the length checked below stays 3.
    EXPECT_EQ(curve.AddKey(0.5f, 6.0f), 1);
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve[0].time, 0.0f);
    EXPECT_EQ(curve[1].value, 6.0f);
    EXPECT_EQ(curve[2].time, 1.0f);

    const AnimationCurve unordered({{2.0f, 4.0f}, {0.0f, 0.0f}});
    EXPECT_EQ(unordered[0].time, 0.0f);
    // Halfway between flat keys the weight is 0.5, giving 2. Unsorted keys would fail this, as
    // time 1 would lie before the front key at time 2 and return 4.
    EXPECT_NEAR(unordered.Evaluate(1.0f), 2.0f, 1e-6f);
}

// Gives the curve an asset to sit in, since the database loads assets and the curve is a plain
// record.
class CurveHolder : public Asset {
    SMELTRY_TYPE(CurveHolder, Asset)

  public:
    static void Describe(TypeBuilder<CurveHolder>& t) { t.Field("curve", &CurveHolder::curve).Public(); }
    AnimationCurve curve;
};

class AnimationCurveContentTest : public Testing::ContentRootFixture {
  protected:
    void SetUp() override {
        ContentRootFixture::SetUp();
        // The content below names its type as "CurveHolder", so the type is registered before the
        // load.
        TypeRegistry::Instance().Register<CurveHolder>();
    }
};

TEST_F(AnimationCurveContentTest, LoadsKeysAsRecordsInAnyOrder) {
    // The later key comes first to show that loading sorts, and the second leaves out its tangents
    // to show that they stay 0.
    Write("Curve.asset.json", R"({"type": "CurveHolder", "fields": {"curve": {"keys": [
        {"time": 1, "value": 1, "inTangent": 0.5, "outTangent": 0.25},
        {"time": 0, "value": 0}]}}})");
    auto* holder = dynamic_cast<CurveHolder*>(AssetDatabase::LoadAtPath("Curve.asset.json"));
    // Also null when the loaded asset is of another type, since the cast is dynamic; stopping here
    // keeps the lines below from dereferencing it.
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->curve.length(), 2);
    EXPECT_EQ(holder->curve[0], Keyframe(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(holder->curve[1], Keyframe(1.0f, 1.0f, 0.5f, 0.25f));
    // s = 0.5: h01 * 1 + h11 * 1 * 0.5 = 0.5 - 0.0625.
    EXPECT_NEAR(holder->curve.Evaluate(0.5f), 0.4375f, 1e-6f);
}

}  // namespace
}  // namespace Smeltry
