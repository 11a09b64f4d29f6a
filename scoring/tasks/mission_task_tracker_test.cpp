/*
 * Feeds hand-made events to single trackers and compares their verdicts, then checks display
 * texts, verdicts that depend on live services, and what a completed run adds to the collection.
 * The event tests take a tracker straight from CreateTracker, so no service stands between an
 * event and its tracker. The time trial and Z mode tests go through AddTask and StartTasks
 * instead, because their verdicts depend on the mission timer and the loadout.
 */
#include "core/config/i_mission_task_tracker.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/save/inventory.h"
#include "scoring/tasks/css_mission_task.h"
#include "scoring/tasks/find_secret_item_mission_task.h"
#include "scoring/tasks/headshots_mission_task.h"
#include "scoring/tasks/mission_task_test_support.h"
#include "scoring/tasks/no_close_call_mission_task.h"
#include "scoring/tasks/pistol_only_mission_task.h"
#include "scoring/tasks/shots_fired_mission_task.h"
#include "scoring/tasks/special_zombie_mission_task.h"
#include "scoring/tasks/time_trial_mission_task.h"
#include "scoring/tasks/toilet_paper_combo_mission_task.h"
#include "scoring/tasks/toilet_paper_mission_task.h"
#include "scoring/tasks/z_mode_mission_task.h"

namespace Grimhollow::Gameplay::MissionTasks {
namespace {

using Event = MissionTaskEvent;
using Save::CollectionItem;

// One call to ProcessEvent as data. Empty braces for args give the default argument, used for
// events that carry no value.
struct Fed {
    Event event;
    MissionTaskEventArgs args;
};

class MissionTaskTrackerTest : public Testing::MissionTaskFixture {
  protected:
    // The tracker's verdict after each event, the start first.
    static std::vector<bool> Verdicts(const IMissionTask& task, const std::vector<Fed>& events) {
        // A new tracker for each call keeps counts from leaking between cases. It may refer to the
        // task's own lists, so the caller's task has to stay alive until this returns.
        std::unique_ptr<IMissionTaskTracker> tracker = task.CreateTracker();
        // With the starting verdict in front, n events give n + 1 entries, and a case without
        // events still has one.
        std::vector<bool> verdicts{tracker->IsComplete()};
        for (const Fed& fed : events) {
            tracker->ProcessEvent(fed.event, fed.args);
            // Reading after each event also catches a verdict that changes and then changes back,
            // which a single check at the end would miss.
            verdicts.push_back(tracker->IsComplete());
        }
        return verdicts;
    }
};

TEST_F(MissionTaskTrackerTest, EachKindFollowsItsEvents) {
    HeadshotsMissionTask headshots;
    // The Miss between the two head shots leaves the count at 1, so only the last event completes
    // the task.
    headshots.requiredHeadshots = 2;
    ::Gameplay::MissionTasks::ToiletPaperMissionTask loot;
    // Amounts 3, 0 and 1 reach the goal as 3 + 1 + 1 = 5, because an amount of 0 counts as one.
    loot.requiredTp = 5;
    ::Gameplay::MissionTasks::ToiletPaperComboMissionTask lootCombo;
    // A bonus of 2 falls short of 3 and is not carried over, and an argument of another type does
    // not count. Once a bonus of 3 has completed the task, a later 0 does not undo it.
    lootCombo.requiredTp = 3;
    CssMissionTask combo;
    // The index has to reach 3 - 1 = 2. The sequence 0, 1, 0 falls short, its second 0 standing
    // for a new chain, and the 2 completes the task.
    combo.requiredCss = 3;
    NoCloseCallMissionTask calm;
    // This task starts complete: close calls one and two leave it so, and the third reaches the
    // threshold and fails it.
    calm.closeCallFailureThreshold = 3;
    // Gun 1 keeps the task alive and gun 2 fails it; going back to gun 1 does not restore it.
    PistolOnlyMissionTask pistol;
    ShotsFiredMissionTask frugal;
    frugal.maxShotsAmount = 2;
    SpecialZombieMissionTask parents;
    // One kill strikes off one of the two entries. The plain 0 sent between the kills is not a
    // TaskZombie and changes nothing.
    parents.zombies = {TaskZombie::Mother, TaskZombie::Mother};
    SpecialZombieMissionTask nobody;
    FindSecretItemMissionTask secrets;
    // The second Parrot1 matches nothing that is still listed, so the hat is needed to finish.
    secrets.items = {CollectionItem::CowboyHat, CollectionItem::Parrot1};
    // Empty lists behave in opposite ways: no zombies to kill is complete at once, while no items
    // to find stays open even after a find.
    FindSecretItemMissionTask nothingToFind;

    struct Case {
        const char* name;
        // Held by reference, so the task objects above must live as long as the table.
        const IMissionTask& task;
        std::vector<Fed> events;
        std::vector<bool> verdicts;
    };
    const std::int32_t zero = 0;
    const Case cases[] = {
        {"head kills count one each",
         headshots,
         {{Event::Headshot, {}}, {Event::Miss, {}}, {Event::Headshot, {}}},
         {false, false, false, true}},
        {"loot counts its amount, or one",
         loot,
         {{Event::LootCollected, 3}, {Event::LootCollected, zero}, {Event::LootCollected, 1}},
         {false, false, false, true}},
        {"a combo bonus of the amount",
         lootCombo,
         {{Event::LootCombo, 2},
          {Event::LootCombo, CollectionItem::Weed},
          {Event::LootCombo, 3},
          {Event::LootCombo, 0}},
         {false, false, false, true, true}},
        {"the third cool shot of one chain",
         combo,
         {{Event::CSS, 0}, {Event::CSS, 1}, {Event::CSS, 0}, {Event::CSS, 2}},
         {false, false, false, false, true}},
        {"the third close call fails",
         calm,
         {{Event::CloseCall, {}}, {Event::CloseCall, {}}, {Event::CloseCall, {}}},
         {true, true, true, false}},
        {"one shot of another gun fails for good",
         pistol,
         {{Event::GunFired, 1}, {Event::GunFired, 2}, {Event::GunFired, 1}},
         {true, true, false, false}},
        {"at most two shots",
         frugal,
         {{Event::GunFired, 1}, {Event::GunFired, 1}, {Event::GunFired, 1}},
         {true, true, true, false}},
        {"a zombie listed twice is needed twice",
         parents,
         {{Event::KillTaskZombie, TaskZombie::Mother},
          {Event::KillTaskZombie, 0},
          {Event::KillTaskZombie, TaskZombie::Mother}},
         {false, false, false, true}},
        {"nobody to kill is done at once", nobody, {}, {true}},
        {"every secret item",
         secrets,
         {{Event::SecretItemFound, CollectionItem::Parrot1},
          {Event::SecretItemFound, CollectionItem::Parrot1},
          {Event::SecretItemFound, CollectionItem::CowboyHat}},
         {false, false, false, true}},
        {"nothing to find never completes",
         nothingToFind,
         {{Event::SecretItemFound, CollectionItem::Weed}},
         {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Verdicts(c.task, c.events), c.verdicts);
    }
}

// Some names colour their figure and others insert it as plain text, so the expected strings spell
// out both forms.
TEST_F(MissionTaskTrackerTest, NamesCarryTheirKeyFigure) {
    HeadshotsMissionTask headshots;
    headshots.requiredHeadshots = 25;
    ::Gameplay::MissionTasks::ToiletPaperMissionTask loot;
    loot.requiredTp = 40;
    ::Gameplay::MissionTasks::ToiletPaperComboMissionTask lootCombo;
    lootCombo.requiredTp = 6;
    CssMissionTask combo;
    combo.requiredCss = 4;
    ShotsFiredMissionTask frugal;
    frugal.maxShotsAmount = 30;
    TimeTrialMissionTask trial;
    // 240 seconds are 4 minutes, shown with padded minutes, seconds and milliseconds as 04:00.000.
    trial.timeLimit = 240.0f;
    NoCloseCallMissionTask calm;
    // The name leaves the threshold out; only the description shows the 2.
    calm.closeCallFailureThreshold = 2;
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {headshots.GetName(), "<color=#EECB31>25</color> Headshot Kills"},
        {loot.GetName(), "Grab 40 TP in One Run"},
        {lootCombo.GetName(), "+6 Pro TP Combo"},
        {combo.GetName(), "<color=#EECB31>4</color>x Combo"},
        {frugal.GetName(), "30 Shots or fewer"},
        {trial.GetName(), "Beat <color=#EECB31>04:00.000</color>"},
        {calm.GetName(), "No close calls"},
        {calm.GetDescription(), "Reach the end of the mission with less than 2 close calls"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST_F(MissionTaskTrackerTest, AShortRewardTranslatesOnlyItsLevelWord) {
    HeadshotsMissionTask task;
    // In English the level word translates to itself, so the text comes back unchanged.
    task.rewardTextShort = "Gun Level 2";
    EXPECT_EQ(task.GetRewardShort(), "Gun Level 2");
    task.rewardTextShort = "Headshot Kills";
    EXPECT_EQ(task.GetRewardShort(), "Headshot Kills") << "any other text is a key of its own";
    // A text without a translation comes back with a visible notice, so a mistyped reward key
    // shows up on screen.
    task.rewardTextShort = "Nothing Known";
    EXPECT_NE(task.GetRewardShort().find("Missing Translation"), std::string::npos);
}

TEST_F(MissionTaskTrackerTest, TheTimeTrialIsStrictlyUnderItsLimitOnGameTime) {
    auto& trial =
        AddTask<TimeTrialMissionTask>("trial", [](TimeTrialMissionTask& t) { t.timeLimit = 180.0f; });
    (void)trial;
    StartTasks();
    timer->StartTimer();
    // 179.99 is under the limit of 180, so the task counts as complete while the timer is still
    // running.
    timer->AdjustElapsedTime(179.99f);
    EXPECT_TRUE(tasks->MissionTaskTrackers()[0]->IsComplete());
    // This brings the time to the limit itself, which no longer counts. No event or Update comes
    // in between, so the verdict must follow the timer when it is read.
    timer->AdjustElapsedTime(0.01f);
    // Compared with a tolerance, because the float sum of 179.99 and 0.01 need not be exactly 180.
    EXPECT_FLOAT_EQ(timer->TimeElapsed(), 180.0f);
    EXPECT_FALSE(tasks->MissionTaskTrackers()[0]->IsComplete());
}

TEST_F(MissionTaskTrackerTest, ZModeAsksTheLoadoutWhenRead) {
    for (const bool hard : {false, true}) {
        SCOPED_TRACE(hard);
        // StartTasks runs twice in this test, so the container of the first round is destroyed
        // before the services it was given are freed, the same order as in TearDown.
        if (container) container->Destroy();
        extras.clear();
        // A new mission keeps the second round at one task; the old one would hold two after
        // another AddTask.
        mission = std::make_unique<Config::MissionConfig>();
        AddTask<ZModeMissionTask>("z");
        StartTasks();
        // The perk goes on after StartTasks, so a verdict fixed when the tracker was built would
        // fail the second round.
        if (hard)
            loadout->SetLoadout(std::make_shared<Enemies::Testing::PerkLoadout>(
                std::vector<Config::PerkType>{Config::PerkType::HardMode}));
        EXPECT_EQ(tasks->MissionTaskTrackers()[0]->IsComplete(), hard);
    }
}

// Console is in the collection before each run, so its true says nothing about the outcome; Weed
// and Bong show whether the run added anything.
TEST_F(MissionTaskTrackerTest, SecretItemsJoinTheCollectionOnlyWhenTheRunCompletesTheTask) {
    struct Case {
        const char* name;
        std::vector<CollectionItem> found;
        bool completed;
        std::vector<bool> inCollection;
    };
    const Case cases[] = {
        {"two of three, completed", {CollectionItem::Weed, CollectionItem::Bong}, true, {false, false, true}},
        {"all three, died",
         {CollectionItem::Weed, CollectionItem::Bong, CollectionItem::Console},
         false,
         {false, false, true}},
        {"all three, completed",
         {CollectionItem::Weed, CollectionItem::Bong, CollectionItem::Console},
         true,
         {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a reset save, so items added by the case before do not count.
        Save::SaveGameData::ResetInstance();
        Save::Inventory& inventory = Save::SaveGameData::Instance()->Inventory();
        // Owning an item does not spare the player from finding it: with only Weed and Bong found,
        // the task stays open.
        inventory.AddItemToCollection(CollectionItem::Console);
        FindSecretItemMissionTask task;
        task.items = {CollectionItem::Weed, CollectionItem::Bong, CollectionItem::Console};
        std::unique_ptr<IMissionTaskTracker> tracker = task.CreateTracker();
        for (CollectionItem item : c.found) tracker->ProcessEvent(Event::SecretItemFound, item);
        // A death is modelled by leaving this call out; the tracker may be complete, yet the
        // collection stays as it was.
        if (c.completed) tracker->NotifyMissionComplete();
        EXPECT_EQ((std::vector<bool>{inventory.IsItemInCollection(CollectionItem::Weed),
                                     inventory.IsItemInCollection(CollectionItem::Bong),
                                     inventory.IsItemInCollection(CollectionItem::Console)}),
                  c.inCollection);
    }
}

}  // namespace
}  // namespace Grimhollow::Gameplay::MissionTasks
