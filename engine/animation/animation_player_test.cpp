/*
 * Advances players by known times and compares states, root motion and callbacks with values
 * worked out by hand. Most tests call Evaluate themselves, so a step has exactly the length they
 * pass; only the first relies on the frame loop. The others cover how layers combine their motion,
 * a listener that applies the motion in the player's place, memory use once warm, and the calls
 * refused in the middle of an advance.
 */
#include "engine/animation/animation_player.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/animation/animation_test_support.h"
#include "engine/animation/mixer_state.h"
#include "engine/math/quaternion.h"
#include "engine/object/exceptions.h"
#include "engine/testing/allocation_counter.h"
#include "engine/testing/math_assertions.h"

namespace Smeltry::AnimationTest {
namespace {

// Counts the clip events it hears. The player finds it through the interface, among the components
// of its own object.
class Listener : public Cogwork, public IClipEventReceiver {
    SMELTRY_TYPE(Listener, Cogwork)

  public:
    void OnClipEvent(const ClipEvent&, const PlaybackState&) override { ++heard; }
    int heard = 0;
};

class AnimationPlayerTest : public AnimationFixture {};

TEST_F(AnimationPlayerTest, TheFrameLoopAdvancesItUnlessItAdvancesManually) {
    AnimationClip* loop = Clip("loop", 1.0f, true);
    AnimationPlayer* automatic = Player("automatic");
    // The fixture's players wait for Evaluate, as the unchanged time of the second one shows, so
    // this one is handed to the frame loop.
    automatic->SetManualAdvance(false);
    AnimationPlayer* manual = Player("manual");
    PlaybackState* a = automatic->Play(loop);
    PlaybackState* m = manual->Play(loop);
    RunFrames(9);
    EXPECT_NEAR(a->NormalizedTime(), 9.0f / 72.0f, 1e-5f) << "the scaled frame time, 1/72 s a frame";
    EXPECT_EQ(m->NormalizedTime(), 0.0f);
    manual->Evaluate(0.3f);
    // The clip lasts one second, so 0.3 s is also 0.3 of its cycle.
    EXPECT_NEAR(m->NormalizedTime(), 0.3f, 1e-6f);
    EXPECT_THROW(manual->Evaluate(NAN), ArgumentOutOfRangeException);
}

TEST_F(AnimationPlayerTest, RootMotionIsEachClipsVelocityWeightedOverTheLayers) {
    struct Case {
        const char* name;
        std::function<void(AnimationPlayer&)> setUp;
        glm::vec3 worldStep;  // over 0.5 s, the object turned 90 degrees to the right
        float turnDegrees;
    };
    // Authored velocities are in the character's frame; the object faces +X, so forward is +X.
    const Case cases[] = {
        {"one clip",
         [this](AnimationPlayer& p) {
             // 2 m/s for 0.5 s is 1 m forward, which the 90 degree turn points along +X.
             p.Play(Clip("walk", 1, true, {0, 0, 2}));
         },
         {1, 0, 0},
         0},
        {"at double speed",
         [this](AnimationPlayer& p) {
             p.Play(Clip("walk", 1, true, {0, 0, 2}))->SetSpeed(2);
         },
         {2, 0, 0},
         0},
        {"half through a fade to standing",
         [this](AnimationPlayer& p) {
             // After 0.1 s of a 0.2 s fade the walk has weight 0.5, giving 2 * 0.5 * 0.5 = 0.5 m.
             // The measured advance outlasts the fade, but its motion uses the weights from its
             // start.
             p.Play(Clip("walk", 1, true, {0, 0, 2}));
             p.Play(Clip("stand", 1, true), 0.2f);
             p.Evaluate(0.1f);
         },
         {0.5f, 0, 0},
         0},
        {"an overriding layer at half weight",
         [this](AnimationPlayer& p) {
             // Half of the walk is kept and half of the strafe added: (0.5, 0, 1) m/s, or (0.25,
             // 0, 0.5) m in the character's frame. Turned to the right, forward becomes +X and
             // sideways becomes -Z.
             p.Play(Clip("walk", 1, true, {0, 0, 2}));
             p.Layer(1)->Play(Clip("strafe", 1, true, {1, 0, 0}));
             p.Layer(1)->SetWeight(0.5f);
         },
         {0.5f, 0, -0.25f},
         0},
        {"an additive layer",
         [this](AnimationPlayer& p) {
             // Nothing is taken from the walk here: (1, 0, 2) m/s over 0.5 s is (0.5, 0, 1) m
             // before the turn.
             p.Play(Clip("walk", 1, true, {0, 0, 2}));
             p.Layer(1)->SetAdditive(true);
             p.Layer(1)->Play(Clip("sway", 1, true, {1, 0, 0}));
         },
         {1, 0, -0.5f},
         0},
        {"an empty layer above",
         [this](AnimationPlayer& p) {
             // Full weight with no states covers nothing, so the walk below comes through whole.
             p.Play(Clip("walk", 1, true, {0, 0, 2}));
             p.Layer(1)->SetWeight(1.0f);
         },
         {1, 0, 0},
         0},
        {"a turn", [this](AnimationPlayer& p) { p.Play(Clip("turn", 1, true, {}, 90)); }, {0, 0, 0}, 45},
    };
    for (const Case& c : cases) {
        AnimationPlayer* player = Player(c.name);
        Transform* t = player->GetTransform();
        t->SetPositionAndRotation({10, 0, 0}, Quaternion::Euler(0, 90, 0));
        c.setUp(*player);
        // Read after the setup, because the fade case already moves the object there.
        const glm::vec3 before = t->Position();
        const glm::quat turnedBefore = t->Rotation();
        int raised = 0;
        Subscription s = player->OnRootMotion.Add([&] { ++raised; });
        player->Evaluate(0.5f);
        EXPECT_TRUE(Testing::VecNear(player->DeltaPosition(), c.worldStep)) << c.name;
        EXPECT_TRUE(Testing::VecNear(t->Position() - before, c.worldStep)) << c.name;
        // Only the turn case rotates the object: 90 degrees per second for 0.5 s is 45.
        EXPECT_TRUE(
            Testing::SameRotation(t->Rotation(), turnedBefore * Quaternion::Euler(0, c.turnDegrees, 0)))
            << c.name;
        EXPECT_EQ(raised, 1) << c.name;
    }
}

TEST_F(AnimationPlayerTest, WithoutApplyingRootMotionTheListenerMovesTheObject) {
    AnimationPlayer* player = Player();
    player->SetApplyRootMotion(false);
    player->Play(Clip("walk", 1, true, {0, 0, 2}));
    Transform* t = player->GetTransform();
    // A listener that drops implausible jumps, as a character controller might.
    Subscription s = player->OnRootMotion.Add([&] {
        // The limit applies to the squared length: the first step of 1 m gives 1 and passes, the
        // second of 1.6 m gives 2.56 and is dropped.
        if (Vector3::SqrMagnitude(player->DeltaPosition()) <= 2.0f)
            t->SetPosition(t->Position() + player->DeltaPosition());
    });
    player->Evaluate(0.5f);
    EXPECT_TRUE(Testing::VecNear(t->Position(), {0, 0, 1}));
    player->Evaluate(0.8f);  // 1.6 m: dropped
    EXPECT_TRUE(Testing::VecNear(t->Position(), {0, 0, 1}));
    // The player still reports the motion of the advance, whether or not anyone applied it.
    EXPECT_TRUE(Testing::VecNear(player->DeltaPosition(), {0, 0, 1.6f}));
}

TEST_F(AnimationPlayerTest, WarmAdvancesAndReplaysAllocateNothing) {
    AnimationClip* walk = Clip("walk", 1.0f, true, {0, 0, 1});
    walk->AddEvent(ClipEvent{0.5f, "PostEvent", "step"});
    AnimationClip* idle = Clip("idle", 2.0f, true);
    LinearMixerTransition gait;
    gait.AddChild(walk, 0.0f);
    gait.AddChild(Clip("run", 0.5f, true, {0, 0, 3}), 1.0f);
    AnimationPlayer* player = Player();
    auto* listener = player->GetTrellin()->AddComponent<Listener>();
    player->Layer(1)->SetAdditive(true);
    // One frame of busy use: the mixer is played again and its parameter moved on each call, and a
    // one-shot layer play runs beside it on the additive layer.
    auto frame = [&](int i) {
        auto* mixer = static_cast<LinearMixerState*>(player->Play(gait, 0.25f));
        mixer->SetParameter(static_cast<float>(i % 10) / 10.0f);
        // Falls on frames 20, 60, 100 and so on, so the fade to idle and back happens in both the
        // warming and the counted half.
        if (i % 40 == 20) player->Play(idle, 0.25f);
        player->Layer(1)->Play(walk, 0.1f);
        player->Evaluate(1.0f / 72.0f);
    };
    // Lets the lists that are kept between advances and events grow to their working size before
    // counting starts.
    for (int i = 0; i < 200; ++i) frame(i);
    Testing::AllocationCounter counter;
    for (int i = 200; i < 400; ++i) frame(i);
    EXPECT_EQ(counter.Allocations(), 0u);
    // Without a heard event the count of zero would say nothing about dispatching.
    EXPECT_GT(listener->heard, 0);
}

TEST_F(AnimationPlayerTest, LayersAreMadeOnRequestAndNotRemovedMidAdvance) {
    AnimationPlayer* player = Player();
    EXPECT_EQ(player->LayerCount(), 1);
    player->SetLayerCount(4);
    // Held as a handle, since a plain pointer could not show that the layer was removed.
    Ref<PlaybackLayer> top = player->Layer(3);
    EXPECT_EQ(top->Index(), 3);
    PlaybackState* state = player->Play(Clip("a", 1.0f));
    // The callback runs while its state is being stepped, when the player refuses to remove
    // layers. The exception is caught inside the callback, so the outer advance carries on.
    state->AddOneTimeEvent(0.0f, [&] { EXPECT_THROW(player->SetLayerCount(1), InvalidOperationException); });
    player->Evaluate(0.1f);
    // A smaller count is accepted again here, because the end of the advance has cleared its flag.
    player->SetLayerCount(2);
    EXPECT_FALSE(top) << "a removed layer reads null";
    EXPECT_THROW(player->SetLayerCount(AnimationPlayer::kMaxLayers + 1), ArgumentOutOfRangeException);
    state->AddOneTimeEvent(0.0f, [&] { EXPECT_THROW(player->Evaluate(0.1f), InvalidOperationException); });
    player->Evaluate(0.1f);
}

}  // namespace
}  // namespace Smeltry::AnimationTest
