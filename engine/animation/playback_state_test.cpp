/*
 * Checks how one state's time moves and when its end, one-time and clip events are raised. Tests
 * play a clip, advance the player in small equal steps and record what the callbacks report. Many
 * steps are quarters, which floats hold exactly, so events can be made to fall right on the
 * boundary between two advances. The last test changes layers and states from inside callbacks,
 * while the player is still advancing.
 */
#include "engine/animation/playback_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/animation_test_support.h"
#include "engine/object/exceptions.h"

namespace Smeltry::AnimationTest {
namespace {

// Notes every clip event its object's player raises.
class EventLog : public Cogwork, public IClipEventReceiver {
    SMELTRY_TYPE(EventLog, Cogwork)

  public:
    void OnClipEvent(const ClipEvent& e, const PlaybackState& state) override {
        // One entry reads like "walk:left", so clips sounding together can be told apart.
        heard.push_back(state.Name() + ":" + e.stringParameter);
    }
    std::vector<std::string> heard;
};

class PlaybackStateTest : public AnimationFixture {};

TEST_F(PlaybackStateTest, TimeMovesByDeltaTimesSpeedOverLength) {
    struct Case {
        float speed;
        float startTime;
        float timeAfterOneSecond;
        float duration;
    };
    // A 2 s clip advanced by 1 s in four steps.
    const Case cases[] = {
        {1.0f, 0.0f, 0.5f, 2.0f},  {0.5f, 0.0f, 0.25f, 4.0f},    {2.0f, 0.0f, 1.0f, 1.0f},
        {-1.0f, 1.0f, 0.5f, 2.0f}, {0.0f, 0.3f, 0.3f, INFINITY},
    };
    AnimationClip* clip = Clip("run", 2.0f, true);
    for (const Case& c : cases) {
        AnimationPlayer* player = Player();
        PlaybackState* state = player->Play(clip);
        state->SetSpeed(c.speed);
        // Set after Play, so each case starts from its own time whatever Play left there.
        state->SetNormalizedTime(c.startTime);
        // Four quarter steps make 1 s, so the time changes by speed / 2: at speed 0.5 it moves by
        // 0.25.
        Advance(player, 4, 0.25f);
        EXPECT_NEAR(state->NormalizedTime(), c.timeAfterOneSecond, 1e-6f) << "speed " << c.speed;
        // Compared exactly because one case is infinite, and the difference of two infinities is
        // NaN.
        EXPECT_EQ(state->Duration(), c.duration) << "speed " << c.speed;
        EXPECT_FLOAT_EQ(state->Length(), 2.0f);
    }
}

TEST_F(PlaybackStateTest, EndIsRaisedOnceWhenTheEndTimeIsReachedAndAgainAfterARestart) {
    ClipTransition transition(Clip("swing", 1.0f));
    transition.SetNormalizedEndTime(0.75f);
    AnimationPlayer* player = Player();
    PlaybackState* state = player->Play(transition, 0.0f);
    EXPECT_FLOAT_EQ(state->NormalizedEndTime(), 0.75f);
    std::vector<float> ends;
    Subscription s = state->OnEnd.Add([&] { ends.push_back(state->NormalizedTime()); });
    // Only at 0.5, still short of 0.75.
    Advance(player, 2, 0.25f);
    EXPECT_TRUE(ends.empty());
    // Passes 0.75, 1.0, 1.25 and 1.5; all four are at or past the end time, yet only the first may
    // raise it.
    Advance(player, 4, 0.25f);
    EXPECT_EQ(ends, std::vector<float>({0.75f})) << "once, in the advance that reached it";
    // Setting the time arms the event again, and one step brings it back to 0.75.
    state->SetNormalizedTime(0.5f);
    Advance(player, 1, 0.25f);
    EXPECT_EQ(ends.size(), 2u);

    // Played backwards, the end is reached falling to it.
    state->SetSpeed(-1.0f);
    // The end time alone would not re-arm OnEnd; the time set after it does. The steps then fall
    // to 0.25, which is too early, and to 0.
    state->SetNormalizedEndTime(0.0f);
    state->SetNormalizedTime(0.5f);
    Advance(player, 1, 0.25f);
    EXPECT_EQ(ends.size(), 2u);
    Advance(player, 1, 0.25f);
    EXPECT_EQ(ends.size(), 3u);
}

TEST_F(PlaybackStateTest, OneTimeEventsFireOnceAtOrAfterTheirTimeAndClearEventsDropsThemAll) {
    AnimationPlayer* player = Player();
    PlaybackState* state = player->Play(Clip("fall", 1.0f));
    std::vector<std::string> fired;
    state->AddOneTimeEvent(0.5f, [&] { fired.push_back("half"); });
    Advance(player, 2, 0.2f);
    EXPECT_TRUE(fired.empty());
    Advance(player, 1, 0.2f);  // 0.6
    EXPECT_EQ(fired, std::vector<std::string>({"half"}));
    // Added once its time has gone by: the next advance fires it.
    state->AddOneTimeEvent(0.3f, [&] { fired.push_back("late"); });
    // Three advances, to show that a late event fires in the first and is gone for the others.
    Advance(player, 3, 0.2f);
    EXPECT_EQ(fired, std::vector<std::string>({"half", "late"}));

    state->AddOneTimeEvent(5.0f, [&] { fired.push_back("never"); });
    Subscription end = state->OnEnd.Add([&] { fired.push_back("end"); });
    state->ClearEvents();
    state->SetNormalizedTime(0.0f);
    // Runs to 6 cycles, well past both the end time and 5.0, so either callback would have fired
    // had it been kept.
    Advance(player, 30, 0.2f);
    EXPECT_EQ(fired, std::vector<std::string>({"half", "late"}));
    EXPECT_THROW(state->AddOneTimeEvent(0.5f, nullptr), ArgumentNullException);
}

TEST_F(PlaybackStateTest, ClipEventsReachReceiversOncePerPassAndNotFromAStateWithoutWeight) {
    AnimationClip* walk = Clip("walk", 1.0f, true);
    walk->AddEvent(ClipEvent{0.0f, "PostEvent", "left"});
    walk->AddEvent(ClipEvent{0.5f, "PostEvent", "right"});
    AnimationClip* once = Clip("once", 1.0f);
    once->AddEvent(ClipEvent{1.0f, "PostEvent", "end"});
    AnimationPlayer* player = Player();
    auto* events = player->GetTrellin()->AddComponent<EventLog>();

    player->Play(walk);
    // Steps meet the events exactly: each is raised by one advance only.
    Advance(player, 8, 0.25f);
    EXPECT_EQ(events->heard,
              std::vector<std::string>({"walk:left", "walk:right", "walk:left", "walk:right"}));

    events->heard.clear();
    PlaybackState* held = player->Layer(1)->Play(once);
    Advance(player, 6, 0.25f);  // passes 1.0 once, then holds past its end
    // Only this entry is counted, because the walk on layer 0 goes on adding its own.
    EXPECT_EQ(std::count(events->heard.begin(), events->heard.end(), "once:end"), 1);

    events->heard.clear();
    held->SetNormalizedTime(0.5f);
    // The held clip still runs from 0.5 to 1.5 and crosses its event, but a layer with weight and
    // target both 0 leaves it no presence. Stopping layer 0 silences the walk.
    player->Layer(1)->SetWeight(0.0f);
    player->Layer(0)->Stop();
    Advance(player, 4, 0.25f);
    EXPECT_TRUE(events->heard.empty()) << ::testing::PrintToString(events->heard);
}

TEST_F(PlaybackStateTest, ListenersMayPlayDisposeAndAddWhileThePlayerAdvances) {
    AnimationClip* idle = Clip("idle", 1.0f, true);
    AnimationClip* flinch = Clip("flinch", 0.2f);
    AnimationPlayer* player = Player();
    PlaybackLayer* layer = player->Layer(0);
    // Held as a Ref because the state is disposed during the test; a raw pointer could not be
    // tested afterwards.
    Ref<PlaybackState> attack = layer->Play(Clip("attack", 0.5f));
    int ends = 0;
    int late = 0;
    // Each advance adds 0.2 / 0.5 = 0.4, so this fires at 0.8. The event it adds is for 0.9 and
    // has to wait for the advance to 1.2.
    attack->AddOneTimeEvent(0.5f, [&] {
        player->Layer(1)->Play(flinch);
        attack->AddOneTimeEvent(0.9f, [&] { ++late; });
    });
    // Also raised at 1.2, but after the one-time events of that step, so `late` is counted before
    // the state is disposed.
    Subscription s = attack->OnEnd.Add([&] {
        ++ends;
        layer->Play(idle, 0.1f);
        // The player is still advancing, so the state is only marked here and its memory outlives
        // the callback.
        attack->Dispose();
    });
    Advance(player, 4, 0.2f);  // 0.4, 0.8, 1.2 (the end), then the idle fades in
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(late, 1);
    EXPECT_FALSE(attack) << "disposed from its own end";
    ASSERT_NE(layer->CurrentState(), nullptr);
    EXPECT_EQ(layer->CurrentState()->Name(), "idle");
    EXPECT_EQ(layer->StateCount(), 1) << "a disposed state leaves its layer";
    // The idle fades in at 10 per second, so a single 0.2 s advance is more than enough for full
    // weight.
    EXPECT_NEAR(layer->CurrentState()->Weight(), 1.0f, 1e-5f);
    // The flinch is past its 0.2 s but does not loop, so it holds its end and still counts as
    // playing.
    EXPECT_TRUE(player->Layer(1)->IsAnyStatePlaying());
}

}  // namespace
}  // namespace Smeltry::AnimationTest
