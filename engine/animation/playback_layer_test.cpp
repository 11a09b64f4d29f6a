/*
 * Checks how a layer crossfades, stops, restarts and reuses its states, using clips and players
 * from the shared fixture. Each test plays something, advances the player by hand and compares
 * weights and normalised times with values worked out from the fade speed. Evaluate moves both the
 * clip times and the fades, so one call can change a state's time and also stop it. Weights
 * reached by stepping are compared with a tolerance, while values assigned outright are mostly
 * compared exactly.
 */
#include "engine/animation/playback_layer.h"

#include <gtest/gtest.h>

#include <utility>

#include "engine/animation/animation_test_support.h"
#include "engine/object/exceptions.h"

namespace Smeltry::AnimationTest {
namespace {

class PlaybackLayerTest : public AnimationFixture {};

TEST_F(PlaybackLayerTest, AFixedSpeedFadeBringsAPartlyFadedStateBackSooner) {
    struct Case {
        FadeMode mode;
        float aAfterFirst, bAfterFirst;  // 0.1 s after fading back to A
        float aAfterSecond, bAfterSecond;
        bool bPlayingAfterFirst;
    };
    // A plays alone; B is played with a 0.2 s fade and after 0.1 s both stand at 0.5. Then A is
    // played again with a 0.2 s fade.
    const Case cases[] = {
        // At 5 per second A needs only 0.1 s for the half it lacks, and B is out as soon.
        {FadeMode::FixedSpeed, 1.0f, 0.0f, 1.0f, 0.0f, false},
        // Every state arrives after the full 0.2 s.
        {FadeMode::FixedDuration, 0.75f, 0.25f, 1.0f, 0.0f, true},
    };
    AnimationClip* a = Clip("a", 1.0f, true);
    AnimationClip* b = Clip("b", 1.0f, true);
    for (const Case& c : cases) {
        AnimationPlayer* player = Player();
        PlaybackState* stateA = player->Play(a);
        // B has the whole way from 0 to 1 to go, so both modes run at 5 per second and agree until
        // A is played again.
        PlaybackState* stateB = player->Play(b, 0.2f, c.mode);
        player->Evaluate(0.1f);
        EXPECT_NEAR(stateA->Weight(), 0.5f, 1e-5f);
        EXPECT_NEAR(stateB->Weight(), 0.5f, 1e-5f);

        // Now each state has only 0.5 to cover: fixed speed stays at 5 per second, fixed duration
        // drops to 2.5, which gives 0.75 and 0.25 after 0.1 s.
        EXPECT_EQ(player->Play(a, 0.2f, c.mode), stateA) << "a clip keeps its state on its layer";
        player->Evaluate(0.1f);
        EXPECT_NEAR(stateA->Weight(), c.aAfterFirst, 1e-5f) << static_cast<int>(c.mode);
        EXPECT_NEAR(stateB->Weight(), c.bAfterFirst, 1e-5f) << static_cast<int>(c.mode);
        EXPECT_EQ(stateB->IsPlaying(), c.bPlayingAfterFirst) << static_cast<int>(c.mode);
        player->Evaluate(0.1f);
        EXPECT_NEAR(stateA->Weight(), c.aAfterSecond, 1e-5f);
        EXPECT_NEAR(stateB->Weight(), c.bAfterSecond, 1e-5f);
        EXPECT_FALSE(stateB->IsPlaying()) << "a state faded out stops";
        // B's time moves in the same advance that ends its fade, so it counts two steps of 0.1
        // under fixed speed and three under fixed duration.
        EXPECT_NEAR(stateB->NormalizedTime(), c.mode == FadeMode::FixedSpeed ? 0.2f : 0.3f, 1e-5f)
            << "and keeps its time";
    }
}

TEST_F(PlaybackLayerTest, PlayingWithoutFadeStopsTheOthersAndRestoresTheLayerAtOnce) {
    AnimationPlayer* player = Player();
    PlaybackLayer* layer = player->Layer(0);
    PlaybackState* a = layer->Play(Clip("a", 1.0f, true));
    player->Evaluate(0.5f);
    // From 1 to 0.2 in 1 s is 0.8 per second, so half a second takes off 0.4.
    layer->StartFade(0.2f, 1.0f);
    player->Evaluate(0.5f);
    EXPECT_NEAR(layer->Weight(), 0.6f, 1e-5f);
    // The default fade of 0 takes the immediate path, which also cancels the layer's unfinished
    // fade.
    PlaybackState* b = layer->Play(Clip("b", 1.0f, true));
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_EQ(a->NormalizedTime(), 0.0f) << "stopped, not faded";
    EXPECT_EQ(b->Weight(), 1.0f);
    EXPECT_EQ(layer->Weight(), 1.0f);
    EXPECT_EQ(layer->CurrentState(), b);
}

TEST_F(PlaybackLayerTest, ALayerFadedToNothingStopsItsStatesAndAPlayBringsItBack) {
    AnimationPlayer* player = Player();
    PlaybackLayer* layer = player->Layer(2);
    EXPECT_EQ(player->LayerCount(), 3) << "asking for a layer makes those below it too";
    PlaybackState* loop = layer->Play(Clip("loop", 1.0f, true));
    // At 2 per second the layer is at half after 0.25 s and at 0 after 0.5 s. Only the arrival at
    // 0 halts the loop, which keeps its time of 0.5.
    layer->StartFade(0.0f, 0.5f);
    player->Evaluate(0.25f);
    EXPECT_NEAR(layer->Weight(), 0.5f, 1e-5f);
    EXPECT_TRUE(layer->IsAnyStatePlaying());
    player->Evaluate(0.25f);
    EXPECT_EQ(layer->Weight(), 0.0f);
    EXPECT_FALSE(layer->IsAnyStatePlaying());
    EXPECT_NEAR(loop->NormalizedTime(), 0.5f, 1e-5f);

    // State and layer both start from 0 and rise at 5 per second, so 0.1 s brings the layer to
    // 0.5.
    EXPECT_EQ(layer->Play(loop, 0.2f), loop);
    EXPECT_TRUE(layer->IsAnyStatePlaying());
    player->Evaluate(0.1f);
    EXPECT_NEAR(layer->Weight(), 0.5f, 1e-5f) << "the layer comes back at the fade's pace";
    EXPECT_NEAR(loop->NormalizedTime(), 0.6f, 1e-5f) << "a looping state goes on from where it stopped";
    EXPECT_THROW(player->Layer(AnimationPlayer::kMaxLayers), ArgumentOutOfRangeException);
}

TEST_F(PlaybackLayerTest, AClipThatPlayedThroughStartsAgainOnlyOnceItHasStopped) {
    AnimationPlayer* player = Player();
    PlaybackLayer* layer = player->Layer(0);
    AnimationClip* shot = Clip("shot", 0.5f);
    PlaybackState* state = layer->Play(shot);
    // 0.6 s of a 0.5 s clip is 1.2 cycles; time is not clamped for a clip that does not loop.
    player->Evaluate(0.6f);
    EXPECT_NEAR(state->NormalizedTime(), 1.2f, 1e-5f) << "it holds past its end";
    EXPECT_TRUE(state->IsPlaying());
    layer->Play(shot);
    EXPECT_NEAR(state->NormalizedTime(), 1.2f, 1e-5f) << "still playing: left as it is";
    // The shot fades out at 10 per second and is halted after 0.1 s, with its time left past 1.
    // That is what makes the next play rewind it.
    layer->Play(Clip("idle", 1.0f, true), 0.1f);
    player->Evaluate(0.1f);
    EXPECT_FALSE(state->IsPlaying());
    layer->Play(shot, 0.1f);
    EXPECT_EQ(state->NormalizedTime(), 0.0f);
}

TEST_F(PlaybackLayerTest, ATransitionKeepsItsStateACopyGetsItsOwnAndADisposedStateIsMadeAnew) {
    AnimationPlayer* player = Player();
    PlaybackLayer* layer = player->Layer(0);
    ClipTransition transition(Clip("wave", 1.0f));
    transition.SetSpeed(2.0f);
    PlaybackState* first = layer->Play(transition);
    EXPECT_EQ(first->Speed(), 2.0f) << "the transition's speed is applied";
    first->SetSpeed(1.0f);
    EXPECT_EQ(layer->Play(transition), first);
    EXPECT_EQ(first->Speed(), 2.0f) << "and applied again on every play";

    // A copy has a key of its own, so the layer makes a second state for it; a move carries the
    // key along and finds the first state again.
    ClipTransition copy = transition;
    EXPECT_NE(layer->Play(copy), first);
    ClipTransition moved = std::move(transition);
    EXPECT_EQ(layer->Play(moved), first);

    Ref<PlaybackState> held = first;
    // Disposed outside an evaluation, the state leaves the list at once, and only the copy's state
    // is left.
    held->Dispose();
    EXPECT_FALSE(held);
    EXPECT_EQ(layer->StateCount(), 1);
    PlaybackState* again = layer->Play(moved);
    // Ids are compared rather than pointers, since a new state could be given the freed address.
    EXPECT_NE(again->GetInstanceID(), held.Id());
    // The cast picks the overload; a bare nullptr would fit the clip version equally well.
    EXPECT_THROW(layer->Play(static_cast<PlaybackState*>(nullptr)), ArgumentNullException);
    EXPECT_THROW(player->Layer(1)->Play(again), ArgumentException) << "a state plays on its own layer";
}

}  // namespace
}  // namespace Smeltry::AnimationTest
