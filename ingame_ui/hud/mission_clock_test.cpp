/*
 * Tests two HUD time displays, the mission clock and the checkpoint split, each built in code and
 * injected from a running session. The tests change state through services, perks and save data or
 * invoke events by hand, then step fixed 0.125 s frames and read texts, colours and animation
 * state. The expected values therefore rest on exact frame counts, and a different frame length
 * would break them.
 */
#include <gtest/gtest.h>

#include "core/save/save_game_data.h"
#include "engine/object/time.h"
#include "engine/ui/image.h"
#include "foundation/tween/sequenced_animation.h"
#include "ingame_ui/hud/checkpoint_timer_display.h"
#include "ingame_ui/hud/current_mission_time_display.h"
#include "ingame_ui/hud/hud_test_support.h"
#include "mission/flow/checkpoint_info.h"
#include "mission/flow/mission_timer_service.h"
#include "mission/session/time_service.h"

namespace Grimhollow::Gameplay::UI {
namespace {

// Builds the clock inactive, fills its fields, wakes it and only then injects it. timerFill stays
// unset, so these tests run without that image.
class CurrentMissionTimeDisplayTest : public Testing::HudFixture {
  protected:
    void SetUp() override {
        HudFixture::SetUp();
        Smeltry::Trellin* object = MakeInactive("Clock");
        display = object->AddComponent<CurrentMissionTimeDisplay>();
        display->timeText = MakeText("Time", object);
        display->overlayText = MakeText("Overlay", object);
        display->timeScaleText = MakeText("Scale", object);
        display->timeScaleBarFill =
            Smeltry::Trellin::Create("Bar", object->GetTransform())->AddComponent<Smeltry::Image>();
        object->SetActive(true);
        Inject(display);
    }
    CurrentMissionTimeDisplay* display = nullptr;
};

TEST_F(CurrentMissionTimeDisplayTest, ShowsTheGameTimeClockAndAnEmptyBarAtNormalSpeed) {
    MissionTimerService* timer = Service<MissionTimerService>();
    // The loop below steps in 0.125 s frames, which land exactly on 65.25 s: one minute and 5.25
    // s, hence "01:05.250".
    timer->StartTimer();
    while (timer->TimeElapsed() < 65.25f) RunSessionFrames(1);
    RunFrames(1);  // the display's own frame, without the session moving the clock on
    EXPECT_EQ(display->timeText->text(), "01:05.250");
    EXPECT_EQ(display->timeScaleText->text(), "100%");
    // The bar shows how far time is slowed, so 100% speed leaves it empty.
    EXPECT_FLOAT_EQ(display->timeScaleBarFill->fillAmount(), 0.0f);
}

TEST_F(CurrentMissionTimeDisplayTest, TheBarFillsAsTimeSlowsAndThePercentageKeepsItsTextWhilePaused) {
    // A transition of zero length takes effect at once, so a single frame is enough for the bar to
    // read it; at a scale of 0.05 the bar is full.
    Service<TimeService>()->TransitionToTimeScale(0.05f, 0.0f);
    RunSessionFrames(1);
    EXPECT_FLOAT_EQ(display->timeScaleBarFill->fillAmount(), 1.0f);
    // Kept as the reference for the paused check below, which needs the text to stay the same and
    // not to match a certain number.
    const std::string slowed = display->timeScaleText->text();
    EXPECT_NE(slowed, "100%");

    // Paused, the player's own scale is 0: the percentage stays as it was instead of 100 / 0.
    Service<TimeService>()->SetPauseState(true);
    // Guards the premise: unless the pause really brings the scale to 0, the unchanged text would
    // prove nothing.
    ASSERT_EQ(TimeService::CurrentPlayerTimeScale(), 0.0f);
    RunSessionFrames(2);
    EXPECT_EQ(display->timeScaleText->text(), slowed);
    Service<TimeService>()->SetPauseState(false);
}

TEST_F(CurrentMissionTimeDisplayTest, ASecondCoolShotRestartsTheZoomButNotThePulse) {
    CoolShots::CoolShotInfo info;
    CoolShots()->OnCssTriggered.Invoke(info);
    RunSessionFrames(2);  // 0.25 s: the pulse (1 s long) and the zoom (1.5 s) are under way
    const glm::vec3 pulsedScale = display->timeText->GetTransform()->LocalScale();
    // No frame runs between this trigger and the scale check, so a pulse thrown back to its start
    // would show. The check is needed because a pulse restarted at 0.25 s would also be over by
    // 1.25 s, and the later IsPlaying test could not tell the two apart.
    CoolShots()->OnCssTriggered.Invoke(info);
    EXPECT_EQ(display->timeText->GetTransform()->LocalScale(), pulsedScale);
    EXPECT_TRUE(display->overlayText->GetTrellin()->ActiveSelf());
    RunSessionFrames(10);  // 1.5 s after the first: only a restarted zoom still plays
    EXPECT_FALSE(display->PulseAnimation()->IsPlaying());
    // The first zoom would have ended at 1.5 s; restarted at 0.25 s, it runs until 1.75 s.
    EXPECT_TRUE(display->ZoomOutAnimation()->IsPlaying());

    // Finishing stops the zoom and hides the overlay within the call, without waiting for a frame.
    CoolShots()->OnCssFinish.Invoke(false);
    EXPECT_FALSE(display->ZoomOutAnimation()->IsPlaying());
    EXPECT_FALSE(display->overlayText->GetTrellin()->ActiveSelf());
}

// Leaves injection to each test, so perks or arcade mode can be set before the display receives
// its services.
class CheckpointTimerDisplayTest : public Testing::HudFixture {
  protected:
    void SetUp() override {
        HudFixture::SetUp();
        Smeltry::Trellin* object = MakeInactive("Split");
        display = object->AddComponent<CheckpointTimerDisplay>();
        display->differenceTimeText = MakeText("Difference", object);
        display->descriptionText = MakeText("Description", object);
        object->SetActive(true);
    }
    // Takes the best time before the duration, the reverse of CheckpointInfo's order, so most
    // calls can leave the duration at 2 s.
    void Reach(float elapsed, float best, float displayDuration = 2.0f) {
        Service<MissionTimerService>()->OnCheckpointReached.Invoke(
            CheckpointInfo(0, elapsed, displayDuration, best, false));
    }
    // Refers straight into the shared save data, so whatever a test sets here outlasts the
    // display.
    static Save::ArcadeModeSessionData& ArcadeRun() {
        return *Save::SaveGameData::Instance()->CurrentSessionData().ArcadeModeSessionData();
    }
    CheckpointTimerDisplay* display = nullptr;
};

TEST_F(CheckpointTimerDisplayTest, ShowsTheSignedSplitInItsColourForItsDisplayDuration) {
    Inject(display);
    struct Case {
        float elapsed;
        float best;
        const char* shown;
        Smeltry::Color color;
    };
    // The split is elapsed minus best: 10 - 12.5 = -2.5 is ahead, 12.5 - 10 = +2.5 is behind. A
    // tie has no sign and a shorter minute field.
    const Case cases[] = {
        {10.0f, 12.5f, "-00:02.500", display->aheadTimeColor},
        {12.5f, 10.0f, "+00:02.500", display->behindTimeColor},
        {10.0f, 10.0f, "0:00.000", display->neutralColor},
    };
    for (const Case& c : cases) {
        Reach(c.elapsed, c.best);
        EXPECT_TRUE(display->IsVisible());
        EXPECT_EQ(display->differenceTimeText->text(), c.shown);
        EXPECT_EQ(display->differenceTimeText->color(), c.color) << c.shown;
        EXPECT_EQ(display->descriptionText->text(), "Personal Best");
    }
    // No frames ran during the cases, so the 2 s start here: 15 frames make 1.875 s, still
    // visible, and 17 make 2.125 s, hidden.
    RunSessionFrames(15);
    EXPECT_TRUE(display->IsVisible());
    RunSessionFrames(2);
    EXPECT_FALSE(display->IsVisible());
}

TEST_F(CheckpointTimerDisplayTest, AFirstRunAndHardModeShowNoSplit) {
    Inject(display);
    // A best of 0 stands for no earlier run, so there is nothing to compare with.
    Reach(10.0f, 0.0f);
    EXPECT_FALSE(display->IsVisible());

    WearPerks({Config::PerkType::HardMode});
    // Injected again after the perks change. With 10 s against 12 s a split would be due, so only
    // the perk can be what hides it.
    Inject(display);
    Reach(10.0f, 12.0f);
    EXPECT_FALSE(display->IsVisible());
}

TEST_F(CheckpointTimerDisplayTest, AnArcadeRunShowsTheRemainingTimeColouredByItsBoundaries) {
    ArcadeRun().SetIsArcadeMode(true);
    Inject(display);
    struct Case {
        float remaining;
        Smeltry::Color color;
    };
    // The upper colour needs more than 60 s and the lowest starts at 30 s itself, so both boundary
    // values belong to the colour below them.
    const Case cases[] = {{60.5f, display->aheadTimeColor},
                          {60.0f, display->neutralColor},
                          {30.5f, display->neutralColor},
                          {30.0f, display->behindTimeColor}};
    for (const Case& c : cases) {
        ArcadeRun().SetRemainingTime(c.remaining);
        // Without arcade mode a best of 0 would show nothing; here the remaining time is shown
        // regardless.
        Reach(0.0f, 0.0f);
        RunSessionFrames(1);
        EXPECT_EQ(display->descriptionText->text(), CheckpointTimerDisplay::TIME_REMAINING_TEXT);
        EXPECT_EQ(display->differenceTimeText->color(), c.color) << c.remaining;
    }
    ArcadeRun().SetIsArcadeMode(false);
}

}  // namespace
}  // namespace Grimhollow::Gameplay::UI
