/*
 * Runs the task service with real trackers, a cool shot service and test guns, and checks which
 * events arrive and what ends up in the save. Tasks and guns must be set up before StartTasks,
 * because the service reads the task list in its constructor and the guns on injection. Trackers
 * are addressed by index, which matches the order of the AddTask calls as long as the save has
 * completed none of those tasks.
 */
#include "scoring/tasks/mission_task_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_logic.h"
#include "core/save/unlocks_data.h"
#include "scoring/tasks/css_mission_task.h"
#include "scoring/tasks/event_count_tracker.h"
#include "scoring/tasks/headshots_mission_task.h"
#include "scoring/tasks/mission_task_test_support.h"
#include "scoring/tasks/no_close_call_mission_task.h"
#include "scoring/tasks/no_miss_mission_task.h"
#include "scoring/tasks/pistol_only_mission_task.h"
#include "scoring/tasks/play_mission_task.h"
#include "scoring/tasks/shots_fired_mission_task.h"
#include "scoring/tasks/survive_mission_task.h"
#include "scoring/tasks/zombie_mission_task_event_emitter.h"

namespace Grimhollow::Gameplay::MissionTasks {
namespace {

class MissionTaskServiceTest : public Testing::MissionTaskFixture {
  protected:
    // An index past the end makes at() throw, so a missing tracker fails the test instead of
    // reading beyond the vector.
    bool Complete(std::size_t tracker) const {
        return tasks->MissionTaskTrackers().at(tracker)->IsComplete();
    }
};

// Two tasks go in and one is marked completed before StartTasks, so one tracker is left; its guid
// shows that it belongs to the open task.
TEST_F(MissionTaskServiceTest, TasksTheSaveHasCompletedGetNoTracker) {
    auto& done = AddTask<SurviveMissionTask>("done");
    AddTask<NoMissMissionTask>("open");
    SavedTasks().CompleteTask(done);
    StartTasks();
    ASSERT_EQ(tasks->MissionTaskTrackers().size(), 1u);
    EXPECT_EQ(tasks->MissionTaskTrackers()[0]->MissionTask()->Guid(), "open");
}

// Trackers 0 to 4 are combo, calm, aim, pistol and frugal. Combo starts open and has to be earned,
// while the other four start complete and are then broken by close calls, misses and shots.
TEST_F(MissionTaskServiceTest, CoolShotsMissesAndShotsReachTheTrackers) {
    AddTask<CssMissionTask>("combo", [](CssMissionTask& t) { t.requiredCss = 2; });
    AddTask<NoCloseCallMissionTask>("calm");
    AddTask<NoMissMissionTask>("aim");
    AddTask<PistolOnlyMissionTask>("pistol");
    AddTask<ShotsFiredMissionTask>("frugal", [](ShotsFiredMissionTask& t) { t.maxShotsAmount = 2; });
    Weapons::Testing::RoundGun* pistol = MakeGun(1);
    Weapons::Testing::RoundGun* shotgun = MakeGun(2);
    // The rig needs its guns before StartTasks, which subscribes to the two it finds.
    guns->Hand(pistol, shotgun);
    StartTasks();

    coolShots->NotifyExplosion({});
    EXPECT_FALSE(Complete(0)) << "the first cool shot of a chain is index 0";
    // The second shot of the chain has index 1, which meets requiredCss 2 because 1 >= 2 - 1.
    coolShots->NotifyExplosion({});
    EXPECT_TRUE(Complete(0));
    coolShots->NotifyPlayerStunned({});
    EXPECT_TRUE(Complete(1)) << "a cancel is no close call";
    // This one arrives as a CloseCall, and with the default threshold a single one is enough to
    // fail calm.
    coolShots->NotifyZombieAttacking({}, false);
    EXPECT_FALSE(Complete(1));

    FireRound(true);
    EXPECT_TRUE(Complete(2)) << "a hit sends nothing";
    EXPECT_TRUE(Complete(3));
    EXPECT_TRUE(Complete(4)) << "one shot";
    // The shot and its miss are separate events: GunFired brings frugal to 2 of 2, and Miss fails
    // aim.
    FireRound(false);
    EXPECT_FALSE(Complete(2));
    EXPECT_TRUE(Complete(3)) << "the pistol's rounds only";
    EXPECT_TRUE(Complete(4)) << "two shots, the most allowed";

    // One shot breaks two tasks: gun id 2 ends pistol, and a third GunFired exceeds the limit of
    // 2.
    EXPECT_TRUE(shotgun->Shoot());
    EXPECT_FALSE(Complete(3)) << "the second gun fired";
    EXPECT_FALSE(Complete(4)) << "three shots";
}

// First and second finish, while third lacks its head shot. First is cashed in beforehand and
// shares its reward with second, so the expected lists also show that neither a repeated cash-in
// nor a shared unlock makes a second entry.
TEST_F(MissionTaskServiceTest, ACompletedRunLandsTheFinishedTasksInTheSave) {
    auto& first = AddTask<SurviveMissionTask>("first");
    auto& second = AddTask<SurviveMissionTask>("second");
    AddTask<HeadshotsMissionTask>("third", [](HeadshotsMissionTask& t) { t.requiredHeadshots = 1; });
    Config::UnlockConfig& reward = GiveUnlock(first);
    second.unlockConfig = &reward;
    SavedTasks().CashInTask(first);
    StartTasks();
    tasks->NotifyMissionComplete();
    EXPECT_EQ(SavedTasks().CompleteTasks(), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(SavedTasks().CashedTasks(), (std::vector<std::string>{"first", "second"}));
    const auto& recorded = Save::SaveGameData::Instance()->UnlocksData().UnlockDataEntries();
    ASSERT_EQ(recorded.size(), 1u) << "one unlock, recorded once";
    EXPECT_EQ(recorded[0].TaskGuid(), "first");
}

// An arcade run builds its trackers but neither feeds nor finishes them: only the play task, done as
// its tracker is built, reaches the records.
TEST_F(MissionTaskServiceTest, AnArcadeRunRecordsOnlyItsPlayTask) {
    // Set before StartTasks, so the service already sees arcade mode on injection and skips its
    // subscriptions.
    Save::SaveGameData::Instance()->CurrentSessionData().ArcadeModeSessionData()->SetIsArcadeMode(true);
    AddTask<PlayMissionTask>("play");
    AddTask<SurviveMissionTask>("survive");
    AddTask<NoMissMissionTask>("aim");
    StartTasks();
    EXPECT_EQ(tasks->MissionTaskTrackers().size(), 3u) << "built all the same";
    EXPECT_EQ(SavedTasks().CompleteTasks(), std::vector<std::string>{"play"});
    // In a normal run this Miss would fail aim; here it stops at the service and the verdict stays
    // true.
    tasks->ProcessMissionTaskEvent(MissionTaskEvent::Miss);
    EXPECT_TRUE(Complete(2));
    tasks->NotifyMissionComplete();
    EXPECT_EQ(SavedTasks().CompleteTasks(), std::vector<std::string>{"play"})
        << "the survive task is not recorded";
    EXPECT_TRUE(SavedTasks().CashedTasks().empty());
}

// The play task's tracker records the completion as it is built but reports itself as not
// complete, so NotifyMissionComplete passes it over and cashes nothing in.
TEST_F(MissionTaskServiceTest, APlayTaskIsInTheSaveFromTheStart) {
    AddTask<PlayMissionTask>("play");
    StartTasks();
    EXPECT_EQ(SavedTasks().CompleteTasks(), std::vector<std::string>{"play"});
    EXPECT_FALSE(Complete(0));
    tasks->NotifyMissionComplete();
    EXPECT_TRUE(SavedTasks().CashedTasks().empty()) << "the hub cashes it in";
}

TEST_F(MissionTaskServiceTest, AZombiesEmitterSendsAHeadShotForABulletHeadKillOnly) {
    AddTask<HeadshotsMissionTask>("heads", [](HeadshotsMissionTask& t) { t.requiredHeadshots = 2; });
    StartTasks();
    auto* zombie = MakeZombie("Zombie");
    auto* emitter = zombie->GetTrellin()->AddComponent<ZombieMissionTaskEventEmitter>();
    container->InjectTo(emitter);
    zombie->SetActive();
    RunFrames(1);
    const auto tracked = [&] {
        // The cast holds because HeadshotsMissionTask creates an EventCountTracker; its counter
        // shows single steps that IsComplete would hide.
        return static_cast<const EventCountTracker&>(*tasks->MissionTaskTrackers()[0]).Counter();
    };
    Enemies::ZombieHealth* health = zombie->Logic()->Health();
    struct Case {
        const char* name;
        const Damage::BodyPart* part;
        bool bullet;
        int counted;
    };
    // Body part and bullet vary on their own, so the table shows that a head hit and a bullet are
    // both needed.
    const Case cases[] = {{"a blast", nullptr, false, 0},
                          {"a body shot", &torso, true, 0},
                          {"a head kill without a bullet", &head, false, 0},
                          {"a head shot", &head, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Damage::ZombieDamageInfo info(c.part, {}, c.bullet ? &Fire(Config::CoolShotAbility::None) : nullptr,
                                      c.bullet, {});
        // The cases share one tracker, so each compares the count before and after its kill and
        // does not rely on the total.
        const int before = tracked();
        // The kill event is raised directly, which lets one zombie serve all the cases.
        health->OnKilled.Invoke(info);
        EXPECT_EQ(tracked() - before, c.counted);
    }
}

TEST_F(MissionTaskServiceTest, AnUnknownCoolShotKindIsAnError) {
    StartTasks();
    CoolShots::CoolShotInfo strange;
    // The value 9 matches none of the kinds in HandleCssTriggered, so the switch runs through to
    // its throw.
    strange.CssType = static_cast<Config::CoolShotType>(9);
    try {
        coolShots->OnCssTriggered.Invoke(strange);
        // Reached only when Invoke returns normally. An exception of another type is not caught
        // below and fails the test as well.
        FAIL() << "no error";
    } catch (const Smeltry::ArgumentOutOfRangeException& error) {
        EXPECT_NE(std::string(error.what()).find("coolShotType"), std::string::npos);
    }
}

}  // namespace
}  // namespace Grimhollow::Gameplay::MissionTasks
