// A run of the sample mission as the scoring room hears it: the sample cool-shot, mission and
// achievement records, a double tap with the B250 and a shotgun blast meanwhile, the move on, and
// the end of the run with its statistics, its time trial and its first achievement tier.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "combat/guns/gun.h"
#include "combat/weapons/bullet.h"
#include "combat/weapons/cartridge.h"
#include "core/config/content_library.h"
#include "core/config/gun_config.h"
#include "core/config/mission_config.h"
#include "core/config/unlock_config.h"
#include "core/save/achievements_data.h"
#include "core/save/mission_summary_info.h"
#include "core/save/save_game_data.h"
#include "core/save/unlocks_data.h"
#include "engine/data/asset_database.h"
#include "engine/data/json_utility.h"
#include "engine/object/ref.h"
#include "engine/object/time.h"
#include "engine/online/online_service.h"
#include "engine/render/shader.h"
#include "engine/scene/trellin.h"
#include "mission/flow/combat_service.h"
#include "mission/flow/end_mission_service.h"
#include "mission/flow/mission_timer_service.h"
#include "mission/session/mission_config_access_service.h"
#include "scoring/achievements/achievements_service.h"
#include "scoring/stats/accuracy_service.h"
#include "scoring/stats/player_stats_tracking_service.h"
#include "scoring/tasks/mission_task_service.h"
#include "scoring/tasks/mission_task_test_support.h"
#include "scoring/tasks/time_trial_mission_task.h"

namespace Grimhollow::Gameplay {
namespace {

// The Quarry's play-once task.
constexpr const char* kPlayOnceTask = "0f5cc4c3-c9ff-472a-b152-beb8117bd1ab";

namespace Events = WiseIds::EVENTS;
using Config::CoolShotAbility;

// A gun that never runs dry and fires one real cartridge per press, so the bullet that lands is the
// round the gun reported fired: its id, its detonation and its gun are the shot's own, as the double
// tap and the statistics read them. The bullet is parked as it leaves the muzzle; the test says
// where it lands and ends its flight.
class CartridgeGun final : public Weapons::Gun {
    SMELTRY_TYPE(CartridgeGun, Weapons::Gun)

  public:
    static void Describe(Smeltry::TypeBuilder<CartridgeGun>&) {}

    // One press and release of the trigger; true if the round went.
    bool Shoot() {
        // The press reports nothing itself, so a shot is recognised by Fire having raised the
        // count. Releasing to zero afterwards lets the next call count as a new press.
        const int before = shots;
        UpdateTrigger(1.0f);
        UpdateTrigger(0.0f);
        return shots > before;
    }
    Weapons::Cartridge* Round() const { return round.Get(); }
    // Constant, so the gun still reports a round left however often it has fired.
    int RemainingAmmo() const override { return 1; }

  protected:
    Weapons::Ammo* LoadedAmmo() const override { return round.Get(); }
    void UpdateTriggerVisual(float) override {}
    bool TryToFire() override { return trigger.WasTriggered(); }
    void Fire() override {
        // The cartridge and its bullet are built on the first shot and used again for each later
        // one, so Round() is null until the gun has fired once.
        if (round.Get() == nullptr) {
            Smeltry::Trellin* cartridge = Smeltry::Trellin::Create("Round", GetTransform());
            round = cartridge->AddComponent<Weapons::Cartridge>();
            round->bullet = Smeltry::Trellin::Create("Bullet", cartridge->GetTransform())
                                ->AddComponent<Weapons::Bullet>();
            round->Init();
        }
        // Loading comes before detonation on each shot, because the same cartridge was already
        // fired by the shot before.
        round->GetLoaded(nullptr);
        DetonateLoadedAmmo();
        // Switched off so the bullet does not fly on and hit something by itself; HitWith supplies
        // the hit instead.
        round->Bullet()->GetTrellin()->SetActive(false);
        ++shots;
    }
    void EjectMagazine(int& requiredAmmoCount) override { requiredAmmoCount = -1; }
    void HandleOnMagazineLoaded() override {}

  private:
    Smeltry::Ref<Weapons::Cartridge> round;
    int shots = 0;
};

// Runs a whole mission without a scene: SetUp loads the sample records and makes the two guns,
// StartRun wires fresh services around the current save, HitWith feeds shots and hits into them,
// and EndRun raises the mission's end and waits for the online answers. StartRun can be called
// again within a test, which replaces the services but keeps the records and guns.
class MissionRunTest : public MissionTasks::Testing::MissionTaskFixture {
  protected:
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings s = MissionTaskFixture::MakeSettings();
        // Saves go to this process's own temporary directory. The path is a member initialiser, so
        // it is already set when the fixture asks for its settings.
        s.persistentDataPath = dataDirectory.string();
        return s;
    }

    void SetUp() override {
        // The directory is made before the base set-up, so it exists by the time anything started
        // there uses the path from MakeSettings.
        std::filesystem::create_directories(dataDirectory);
        MissionTaskFixture::SetUp();
        Smeltry::TypeRegistry::Instance().Register<EndMissionService>();
        auto request = Smeltry::OnlineService::Initialize();
        // The online service answers later, so the loop is run until it does, within a limit,
        // before any test depends on it.
        ASSERT_TRUE(RunUntil([&request] { return request.IsAnswered(); }, 100));
        // The cast gives null both for a record that did not load and for one of another type, so
        // the one assertion below covers both cases for all four records.
        record = dynamic_cast<Config::CoolShotConfig*>(
            Smeltry::AssetDatabase::LoadAtPath("Game/Configs/CoolShots.asset.json"));
        quarry = dynamic_cast<Config::MissionConfig*>(
            Smeltry::AssetDatabase::LoadAtPath("Game/Configs/Missions/Quarry.asset.json"));
        auto* unlock = dynamic_cast<Config::UnlockConfig*>(
            Smeltry::AssetDatabase::LoadAtPath("Game/Configs/Unlocks/Unlock_ToiletPaper.asset.json"));
        sampleAchievements = dynamic_cast<Config::AchievementsConfig*>(
            Smeltry::AssetDatabase::LoadAtPath("Game/Configs/Achievements.asset.json"));
        ASSERT_TRUE(record != nullptr && quarry != nullptr && unlock != nullptr &&
                    sampleAchievements != nullptr);
        // The tests rely on the time trial being the first task of the Quarry's record. An empty
        // list throws here, and another kind of task fails the assertion below.
        trial = dynamic_cast<MissionTasks::TimeTrialMissionTask*>(quarry->MissionTasks().at(0).get());
        ASSERT_NE(trial, nullptr);
        // Gives the trial a reward, so that cashing it in leaves an unlock entry under its guid
        // for the tests to look for.
        trial->unlockConfig = unlock;
        Smeltry::TypeRegistry::Instance().Register<CartridgeGun>();
        b250 = MakeCartridgeGun(5, CoolShotAbility::DoubleTap);
        doubleMad = MakeCartridgeGun(2, CoolShotAbility::Shattered);
        guns->Hand(b250.Get(), doubleMad.Get());
    }

    void TearDown() override {
        // The failure switch is static and would outlive this test, so it is cleared even if the
        // test stopped before doing so itself.
        Smeltry::OnlineService::SetFailure(Smeltry::OnlineOperation::UnlockAchievement, false);
        // The container goes first, while the services it was given still exist; runTasks is freed
        // after it. The data directory is removed last, once the base fixture has shut down.
        if (container) container->Destroy();
        container.reset();
        runTasks.reset();
        MissionTaskFixture::TearDown();
        std::filesystem::remove_all(dataDirectory);
    }

    void StartRun() {
        std::vector<const Config::Achievement*> achievements;
        for (const Config::Achievement& a : sampleAchievements->Achievements()) achievements.push_back(&a);
        // Achievement data is filled before the services start. It goes to whichever save instance
        // is current, so a test that wants a fresh save must reset it before calling StartRun.
        Save::SaveGameData::Instance()->AchievementsData().Init(achievements);
        // A container left from an earlier run is destroyed before extras is cleared and runTasks
        // replaced, since both own services which it was given.
        if (container) container->Destroy();
        extras.clear();
        runTasks = std::make_unique<MissionTasks::MissionTaskService>(quarry);
        end = Own(std::make_unique<EndMissionService>());
        timer = Own(std::make_unique<MissionTimerService>());
        combat = Own(std::make_unique<CombatService>());
        Own(std::make_unique<MissionConfigAccessService>(quarry));
        Own(std::make_unique<Testing::HandedGunAccess>(guns));
        accuracy = Own(std::make_unique<Services::AccuracyService>());
        stats = Own(std::make_unique<Services::PlayerStatsTrackingService>());
        Own(std::make_unique<Services::Achievements::AchievementsService>());
        // The task service is held apart from the extras, so it is added to the list by hand; the
        // others are collected from extras in the order they were made.
        std::vector<Smeltry::Object*> services{runTasks.get()};
        for (const auto& extra : extras) services.push_back(extra.get());
        Start({}, services);
        // The clock starts only after the container has been given all of the services.
        timer->StartTimer();
    }

    CartridgeGun* MakeCartridgeGun(int gunId, CoolShotAbility abilities) {
        // The gun gets a plain pointer to its config, so gunConfigs keeps the config alive.
        // Growing the vector moves the owning pointers and not the configs, so earlier guns stay
        // valid.
        gunConfigs.push_back(std::make_unique<Config::GunConfig>());
        // The two fields are written as JSON text, the ability as its number: gun id 5 gives
        // {"gunId": 5, "coolShotAbility": n}, with n the value of the enumerator. Fields not named
        // keep their defaults.
        Smeltry::JsonUtility::FromJsonOverwrite(R"({"gunId": )" + std::to_string(gunId) +
                                                    R"(, "coolShotAbility": )" +
                                                    std::to_string(static_cast<int>(abilities)) + "}",
                                                *gunConfigs.back());
        auto* gun = Smeltry::Trellin::Create("Gun")->AddComponent<CartridgeGun>();
        gun->Init(nullptr, gunConfigs.back().get());
        return gun;
    }

    // A round of `gun` whose bullet hits `zombie` where the health model says, with its damage
    // events, and the round's flight ending in the hit.
    bool HitWith(CartridgeGun* gun, Enemies::ZombieRig* zombie, const Damage::BodyPart& part, bool kills) {
        // A non-fatal check, because the fatal kind cannot be used in a function that returns a
        // value. The round is fetched after the shot, as the first shot creates it.
        EXPECT_TRUE(gun->Shoot());
        Weapons::Cartridge* round = gun->Round();
        Smeltry::RaycastHit hit;
        hit.point = {0.5f, 1.6f, 6.0f};
        Damage::ZombieDamageInfo info(&part, hit, round->Bullet(), true, {0.0f, 0.0f, 1.0f});
        info.IsKillingBlow = kills;
        // One info object goes through the cool-shot service and then the health events, and its
        // trigger flag is read at the end. Copying it between the steps could lose what a listener
        // wrote into it.
        coolShots->NotifyZombieDamage(zombie, info);
        Enemies::ZombieHealth* health = zombie->Logic()->Health();
        health->OnDamaged.Invoke(info);
        if (kills) {
            // Health is zero before the kill is announced, so a listener that looks at the zombie
            // finds it dead.
            zombie->Data().SetCurrentHealth(0.0f);
            health->OnKilled.Invoke(info);
        }
        // The flight ends after the damage events, so whoever follows the round knows of its hit
        // before being told that it stopped.
        round->OnStopFlying.Invoke(round, true);
        return info.HasTriggeredCss;
    }

    void EndRun(EndMissionReason reason) {
        // Only a completed run is reported to the tasks, and this happens before the end event, so
        // the listeners to that event find the tasks already settled.
        if (reason == EndMissionReason::Completed) runTasks->NotifyMissionComplete();
        LevelSummary::MissionSummaryInfo summary;
        summary.SetMissionConfig(quarry);
        summary.SetEndMissionReason(reason);
        // The run's time is read from the timer, so a test can set it with AdjustElapsedTime
        // instead of running minutes of frames.
        summary.SetThisRunTime(timer->TimeElapsed());
        end->OnMissionEnded.Invoke(summary);
        // Achievement requests sent at the end are answered later. The wait and the two extra
        // frames let the answers reach the save before a test reads it. If the wait fails, only
        // this helper returns and the test goes on.
        ASSERT_TRUE(RunUntil([] { return Smeltry::OnlineService::PendingCount() == 0; }, 100));
        RunFrames(2);
    }

    static float Global(const char* name) {
        return Smeltry::Shader::GetGlobalFloat(Smeltry::Shader::PropertyToID(name));
    }
    static Save::SaveGameData& Saved() { return *Save::SaveGameData::Instance(); }
    static bool Contains(const std::vector<std::string>& list, const std::string& value) {
        return std::find(list.begin(), list.end(), value) != list.end();
    }

    // The process id keeps test processes that run at the same time out of each other's saves.
    std::filesystem::path dataDirectory =
        std::filesystem::temp_directory_path() / ("h29-run-" + std::to_string(::getpid()));
    Config::MissionConfig* quarry = nullptr;
    Config::AchievementsConfig* sampleAchievements = nullptr;
    MissionTasks::TimeTrialMissionTask* trial = nullptr;
    std::unique_ptr<MissionTasks::MissionTaskService> runTasks;
    Smeltry::Ref<CartridgeGun> b250;
    Smeltry::Ref<CartridgeGun> doubleMad;
    EndMissionService* end = nullptr;
    CombatService* combat = nullptr;
    Services::PlayerStatsTrackingService* stats = nullptr;
};

// Follows one run from the first shot to the save. Three rounds are fired: two from the B250 at
// the walker, one from the shotgun at the runner. The last two kill, and both kills are head hits
// that trigger cool shots, the second during the slow motion of the first.
TEST_F(MissionRunTest, ADoubleTapAComboAndTheMoveOnThenTheRunLandsInTheSave) {
    StartRun();
    auto* walker = MakeZombie("Walker");
    auto* runner = MakeZombie("Runner");
    const std::vector<Smeltry::Ref<Enemies::ZombieRig>> fight{walker, runner};
    combat->OnZombiesRegisteredForCombat.Invoke(fight);

    EXPECT_FALSE(HitWith(b250.Get(), walker, head, false)) << "the first head hit arms the double tap";
    // A pause between the two rounds that stays well within the 0.9 s allowed.
    RunFrames(20);
    EXPECT_TRUE(HitWith(b250.Get(), walker, head, true)) << "the next round kills within 0.9 s";
    ASSERT_EQ(triggered.size(), 1u);
    EXPECT_EQ(triggered[0].CssAbility, CoolShotAbility::DoubleTap);
    EXPECT_EQ(triggered[0].CurrentChainIndex, 0);

    // The step: down to 0.05 over 0.1 s, on to 0.25 over 0.2 s, held 0.6 s, back over 1.5 s.
    RunFrames(7);
    EXPECT_FLOAT_EQ(Smeltry::Time::timeScale(), 0.05f);
    EXPECT_LT(Global("SlowMo_Radius"), 200.0f);
    EXPECT_GT(Global("SlowMo_Alpha"), 0.0f);
    // These frames pass the second leg and land in the hold, where the scale rests at 0.25 and
    // alpha is full.
    RunFrames(14);
    EXPECT_FLOAT_EQ(Smeltry::Time::timeScale(), 0.25f);
    EXPECT_FLOAT_EQ(Global("SlowMo_Alpha"), 1.0f);

    EXPECT_TRUE(HitWith(doubleMad.Get(), runner, head, true)) << "a shotgun blast meanwhile";
    ASSERT_EQ(triggered.size(), 2u);
    // The second cool shot comes before the slow motion has ended, so it joins the chain at index
    // 1 instead of starting a new one at 0, and the combo sound is posted once.
    EXPECT_EQ(triggered[1].CurrentChainIndex, 1);
    EXPECT_EQ(CountPosted(Events::CSS_COMBO), 1);

    // Leaving the spot ends the slow motion in two stages: the exit sound first, then the finish.
    // Time scale and alpha are checked only after the finish, when both must be back to normal.
    movement->OnLeft.Invoke();
    ASSERT_TRUE(RunUntil([&] { return CountPosted(Events::CSS_EXIT_BEGIN) == 1; }, 64));
    ASSERT_TRUE(RunUntil([&] { return !finished.empty(); }, 40));
    EXPECT_EQ(finished, std::vector<bool>{true});
    EXPECT_FLOAT_EQ(Smeltry::Time::timeScale(), 1.0f);
    EXPECT_EQ(Global("SlowMo_Alpha"), 0.0f);

    EndRun(EndMissionReason::Completed);
    const Save::PlayerStats& played = Saved().PlayerStats();
    EXPECT_EQ(played.KilledZombies(), 2);
    EXPECT_EQ(played.HeadshotKilledZombies(), 2);
    // Two rounds from the B250 and one from the shotgun; the first hit did not kill, so there is
    // one more round than kills.
    EXPECT_EQ(played.AmmoFired(), 3);
    EXPECT_EQ(played.RunsStarted(), 1);
    EXPECT_EQ(played.RunsCompleted(), 1);
    EXPECT_EQ(played.DoubleTapsPerformed(), 2);
    // Chain indexes 0 and 1 make a combo of two.
    EXPECT_EQ(played.HighestCombo(), 2);

    auto& save = *Save::SaveGameData::Instance();
    EXPECT_TRUE(Contains(save.MissionTaskData().CompleteTasks(), trial->Guid()));
    EXPECT_TRUE(Contains(save.MissionTaskData().CashedTasks(), trial->Guid()));
    // The run also completes the Quarry's tasks it cannot fail, whose shared reward follows the
    // trial's.
    ASSERT_EQ(save.UnlocksData().UnlockDataEntries().size(), 2u);
    EXPECT_EQ(save.UnlocksData().UnlockDataEntries()[0].TaskGuid(), trial->Guid());
    // The limit is four minutes, or 240 s, which this short run is far below.
    EXPECT_EQ(trial->GetName(), "Beat <color=#EECB31>04:00.000</color>");

    const Save::AchievementDataEntry* sharpshooter =
        save.AchievementsData().TryGetAchievementDataEntry(Config::AchievementType::HeadshotKill1);
    EXPECT_TRUE(sharpshooter->IsCompleted());
    // Completed is the save's own record; posted means that the online service has also accepted
    // it. The last test drives the two apart.
    EXPECT_TRUE(sharpshooter->IsPosted());
    const std::vector<std::string> unlocked = Smeltry::OnlineService::UnlockedAchievements();
    EXPECT_TRUE(Contains(unlocked, sharpshooter->Config()->ApiName()));
}

TEST_F(MissionRunTest, ARunThatDoesNotCountRecordsNoTask) {
    struct Case {
        const char* name;
        float seconds;
        EndMissionReason reason;
        bool arcade;
    };
    // Each case breaks one condition. The first is 241 s against a limit of 240 s; the others take
    // 100 s, well inside the limit, so time cannot be what rules them out.
    const Case cases[] = {{"over the limit", 241.0f, EndMissionReason::Completed, false},
                          {"a death", 100.0f, EndMissionReason::Died, false},
                          {"a practice", 100.0f, EndMissionReason::Practice, false},
                          {"an arcade run", 100.0f, EndMissionReason::Completed, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh save for each case, so nothing recorded by one can show up in the next. The
        // arcade flag is set on it before StartRun because the start of a run already writes a
        // task to the save.
        Save::SaveGameData::ResetInstance();
        Save::SaveGameData::Instance()->CurrentSessionData().ArcadeModeSessionData()->SetIsArcadeMode(
            c.arcade);
        StartRun();
        timer->AdjustElapsedTime(c.seconds);
        EndRun(c.reason);
        // The time trial is neither done nor cashed in and earns nothing; the Quarry's tasks that a
        // shotless run fulfils are the ones a completed story run may record.
        const Save::MissionTaskData& tasks = Saved().MissionTaskData();
        EXPECT_FALSE(Contains(tasks.CompleteTasks(), trial->Guid()));
        EXPECT_FALSE(Contains(tasks.CashedTasks(), trial->Guid()));
        for (const auto& entry : Save::SaveGameData::Instance()->UnlocksData().UnlockDataEntries())
            EXPECT_NE(entry.TaskGuid(), trial->Guid());
        // The run over the limit is left out here: it is a completed story run, so it may record
        // other tasks of the mission.
        if (c.reason != EndMissionReason::Completed || c.arcade) {
            // Only the play-once task is in the save: done as the run started, an arcade run's too.
            EXPECT_EQ(tasks.CompleteTasks(), std::vector<std::string>{kPlayOnceTask});
            EXPECT_TRUE(tasks.CashedTasks().empty());
        }
    }
}

// Two head kills complete the first headshot tier while the online service refuses unlocks, then
// the achievement data is initialised again with the service working.
TEST_F(MissionRunTest, AnOnlineErrorLeavesTheTierCompletedAndOfferedAgainAtTheNextStart) {
    StartRun();
    auto* first = MakeZombie("First");
    auto* second = MakeZombie("Second");
    const std::vector<Smeltry::Ref<Enemies::ZombieRig>> fight{first, second};
    combat->OnZombiesRegisteredForCombat.Invoke(fight);
    // Set before the first kill, so the request fails whether it is sent at the kill or at the end
    // of the run.
    Smeltry::OnlineService::SetFailure(Smeltry::OnlineOperation::UnlockAchievement, true);
    HitWith(b250.Get(), first, head, true);
    HitWith(b250.Get(), second, head, true);
    EndRun(EndMissionReason::Completed);
    auto& data = Save::SaveGameData::Instance()->AchievementsData();
    const Save::AchievementDataEntry* sharpshooter =
        data.TryGetAchievementDataEntry(Config::AchievementType::HeadshotKill1);
    EXPECT_TRUE(sharpshooter->IsCompleted());
    // The refusal must not undo the completed tier, and it must leave the tier unposted, as that
    // is what marks it for another try.
    EXPECT_FALSE(sharpshooter->IsPosted());

    Smeltry::OnlineService::SetFailure(Smeltry::OnlineOperation::UnlockAchievement, false);
    std::vector<const Config::Achievement*> achievements;
    for (const Config::Achievement& a : sampleAchievements->Achievements()) achievements.push_back(&a);
    // Initialising the same data again acts as the next start of the game. No further kill is
    // made, so the tier can only become posted because this call offers the completed one again.
    data.Init(achievements);
    ASSERT_TRUE(RunUntil([] { return Smeltry::OnlineService::PendingCount() == 0; }, 100));
    RunFrames(2);
    EXPECT_TRUE(data.TryGetAchievementDataEntry(Config::AchievementType::HeadshotKill1)->IsPosted());
}

}  // namespace
}  // namespace Grimhollow::Gameplay
