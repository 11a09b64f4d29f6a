/*
 * Drives the mission clock through a session built anew for each test and checks what it counts,
 * which warnings it raises, how it compares splits and what it keeps at the end. A session frame
 * adds 0.125 s of real time, a step a float holds exactly, so readings can be compared with plain
 * equality. RunCountdown carries the arcade tests: it steps frame by frame and pairs new dialogue
 * events with the clock's reading. Arcade and best-run data sit in the save singleton, outside the
 * session, and are filled before the clock starts.
 */
#include "mission/flow/mission_timer_service.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/config/cool_shot_config.h"
#include "core/config/wise_ids.h"
#include "core/save/save_game_data.h"
#include "ingame_ui/hud/mission_timeout_gui.h"
#include "mission/session/session_test_support.h"
#include "mission/session/time_service.h"
#include "scoring/coolshots/cool_shot_service.h"
#include "story/dialogue/gameplay_dialogue_service.h"

namespace Grimhollow::Gameplay {
namespace {

using Dialogue::DialoguePoolId;
using Dialogue::GameplayDialogueService;
namespace Events = WiseIds::EVENTS;

class MissionTimerServiceTest : public Testing::SessionFixture {
  protected:
    // The time-out display is made once per test. StartMission replaces only the session, so a
    // test that loops over cases keeps this one display.
    void SetUp() override {
        SessionFixture::SetUp();
        timeoutGui = Smeltry::Trellin::Create("TimeoutGui")->AddComponent<UI::MissionTimeoutGui>();
        StartMission();
    }

    // A fresh mission session, started, in place of the one before.
    void StartMission() {
        // `timer` and `dialogue` are raw pointers to services of the session, so both are fetched
        // again once the new one has started. A pointer taken before this call must not be used
        // after it.
        session.reset();
        MakeSession(GameMode::Mission);
        session->Start();
        timer = Service<MissionTimerService>();
        dialogue = Service<GameplayDialogueService>();
    }

    // Looked up on each call instead of being kept, because a test may replace the save instance
    // with ResetInstance and leave an old reference dangling.
    static Save::ArcadeModeSessionData& ArcadeRun() {
        return *Save::SaveGameData::Instance()->CurrentSessionData().ArcadeModeSessionData();
    }
    // Writes only the save's arcade state and tells the timer nothing. The tests call it before
    // StartTimer.
    static void StartArcadeRun(float remainingTime) {
        ArcadeRun().SetIsArcadeMode(true);
        ArcadeRun().SetRemainingTime(remainingTime);
    }

    // A stored best run of the mission with the given final time and splits.
    void StoreBestRun(float finalTime, std::vector<float> splits) {
        Save::MissionData& missions = Save::SaveGameData::Instance()->MissionData();
        // Init gives the mission its entry. The lookup below is dereferenced without a check and
        // relies on it.
        missions.Init({missionConfig.get()});
        Save::MissionTime best;
        // Splits are readings of the run's clock in checkpoint order, not section lengths: {12.5,
        // 30} reaches the second checkpoint at 30 s.
        for (float split : splits) best.RecordCheckpoint(split);
        best.RecordFinalTime(finalTime);
        missions.TryGetMissionDataEntry(missionConfig->Guid())->NotifyCompletion(best);
    }

    // Runs session frames until the clock stops or passes `until`, noting each dialogue event with the
    // time at which it came. `jump` moves the clock once it reads `jump.first`, by `jump.second`.
    std::vector<std::pair<DialoguePoolId, float>> RunCountdown(float until,
                                                               std::pair<float, float> jump = {-1, 0}) {
        std::vector<std::pair<DialoguePoolId, float>> heard;
        // The clock must already run, or the loop ends at once with an empty list. `until` bounds
        // a clock that does not stop by itself; the loop ends on the first reading above it.
        while (timer->IsTimerRunning() && timer->TimeElapsed() <= until) {
            // The reported list keeps growing, so only the entries past this count belong to the
            // coming frame. They are stamped with the reading after that frame.
            const std::size_t before = dialogue->ReportedEvents().size();
            RunSessionFrames(1);
            for (std::size_t i = before; i < dialogue->ReportedEvents().size(); ++i) {
                heard.emplace_back(dialogue->ReportedEvents()[i], timer->TimeElapsed());
            }
            // Exact equality works because 60 is a whole number of 0.125 s steps. The frame's
            // events are noted before the jump, so they keep the earlier time. The default of -1
            // never matches, as the clock does not go below 0.
            if (timer->TimeElapsed() == jump.first) timer->AdjustElapsedTime(jump.second);
        }
        return heard;
    }

    Smeltry::Ref<UI::MissionTimeoutGui> timeoutGui;
    MissionTimerService* timer = nullptr;
    GameplayDialogueService* dialogue = nullptr;
};

TEST_F(MissionTimerServiceTest, AnArcadeCountdownWarnsOnceAFrameAndTimesOutStrictlyAfterTheRemainingTime) {
    using Heard = std::vector<std::pair<DialoguePoolId, float>>;
    struct Case {
        const char* name;
        std::pair<float, float> jump;
        Heard heard;
    };
    // With 100 s left the warnings fall at 100 - 30 = 70, 100 - 15 = 85 and 100 - 5 = 95. A
    // reading of exactly 100 is still in time; the next frame, 100.125, is not. In the second case
    // the clock moves from 60 to 89.875, so the next frame reads 90, past both 70 and 85.
    const Case cases[] = {
        {"steady frames",
         {-1.0f, 0.0f},
         {{GameplayDialogueService::FirstTimeWarning, 70.0f},
          {GameplayDialogueService::SecondTimeWarning, 85.0f},
          {GameplayDialogueService::ThirdTimeWarning, 95.0f},
          {GameplayDialogueService::OutOfTime, 100.125f}}},
        // A frame that jumps from 60 to 90 plays the first warning then and the second one frame later.
        {"a jump from 60 to 90",
         {60.0f, 29.875f},
         {{GameplayDialogueService::FirstTimeWarning, 90.0f},
          {GameplayDialogueService::SecondTimeWarning, 90.125f},
          {GameplayDialogueService::ThirdTimeWarning, 95.0f},
          {GameplayDialogueService::OutOfTime, 100.125f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartMission();
        StartArcadeRun(100.0f);
        timer->StartTimer();
        EXPECT_EQ(RunCountdown(110.0f, c.jump), c.heard);
        // The limit of 110 is not reached, so it is the time-out that stopped the clock.
        EXPECT_FALSE(timer->IsTimerRunning());
    }
}

TEST_F(MissionTimerServiceTest, TheLastWarningAndTheTimeOutSoundOnThePlayersHead) {
    // A time-out step at normal speed, so the countdown's clock runs as it would without one.
    auto* coolShots = Service<CoolShots::CoolShotService>();
    // The settings are reached by field name through the type registry. The address comes back
    // untyped, so each cast must name the field's real type; the compiler cannot catch a wrong
    // one.
    const Smeltry::TypeInfo* type = Smeltry::TypeRegistry::Instance().Find<Config::CoolShotConfig>();
    auto* css = static_cast<Config::BasicCssConfig*>(
        type->FindField("arcadeModeFiveSecondLeftConfig")->address(coolShots->Config()));
    const Smeltry::TypeInfo* basic = Smeltry::TypeRegistry::Instance().Find<Config::BasicCssConfig>();
    *static_cast<std::vector<Config::TimeScaleConfig>*>(basic->FindField("timeScaleChain")->address(css)) = {
        Config::TimeScaleConfig(1.0f, 0.0f, 1.0f, 0.0f, 0.5f, 0.0f)};
    std::vector<CoolShots::CoolShotInfo> slowMotions;
    // Declared after the vector it captures by reference, so it is destroyed before it.
    auto listener = coolShots->OnCssTriggered.Add(
        [&](const CoolShots::CoolShotInfo& info) { slowMotions.push_back(info); });
    // Ten seconds is already below the 30 and 15 second marks, yet the list expected on the head
    // holds only the 5 second warning and the time-out, in posting order.
    StartArcadeRun(10.0f);
    timer->StartTimer();
    RunCountdown(20.0f);
    const auto* headObject = head->GetTrellin();
    EXPECT_EQ(PostedOn(headObject),
              (std::vector<std::uint32_t>{Events::PLAY_SFX_UI_ARCADE_TIME_WARNING_5S,
                                          Events::SET_ARCADE_TIME_OUT, Events::PLAY_SFX_UI_ARCADE_TIME_OUT}));
    ASSERT_EQ(slowMotions.size(), 1u);
    EXPECT_EQ(slowMotions[0].CssType, Config::CoolShotType::Cinematic);
    EXPECT_EQ(slowMotions[0].Position, head->Position());
    EXPECT_TRUE(timeoutGui->IsShowingTimeout());
}

TEST_F(MissionTimerServiceTest, OnlyAnArcadeLevelOutsideTheTutorialCountsDown) {
    struct Case {
        const char* name;
        bool arcade;
        bool tutorial;
    };
    const Case cases[] = {{"a mission", false, false}, {"an arcade tutorial", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartMission();
        // Written in both cases, so neither depends on what the config held before.
        missionConfig->isTutorial = c.tutorial;
        if (c.arcade) StartArcadeRun(10.0f);
        timer->StartTimer();
        // Running to 12 passes the 10 s limit by two seconds, so an active countdown would have
        // warned, timed out and stopped the clock.
        EXPECT_TRUE(RunCountdown(12.0f).empty());
        EXPECT_TRUE(timer->IsTimerRunning());
        EXPECT_FALSE(timeoutGui->IsShowingTimeout());
    }
}

TEST_F(MissionTimerServiceTest, MeasuresScaledAndRealTimeAndStopsWhileTheGameIsPaused) {
    int started = 0;
    auto onStarted = timer->OnTimerStarted.Add([&started] { ++started; });
    // Frames that pass before StartTimer must not count.
    RunSessionFrames(2);
    EXPECT_EQ(timer->TimeElapsed(), 0.0f);
    auto* time = Service<TimeService>();
    time->TransitionToTimeScale(0.5f, 0.0f);
    timer->StartTimer();
    EXPECT_EQ(started, 1);
    // Eight frames are 8 × 0.125 = 1 s of real time, which at half speed is 0.5 s of game time.
    RunSessionFrames(8);
    EXPECT_FLOAT_EQ(timer->TimeElapsed(), 0.5f);
    EXPECT_FLOAT_EQ(timer->UnscaledTimeElapsed(), 1.0f);

    time->SetPauseState(true);
    EXPECT_FALSE(timer->IsTimerRunning());
    // Another half second of real frames goes by, and even the real-time count must stay at 1.
    RunSessionFrames(4);
    EXPECT_FLOAT_EQ(timer->UnscaledTimeElapsed(), 1.0f);
    // Resuming sets the clock running whatever stopped it before.
    timer->PauseTimer();
    time->SetPauseState(false);
    EXPECT_TRUE(timer->IsTimerRunning());
}

TEST_F(MissionTimerServiceTest, ElapsedTimeAdjustsAtOnceAndNeverGoesBelowZero) {
    struct Case {
        float adjustment;
        float expected;
    };
    // A bonus larger than the time run so far leaves 0, so no negative time becomes a best time.
    const Case cases[] = {{-3.0f, 2.0f}, {4.0f, 9.0f}, {-5.0f, 0.0f}, {-10.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adjustment);
        StartMission();
        timer->AdjustElapsedTime(5.0f);
        timer->AdjustElapsedTime(c.adjustment);
        EXPECT_FALSE(timer->IsTimerRunning());
        EXPECT_EQ(timer->TimeElapsed(), c.expected);
        // Completion takes the reading of a clock that was never started, so the adjustment alone
        // makes the final time.
        timer->NotifyCompletion();
        EXPECT_EQ(timer->MissionTime().FinalTime(), c.expected);
    }
}

TEST_F(MissionTimerServiceTest, CheckpointsCompareWithTheBestRunAtTheSameIndex) {
    struct Case {
        const char* name;
        bool storeBest;
        float bestFinal;
        std::vector<float> bestSplits;
        bool arcade;
        int index;
        float bestTime;
        bool firstEntry;
        bool better;
        bool worse;
    };
    // Without a usable best split the best time is 0, so any split counts as worse. This also
    // holds past the stored splits and for a best run whose final time is 0. In the second case
    // both splits are 12.5, and a tie is neither better nor worse. An arcade level has no best
    // time either, but is not a first entry.
    const Case cases[] = {
        {"a first run", false, 0.0f, {}, false, 0, 0.0f, true, false, true},
        {"ahead of the best run", true, 40.0f, {12.5f, 30.0f}, false, 0, 12.5f, false, false, false},
        {"past the best run's splits", true, 40.0f, {2.0f}, false, 1, 0.0f, true, false, true},
        {"a best run without a final time", true, 0.0f, {2.0f}, false, 0, 0.0f, true, false, true},
        {"an arcade level", false, 0.0f, {}, true, 0, 0.0f, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the best run and arcade state left by the case before; otherwise the arcade case
        // would find a stored best.
        Save::SaveGameData::ResetInstance();
        StartMission();
        if (c.storeBest) StoreBestRun(c.bestFinal, c.bestSplits);
        if (c.arcade) StartArcadeRun(100.0f);
        std::vector<CheckpointInfo> reached;
        auto onReached =
            timer->OnCheckpointReached.Add([&reached](const CheckpointInfo& i) { reached.push_back(i); });
        timer->StartTimer();
        // Each round is 100 frames, or 12.5 s, so index 1 is reported at 25 s.
        for (int i = 0; i <= c.index; ++i) {
            RunSessionFrames(100);
            timer->ReportCheckpoint(missionConfig.get(), 3.0f, true);
        }
        ASSERT_EQ(reached.size(), static_cast<std::size_t>(c.index + 1));
        const CheckpointInfo& info = reached.back();
        EXPECT_EQ(info.Index(), c.index);
        EXPECT_EQ(info.TimeElapsed(), 12.5f * static_cast<float>(c.index + 1));
        EXPECT_EQ(info.BestTime(), c.bestTime);
        EXPECT_EQ(info.DisplayDuration(), 3.0f);
        EXPECT_TRUE(info.IsDialogueEnabled());
        EXPECT_EQ(info.IsFirstEntry(), c.firstEntry);
        EXPECT_EQ(info.IsBetter(), c.better);
        EXPECT_EQ(info.IsWorse(), c.worse);
        EXPECT_EQ(info.Difference(), std::fabs(info.TimeElapsed() - c.bestTime));
        EXPECT_EQ(timer->MissionTime().Checkpoints().size(), static_cast<std::size_t>(c.index + 1));
    }
    EXPECT_TRUE(log.Contains("Checkpoint[0]: 12.5"));
}

TEST_F(MissionTimerServiceTest, TheBestRunForgetsItsSplitsWhenTheMissionsCheckpointsChanged) {
    StoreBestRun(40.0f, {12.5f, 30.0f});
    // Both splits come back here, so the stored version still matches the config. The change below
    // is what makes the next call drop them, while the final time stays.
    EXPECT_EQ(MissionTimerService::GetBestTime(missionConfig.get()).Checkpoints().size(), 2u);
    missionConfig->checkpointVersion = 1;
    const Save::MissionTime best = MissionTimerService::GetBestTime(missionConfig.get());
    EXPECT_EQ(best.FinalTime(), 40.0f);
    EXPECT_TRUE(best.Checkpoints().empty());
    EXPECT_FALSE(MissionTimerService::GetBestTime(nullptr).IsValid());
}

TEST_F(MissionTimerServiceTest, CompletingAnArcadeLevelTakesItsTimeOffTheRunsCountdown) {
    StartArcadeRun(100.0f);
    ArcadeRun().SetTimeSpent(20.0f);
    timer->StartTimer();
    // 100 frames are 12.5 s: the remaining time goes from 100 to 87.5 and the time spent from 20
    // to 32.5.
    RunSessionFrames(100);
    timer->NotifyCompletion();
    EXPECT_EQ(timer->MissionTime().FinalTime(), 12.5f);
    EXPECT_EQ(ArcadeRun().RemainingTime(), 87.5f);
    EXPECT_EQ(ArcadeRun().TimeSpent(), 32.5f);
}

TEST_F(MissionTimerServiceTest, DestructionStopsTheClockAndLeavesThePauseEvents) {
    auto* time = Service<TimeService>();
    // Other services of the session listen to the pause too.
    const std::size_t others = time->OnPause.ListenerCount();
    const std::size_t otherResumes = time->OnResume.ListenerCount();
    timer->StartTimer();
    // The second start must not subscribe again, hence one listener more than before and not two.
    // A doubled one would also outlast a single removal.
    timer->StartTimer();
    EXPECT_EQ(time->OnPause.ListenerCount(), others + 1);
    timer->HandleDependenciesDestroyed();
    EXPECT_FALSE(timer->IsTimerRunning());
    EXPECT_EQ(time->OnPause.ListenerCount(), others);
    EXPECT_EQ(time->OnResume.ListenerCount(), otherResumes);
}

}  // namespace
}  // namespace Grimhollow::Gameplay
