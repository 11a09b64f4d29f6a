/*
 * Checks the colours a gradient gives at, between and beyond its keys, then loads one from a
 * content file with its keys out of order. Expected colours are compared with Color's tolerant
 * equality, so rounding in the blend doesn't matter.
 */
#include "engine/math/gradient.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/data/asset.h"
#include "engine/data/asset_database.h"
#include "engine/reflect/type_registry.h"
#include "engine/testing/content_root_fixture.h"

namespace Smeltry {
namespace {

using GradientTest = Testing::ContentRootFixture;

TEST_F(GradientTest, BlendsBetweenKeysAndHoldsTheEnds) {
    // The HUD's bar: green while time runs normally, through yellow to a faded red.
    const Gradient bar({{Color(0, 1, 0, 1), 0.0f}, {Color(1, 1, 0, 1), 0.5f}, {Color(1, 0, 0, 0), 1.0f}});
    // Its keys stop short of 0 and 1, so holding the end colours can be told apart from clamping
    // the time.
    const Gradient inner({{Color::black(), 0.25f}, {Color::white(), 0.75f}});
    // Red ends the first half and blue starts the second, a hard switch at 0.5. At 0.25 the blend
    // is halfway from black to red.
    const Gradient twoAtOnce(
        {{Color::black(), 0.0f}, {Color::red(), 0.5f}, {Color::blue(), 0.5f}, {Color::white(), 1.0f}});
    struct Case {
        const char* what;
        // Most cases refer to the named gradients above. The single-key case binds a temporary,
        // which lives as long as the array because Case is an aggregate initialised with braces;
        // giving Case a constructor would end that.
        const Gradient& gradient;
        float time;
        Color expected;
    };
    const Gradient none;
    const Case cases[] = {
        {"no keys", none, 0.3f, Color::white()},
        {"single key", Gradient({{Color::red(), 0.4f}}), 0.9f, Color::red()},
        {"on the first key", bar, 0.0f, Color(0, 1, 0, 1)},
        {"first segment", bar, 0.25f, Color(0.5f, 1, 0, 1)},
        {"on a middle key", bar, 0.5f, Color(1, 1, 0, 1)},
        {"second segment, alpha too", bar, 0.75f, Color(1, 0.5f, 0, 0.5f)},
        {"before the first key", inner, 0.1f, Color::black()},
        {"after the last key", inner, 0.9f, Color::white()},
        {"middle of an inner span", inner, 0.5f, Color(0.5f, 0.5f, 0.5f, 1)},
        {"below 0 is 0", bar, -3.0f, Color(0, 1, 0, 1)},
        {"above 1 is 1", bar, 7.0f, Color(1, 0, 0, 0)},
        {"nan reads as 0", bar, std::numeric_limits<float>::quiet_NaN(), Color(0, 1, 0, 1)},
        {"two keys at one time: the later wins from there", twoAtOnce, 0.5f, Color::blue()},
        {"two keys at one time: blending up to them", twoAtOnce, 0.25f, Color(0.5f, 0, 0, 1)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.gradient.Evaluate(c.time), c.expected) << c.what;
    }
}

// Wraps the gradient in an asset type so that the database can load it.
class GradientRecord : public Asset {
    SMELTRY_TYPE(GradientRecord, Asset)

  public:
    Gradient gradient;
    static void Describe(TypeBuilder<GradientRecord>& t) { t.Field("gradient", &GradientRecord::gradient); }
};

TEST_F(GradientTest, KeysLoadInAnyOrder) {
    // Registered before the load, because the content names the type.
    TypeRegistry::Instance().Register<GradientRecord>();
    Write("Game/Configs/Fill.asset.json", R"({"type": "GradientRecord", "fields": {"gradient": {"colorKeys": [
        {"color": [1, 0, 0, 1], "time": 1}, {"color": [0, 0, 1, 1], "time": 0}]}}})");
    auto* record = dynamic_cast<GradientRecord*>(AssetDatabase::LoadAtPath("Game/Configs/Fill.asset.json"));
    // Prints the errors logged during the test, which can show why the load gave nothing.
    ASSERT_NE(record, nullptr) << ::testing::PrintToString(log.Errors());
    EXPECT_EQ(record->gradient.Evaluate(0.0f), Color::blue());
    // Halfway from blue to red. Left in file order, the front key would be red at time 1, and both
    // lookups would return red.
    EXPECT_EQ(record->gradient.Evaluate(0.5f), Color(0.5f, 0, 0.5f, 1));
}

}  // namespace
}  // namespace Smeltry
