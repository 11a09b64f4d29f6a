/*
 * Checks how mixers share weight between clips, keep them in step and refuse unusable setups. Each
 * test fills a transition with clips, plays it on a player or layer, and casts the returned state
 * to the mixer type it needs. The weight tests then move the parameter and compare every child's
 * weight, while the timing test advances the player and reads normalised times. The last test
 * expects playing to throw and the layer to stay without states.
 */
#include "engine/animation/mixer_state.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/animation_test_support.h"
#include "engine/object/exceptions.h"

namespace Smeltry::AnimationTest {
namespace {

class MixerStateTest : public AnimationFixture {
  protected:
    static std::vector<float> Weights(const MixerState& mixer) {
        std::vector<float> w;
        for (int i = 0; i < mixer.ChildCount(); ++i) w.push_back(mixer.Child(i)->Weight());
        return w;
    }
    // A size mismatch ends this helper at the assertion, so the loop cannot read past the end of
    // expected.
    static void ExpectWeights(const MixerState& mixer, const std::vector<float>& expected,
                              const char* label) {
        const std::vector<float> actual = Weights(mixer);
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i) {
            EXPECT_NEAR(actual[i], expected[i], 1e-5f) << label << ", child " << i;
        }
    }
};

TEST_F(MixerStateTest, ALinearMixerBlendsTheTwoThresholdsAroundItsParameter) {
    struct Case {
        float parameter;
        std::vector<float> weights;
    };
    // Parameters outside 0 to 3 hold the end clip alone. Between the thresholds 1 and 3, a
    // parameter of 2.5 gives (2.5 - 1) / (3 - 1) = 0.75 to the upper clip and 0.25 to the lower.
    const Case cases[] = {
        {-1.0f, {1, 0, 0}},      {0.0f, {1, 0, 0}},         {0.5f, {0.5f, 0.5f, 0}}, {1.0f, {0, 1, 0}},
        {2.0f, {0, 0.5f, 0.5f}}, {2.5f, {0, 0.25f, 0.75f}}, {5.0f, {0, 0, 1}},
    };
    LinearMixerTransition grip;
    grip.AddChild(Clip("open", 1.0f), 0.0f);
    grip.AddChild(Clip("half", 1.0f), 1.0f);
    grip.AddChild(Clip("fist", 1.0f), 3.0f);
    auto* mixer = dynamic_cast<LinearMixerState*>(Player()->Play(grip, 0.0f));
    ASSERT_NE(mixer, nullptr);
    for (const Case& c : cases) {
        mixer->SetParameter(c.parameter);
        ExpectWeights(*mixer, c.weights, ("parameter " + std::to_string(c.parameter)).c_str());
    }
}

TEST_F(MixerStateTest, ADirectionalMixerBlendsByAngleAndMagnitude) {
    struct Case {
        glm::vec2 parameter;
        std::vector<float> weights;  // still, forward, right, back, left
    };
    // At {0, 0.5}, still and forward have a mean magnitude of 0.5, so their band is 2 long and the
    // parameter lies 1 along it, leaving each an influence of 0.5. At {0, 2} it lies 4 along, so
    // still drops to -1 and is clamped to 0. Right, back and left lose to forward on angle in both
    // cases.
    const Case cases[] = {
        {{0, 0}, {1, 0, 0, 0, 0}},
        {{0, 1}, {0, 1, 0, 0, 0}},
        {{1, 0}, {0, 0, 1, 0, 0}},
        // Halfway from standing to walking forward.
        {{0, 0.5f}, {0.5f, 0.5f, 0, 0, 0}},
        // Past the forward clip: it alone.
        {{0, 2}, {0, 1, 0, 0, 0}},
    };
    DirectionalMixerTransition locomotion;
    locomotion.AddChild(Clip("still", 1.0f, true), {0, 0});
    locomotion.AddChild(Clip("forward", 1.0f, true), {0, 1});
    locomotion.AddChild(Clip("right", 1.0f, true), {1, 0});
    locomotion.AddChild(Clip("back", 1.0f, true), {0, -1});
    locomotion.AddChild(Clip("left", 1.0f, true), {-1, 0});
    auto* mixer = dynamic_cast<DirectionalMixerState*>(Player()->Play(locomotion, 0.0f));
    ASSERT_NE(mixer, nullptr);
    for (const Case& c : cases) {
        mixer->SetParameter(c.parameter);
        ExpectWeights(*mixer, c.weights, "locomotion");
    }

    // Without a clip at rest, the centre shares alike between the four directions.
    DirectionalMixerTransition ring;
    ring.AddChild(Clip("n", 1.0f), {0, 1});
    ring.AddChild(Clip("e", 1.0f), {1, 0});
    ring.AddChild(Clip("s", 1.0f), {0, -1});
    ring.AddChild(Clip("w", 1.0f), {-1, 0});
    auto* around = dynamic_cast<DirectionalMixerState*>(Player("ring")->Play(ring, 0.0f));
    // No parameter is set here, so the weights come from the mixer's construction. At the centre
    // the angle to the parameter counts as 0, so every clip keeps an influence of 1 against each
    // other one, and dividing by the total of 4 gives 0.25.
    ExpectWeights(*around, {0.25f, 0.25f, 0.25f, 0.25f}, "ring centre");
}

TEST_F(MixerStateTest, ChildrenPlayInStepAndCarryTheCharacterAtTheirBlendedRate) {
    // A 1 s walk at 1 m/s and a 0.5 s run at 3 m/s, half and half: one blended cycle lasts 0.75 s,
    // in which the walk covers 0.75 of its cycle and the run 1.5 of its own.
    LinearMixerTransition gait;
    gait.AddChild(Clip("walk", 1.0f, true, {0, 0, 1}), 0.0f);
    gait.AddChild(Clip("run", 0.5f, true, {0, 0, 3}), 1.0f);
    // Halfway between the thresholds 0 and 1, so each clip weighs 0.5 and the length is 0.5 × 1 +
    // 0.5 × 0.5.
    gait.SetDefaultParameter(0.5f);
    AnimationPlayer* player = Player();
    auto* mixer = dynamic_cast<MixerState*>(player->Play(gait, 0.0f));
    EXPECT_FLOAT_EQ(mixer->Length(), 0.75f);
    EXPECT_TRUE(mixer->IsLooping());
    // 0.5 × 1 × (1 / 0.75) + 0.5 × 3 × (0.5 / 0.75)
    EXPECT_NEAR(mixer->RootVelocity().z, 5.0f / 3.0f, 1e-5f);
    // 0.375 s is half of the 0.75 s blended cycle. The mixer hands its own normalised step to both
    // children, so all three reach 0.5 despite their different lengths.
    player->Evaluate(0.375f);
    EXPECT_NEAR(mixer->NormalizedTime(), 0.5f, 1e-5f);
    EXPECT_NEAR(mixer->Child(0)->NormalizedTime(), 0.5f, 1e-5f);
    EXPECT_NEAR(mixer->Child(1)->NormalizedTime(), 0.5f, 1e-5f);

    mixer->SetChildrenNormalizedTime(0.1f);
    EXPECT_NEAR(mixer->NormalizedTime(), 0.5f, 1e-5f) << "the mixer's own time stays";
    EXPECT_NEAR(mixer->Child(1)->NormalizedTime(), 0.1f, 1e-5f);
    // Unlike the call above, this moves the mixer and its children together.
    mixer->SetNormalizedTime(0.3f);
    EXPECT_NEAR(mixer->Child(0)->NormalizedTime(), 0.3f, 1e-5f);
    EXPECT_THROW(mixer->Child(2), ArgumentOutOfRangeException);
    // The mixer owns its children, so one cannot be disposed of on its own.
    EXPECT_THROW(mixer->Child(0)->Dispose(), InvalidOperationException);
}

// Each transition has one defect: falling thresholds, a null clip, two equal positions, no
// children, or no clip at all. Filling them in does not throw; only Play does.
TEST_F(MixerStateTest, AMixerThatCannotBlendIsRefusedWhenPlayed) {
    AnimationClip* a = Clip("a", 1.0f);
    AnimationClip* b = Clip("b", 1.0f);
    LinearMixerTransition descending;
    descending.AddChild(a, 1.0f);
    descending.AddChild(b, 0.5f);
    LinearMixerTransition missing;
    missing.AddChild(nullptr, 0.0f);
    DirectionalMixerTransition twice;
    twice.AddChild(a, {1, 0});
    twice.AddChild(b, {1, 0});
    DirectionalMixerTransition empty;
    ClipTransition noClip;
    PlaybackLayer* layer = Player()->Layer(0);
    EXPECT_THROW(layer->Play(descending), ArgumentException);
    EXPECT_THROW(layer->Play(missing), ArgumentException);
    EXPECT_THROW(layer->Play(twice), ArgumentException);
    EXPECT_THROW(layer->Play(empty), ArgumentException);
    EXPECT_THROW(layer->Play(noClip), ArgumentNullException);
    // A refused Play must leave nothing behind on the layer, even after five failures in a row.
    EXPECT_EQ(layer->StateCount(), 0);
}

}  // namespace
}  // namespace Smeltry::AnimationTest
