/*
 * Checks a clip both as a loaded record and as an object built in code. The loading tests write a
 * small JSON asset under the fixture's content root and read it back through the asset database,
 * which brings in the clip's checks after deserialization. The last test calls the setters
 * directly and needs no file.
 */
#include "engine/animation/animation_clip.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animation_test_support.h"
#include "engine/data/asset_database.h"
#include "engine/object/exceptions.h"
#include "engine/testing/content_root_fixture.h"

namespace Smeltry {
namespace {

class AnimationClipTest : public Testing::ContentRootFixture {
  protected:
    // Wraps the given JSON object as the fields of a clip record. Each call writes to the same
    // path, and the result is null when the loaded asset is not an AnimationClip.
    AnimationClip* Load(const std::string& fields) {
        Write("Clips/Clip.asset.json", R"({"type": "AnimationClip", "fields": )" + fields + "}");
        return dynamic_cast<AnimationClip*>(AssetDatabase::LoadAtPath("Clips/Clip.asset.json"));
    }
};

TEST_F(AnimationClipTest, LoadsItsTimingRootMotionEventsAndCurves) {
    // The later event is listed first on purpose, so that the order seen below can only come from
    // sorting.
    AnimationClip* clip = Load(R"({
        "length": 1.25, "isLooping": true, "rootVelocity": [0, 0, 1.4], "rootAngularVelocity": -30,
        "events": [{"normalizedTime": 0.75, "functionName": "PostEvent", "stringParameter": "step_r"},
                   {"normalizedTime": 0.25, "functionName": "PostEvent", "stringParameter": "step_l"}],
        "curves": [{"path": "root/hand", "type": "Transform", "propertyName": "localEulerAngles.x",
                    "curve": {"keys": [{"time": 0, "value": 12}]}}]})");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->Length(), 1.25f);
    EXPECT_TRUE(clip->IsLooping());
    EXPECT_EQ(clip->RootVelocity(), glm::vec3(0.0f, 0.0f, 1.4f));
    EXPECT_FLOAT_EQ(clip->RootAngularVelocity(), -30.0f);
    ASSERT_EQ(clip->Events().size(), 2u);
    EXPECT_EQ(clip->Events()[0].stringParameter, "step_l") << "events are kept in time order";
    EXPECT_EQ(clip->Events()[1].stringParameter, "step_r");
    ASSERT_EQ(clip->Curves().size(), 1u);
    // The only key is at time 0, so reading at 3 shows that its value holds beyond the last key.
    EXPECT_FLOAT_EQ(clip->Curves()[0].curve.Evaluate(3.0f), 12.0f);
}

TEST_F(AnimationClipTest, RefusesTimesPlaybackCannotUse) {
    // Each case pairs bad fields with the quoted field name that the exception's message contains,
    // including the index of the event.
    const AnimationTest::RefusedRecord cases[] = {
        {R"({"length": -0.5})", "\"length\""},
        {R"({"events": [{"normalizedTime": 1.5, "functionName": "PostEvent"}]})",
         "\"events[0].normalizedTime\""},
        {R"({"events": [{"normalizedTime": -0.1}]})", "\"events[0].normalizedTime\""},
    };
    AnimationTest::ExpectRefused(cases, [this](const char* fields) { Load(fields); });
}

TEST_F(AnimationClipTest, SetCurveReplacesTheSamePropertyAndAnEmptyCurveRemovesIt) {
    // How an authoring tool freezes a pose: clear, then one constant curve per property.
    AnimationClip clip;
    clip.SetCurve("root", "Transform", "localEulerAngles.x", AnimationCurve::Constant(0.0f, 0.0f, 10.0f));
    clip.SetCurve("root", "Transform", "localEulerAngles.y", AnimationCurve::Constant(0.0f, 0.0f, 20.0f));
    // Path, type and property all match the first call, so entry 0 changes from 10 to 30 and the
    // count stays at two.
    clip.SetCurve("root", "Transform", "localEulerAngles.x", AnimationCurve::Constant(0.0f, 0.0f, 30.0f));
    ASSERT_EQ(clip.Curves().size(), 2u);
    EXPECT_FLOAT_EQ(clip.Curves()[0].curve.Evaluate(0.0f), 30.0f);
    clip.SetCurve("root", "Transform", "localEulerAngles.y", AnimationCurve());
    ASSERT_EQ(clip.Curves().size(), 1u);
    EXPECT_EQ(clip.Curves()[0].propertyName, "localEulerAngles.x");
    clip.ClearCurves();
    EXPECT_TRUE(clip.Curves().empty());
    EXPECT_THROW(clip.SetLength(-1.0f), ArgumentOutOfRangeException);
    // 1.01 lies just past the end of the cycle, where 1 itself would still be accepted.
    EXPECT_THROW(clip.AddEvent(ClipEvent{1.01f, "PostEvent", ""}), ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace Smeltry
