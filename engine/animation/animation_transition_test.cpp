/*
 * Checks that transitions written as JSON records load through reflection, play with the values
 * they were given, and are refused when a mixer cannot work. The fixture writes four small clips,
 * each test supplies the fields of a PoseSet that refers to them by path, and the loaded record is
 * then played or its error text examined.
 */
#include "engine/animation/animation_transition.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/animation_player.h"
#include "engine/animation/animation_test_support.h"
#include "engine/animation/mixer_state.h"
#include "engine/data/asset_database.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/trellin.h"
#include "engine/testing/content_root_fixture.h"

namespace Smeltry {
namespace {

// A record of the kind game configuration is: transitions held by value and polymorphically.
class PoseSet : public Asset {
    SMELTRY_TYPE(PoseSet, Asset)

  public:
    // The first three members are held by value, so their type is fixed. The last is a pointer to
    // the base, so its record has to name the concrete type.
    static void Describe(TypeBuilder<PoseSet>& t) {
        t.Field("rest", &PoseSet::rest);
        t.Field("grip", &PoseSet::grip);
        t.Field("locomotion", &PoseSet::locomotion);
        t.Field("any", &PoseSet::any);
    }
    ClipTransition rest;
    LinearMixerTransition grip;
    DirectionalMixerTransition locomotion;
    std::shared_ptr<AnimationTransition> any;
};

class AnimationTransitionTest : public Testing::ContentRootFixture {
  protected:
    void SetUp() override {
        ContentRootFixture::SetUp();
        // The type is defined by this test, so it must be registered before a record can name it.
        TypeRegistry::Instance().Register<PoseSet>();
        // All four clips loop, which the first test relies on when it asks the loaded transition
        // whether it loops.
        for (const char* name : {"open", "fist", "still", "forward"}) {
            Write(std::string("Clips/") + name + ".asset.json",
                  R"({"type": "AnimationClip", "fields": {"length": 0.5, "isLooping": true}})");
        }
    }
    // Takes the fields as a JSON object and wraps them in a record. It gives null when the asset
    // is of another type, and lets loading errors through for ExpectRefused to catch. Each call
    // writes the same path.
    PoseSet* Load(const std::string& fields) {
        Write("Poses.asset.json", R"({"type": "PoseSet", "fields": )" + fields + "}");
        return dynamic_cast<PoseSet*>(AssetDatabase::LoadAtPath("Poses.asset.json"));
    }
};

TEST_F(AnimationTransitionTest, LoadsClipAndMixerTransitionsThatPlayAsAuthored) {
    PoseSet* poses = Load(R"({
        "rest": {"clip": {"path": "Clips/open.asset.json"}, "fadeDuration": 0.12, "speed": 0.5,
                 "normalizedEndTime": 0.9},
        "grip": {"children": [{"clip": {"path": "Clips/open.asset.json"}, "threshold": 0},
                              {"clip": {"path": "Clips/fist.asset.json"}, "threshold": 1}],
                 "defaultParameter": 0.25},
        "locomotion": {"children": [{"clip": {"path": "Clips/still.asset.json"}, "position": [0, 0]},
                                    {"clip": {"path": "Clips/forward.asset.json"}, "position": [0, 1]}]},
        "any": {"type": "ClipTransition", "fields": {"clip": {"path": "Clips/fist.asset.json"}}}})");
    ASSERT_NE(poses, nullptr);
    EXPECT_FLOAT_EQ(poses->rest.FadeDuration(), 0.12f);
    EXPECT_TRUE(poses->rest.IsLooping());
    ASSERT_NE(dynamic_cast<ClipTransition*>(poses->any.get()), nullptr);

    auto* player = Trellin::Create("hand")->AddComponent<AnimationPlayer>();
    PlaybackState* rest = player->Play(poses->rest);
    EXPECT_EQ(rest->Speed(), 0.5f);
    EXPECT_FLOAT_EQ(rest->NormalizedEndTime(), 0.9f);
    // Weight per second: a fade of 0.12 seconds gives about 8.33.
    EXPECT_FLOAT_EQ(rest->FadeSpeed(), 1.0f / 0.12f) << "a full fade takes the transition's fade";
    auto* grip = dynamic_cast<LinearMixerState*>(player->Play(poses->grip));
    ASSERT_NE(grip, nullptr);
    EXPECT_FLOAT_EQ(grip->Parameter(), 0.25f);
    // Thresholds 0 and 1 with parameter 0.25 put a quarter of the weight on the second child.
    EXPECT_FLOAT_EQ(grip->Child(1)->Weight(), 0.25f);
    auto* locomotion = dynamic_cast<DirectionalMixerState*>(player->Layer(1)->Play(poses->locomotion));
    ASSERT_NE(locomotion, nullptr);
    EXPECT_EQ(locomotion->ChildCount(), 2);
}

// Each case breaks one rule: equal thresholds, a null clip, two children on one position, and a
// type that is abstract and so has no instances. The expected words are the field at fault where a
// mixer refuses.
TEST_F(AnimationTransitionTest, RefusesMixersThatCannotBlend) {
    const AnimationTest::RefusedRecord cases[] = {
        {R"({"grip": {"children": [{"clip": {"path": "Clips/open.asset.json"}, "threshold": 1},
                                    {"clip": {"path": "Clips/fist.asset.json"}, "threshold": 1}]}})",
         "children[1].threshold"},
        {R"({"grip": {"children": [{"clip": null, "threshold": 0}]}})", "children[0].clip"},
        {R"({"locomotion": {"children": [{"clip": {"path": "Clips/open.asset.json"}, "position": [1, 0]},
                                          {"clip": {"path": "Clips/fist.asset.json"}, "position": [1, 0]}]}})",
         "children[1].position"},
        {R"({"any": {"type": "AnimationTransition", "fields": {}}})", "cannot be created"},
    };
    AnimationTest::ExpectRefused(cases, [this](const char* fields) { Load(fields); });
}

}  // namespace
}  // namespace Smeltry
