/*
 * Drives the achievements service through the events it reacts to (zombie kills, cutscenes, an
 * initialised scene, a mission's end) and checks the save's entries and the platform's unlocked
 * list. SetUp leaves a save with one main-story mission in it; a test then calls Configure,
 * StartAchievements, raises events and calls Settle before it looks at results, because the
 * platform answers over later frames. The save and the online service are process-wide, so loops
 * over cases reset the save themselves.
 */
#include "scoring/achievements/achievements_service.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "combat/enemies/special/zombie_boss_behaviour.h"
#include "combat/enemies/zombie_health.h"
#include "core/config/achievement.h"
#include "core/config/mission_config.h"
#include "core/config/mission_rank_config.h"
#include "core/save/achievements_data.h"
#include "core/save/mission_data.h"
#include "core/save/mission_summary_info.h"
#include "core/save/save_game_data.h"
#include "engine/online/online_service.h"
#include "mission/flow/end_mission_service.h"
#include "mission/loot/loot_nodes.h"
#include "mission/session/mission_config_access_service.h"
#include "scoring/stats/accuracy_service.h"
#include "scoring/stats/player_stats_tracking_service.h"
#include "scoring/tasks/mission_task_test_support.h"

namespace Grimhollow::Gameplay::Services::Achievements {
namespace {

using Config::AchievementType;

// The service pointers are plain views of objects handed to Own. Each StartAchievements call
// replaces them, so a pointer copied out before a second call must not be used after it.
class AchievementsServiceTest : public MissionTasks::Testing::MissionTaskFixture {
  protected:
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings s = MissionTaskFixture::MakeSettings();
        s.persistentDataPath = dataDirectory.string();
        return s;
    }

    // The data directory is emptied before the base fixture starts, so no save left in it can be
    // read. The online service must have answered its initialisation before a test posts to it.
    void SetUp() override {
        std::filesystem::remove_all(dataDirectory);
        std::filesystem::create_directories(dataDirectory);
        MissionTaskFixture::SetUp();
        Smeltry::TypeRegistry::Instance().Register<EndMissionService>();
        auto request = Smeltry::OnlineService::Initialize();
        ASSERT_TRUE(RunUntil([&request] { return request.IsAnswered(); }, 100));
        SetMissionField("guid", std::string("mission-1"));
        SetMissionField("isMainStory", true);
        // The configuration's fields are written through reflection. The address comes back
        // untyped, so the cast has to name the field's exact type.
        const Smeltry::TypeInfo* type = Smeltry::TypeRegistry::Instance().Find<Config::MissionConfig>();
        auto* ranks = static_cast<Config::MissionRankConfig*>(
            type->FindField("missionRankConfig")->address(mission.get()));
        // The limits fall from 420 to 240 seconds. The 200 seconds used by End and by the rank
        // test lie below all four, so such a run earns the best rank.
        const Smeltry::TypeInfo* rankType =
            Smeltry::TypeRegistry::Instance().Find<Config::MissionRankConfig>();
        *static_cast<std::vector<float>*>(rankType->FindField("rankTimes")->address(ranks)) = {420, 360, 300,
                                                                                               240};
        // Comes after the guid is written, since the tests look the mission's entry up as
        // "mission-1".
        Save::SaveGameData::Instance()->MissionData().Init({mission.get()});
    }

    // The failure switch is static and would outlive the test that set it, so it is cleared here
    // for the next one.
    void TearDown() override {
        Smeltry::OnlineService::SetFailure(Smeltry::OnlineOperation::UnlockAchievement, false);
        MissionTaskFixture::TearDown();
        std::filesystem::remove_all(dataDirectory);
    }

    // V must be the field's own type, as nothing checks the cast. That is why the guid is passed
    // as a std::string and not as a literal, which would deduce a char pointer.
    template <class V>
    void SetMissionField(const char* field, V value) {
        const Smeltry::TypeInfo* type = Smeltry::TypeRegistry::Instance().Find<Config::MissionConfig>();
        *static_cast<V*>(type->FindField(field)->address(mission.get())) = value;
    }

    // The save's achievements with these configurations.
    void Configure(const std::vector<std::pair<AchievementType, float>>& tiers) {
        configs.clear();
        const Smeltry::TypeInfo* type = Smeltry::TypeRegistry::Instance().Find<Config::Achievement>();
        for (const auto& [achievement, value] : tiers) {
            // This reference holds only until the next emplace_back, which may move the vector's
            // elements.
            Config::Achievement& config = configs.emplace_back();
            *static_cast<AchievementType*>(type->FindField("achievementType")->address(&config)) =
                achievement;
            *static_cast<float*>(type->FindField("value")->address(&config)) = value;
            *static_cast<std::string*>(type->FindField("apiName")->address(&config)) =
                "API_" + std::to_string(static_cast<int>(achievement));
        }
        // Addresses are taken in a second pass, once configs has stopped growing; taken in the
        // first loop they could dangle after a reallocation. The vector is a member, so they stay
        // good after this method returns.
        std::vector<const Config::Achievement*> pointers;
        for (const Config::Achievement& config : configs) pointers.push_back(&config);
        Save::SaveGameData::Instance()->AchievementsData().Init(pointers);
    }

    // Builds a fresh set of services, so a test can call it once per case. Whatever the services
    // read at their start, such as the save, the guns in hand or the scene's objects, has to be in
    // place before the call.
    void StartAchievements(std::vector<Config::PerkType> perks = {}, bool withGuns = true) {
        // The old container is shut down while its services still exist; clearing extras first
        // would leave it with pointers to deleted objects.
        if (container) container->Destroy();
        extras.clear();
        end = Own(std::make_unique<EndMissionService>());
        stats = Own(std::make_unique<PlayerStatsTrackingService>());
        Own(std::make_unique<MissionConfigAccessService>(mission.get()));
        achievements = Own(std::make_unique<AchievementsService>());
        accuracy = Own(std::make_unique<AccuracyService>());
        if (withGuns) Own(std::make_unique<Gameplay::Testing::HandedGunAccess>(guns));
        // Start takes plain pointers; extras keeps the ownership for as long as the container
        // runs.
        std::vector<Smeltry::Object*> services;
        for (const auto& extra : extras) services.push_back(extra.get());
        Start(std::move(perks), services);
    }

    // Raises the end event directly with a hand-made summary, so no real mission flow has to run.
    // The default run time of 200 seconds is under the tightest rank limit of 240.
    void End(EndMissionReason reason, float runTime = 200.0f) {
        LevelSummary::MissionSummaryInfo summary;
        summary.SetMissionConfig(mission.get());
        summary.SetEndMissionReason(reason);
        summary.SetThisRunTime(runTime);
        end->OnMissionEnded.Invoke(summary);
    }

    // Lets the platform answer every post.
    void Settle() {
        // A failed assertion here returns from Settle only; the calling test goes on. The two
        // further frames let answers that have just arrived be handled after the queue is empty.
        ASSERT_TRUE(RunUntil([] { return Smeltry::OnlineService::PendingCount() == 0; }, 100));
        RunFrames(2);
    }

    // Looks the entry up anew on each call, so it follows a save replaced by ResetInstance. The
    // type must be among those configured or added, since the tests use the result without a null
    // check.
    static Save::AchievementDataEntry* Entry(AchievementType type) {
        return Save::SaveGameData::Instance()->AchievementsData().TryGetAchievementDataEntry(type);
    }
    static std::vector<std::string> Unlocked() { return Smeltry::OnlineService::UnlockedAchievements(); }

    // The process id keeps test processes running at the same time out of each other's directory.
    std::filesystem::path dataDirectory =
        std::filesystem::temp_directory_path() / ("h29-achievements-" + std::to_string(::getpid()));
    std::vector<Config::Achievement> configs;
    EndMissionService* end = nullptr;
    PlayerStatsTrackingService* stats = nullptr;
    AchievementsService* achievements = nullptr;
};

TEST_F(AchievementsServiceTest, TiersArePostedOneAtATime) {
    Configure({{AchievementType::HeadshotKill1, 10},
               {AchievementType::HeadshotKill2, 100},
               {AchievementType::HeadshotKill3, 500}});
    // 600 head kills are already past all three tiers (10, 100 and 500), so only the number of
    // kill events limits how many are posted.
    Save::SaveGameData::Instance()->PlayerStats().SetHeadshotKilledZombies(600);
    StartAchievements();
    Damage::ZombieDamageInfo headKill(&head, {}, nullptr, false, {});
    Damage::ZombieDamageInfo bodyKill(&torso, {}, nullptr, false, {});
    // The total is high enough for an unlock even now; what holds it back is that this kill hit
    // the torso.
    stats->OnZombieKilled.Invoke(bodyKill);
    Settle();
    EXPECT_TRUE(Unlocked().empty()) << "a body kill is no head kill";
    stats->OnZombieKilled.Invoke(headKill);
    Settle();
    EXPECT_EQ(Unlocked(), std::vector<std::string>{"API_0"});
    EXPECT_TRUE(Entry(AchievementType::HeadshotKill1)->IsCompleted());
    EXPECT_TRUE(Entry(AchievementType::HeadshotKill1)->IsPosted());
    // The second tier stays open although 600 is more than 100: one head kill completes one tier,
    // and the next kill takes the next.
    EXPECT_FALSE(Entry(AchievementType::HeadshotKill2)->IsCompleted());
    stats->OnZombieKilled.Invoke(headKill);
    Settle();
    EXPECT_EQ(Unlocked(), (std::vector<std::string>{"API_0", "API_1"}));
}

TEST_F(AchievementsServiceTest, APlatformErrorLeavesItCompletedAndUnposted) {
    Configure({{AchievementType::Cutscene, 0}});
    StartAchievements();
    // Set before the post, so the request is answered with an error. The entry is completed all
    // the same, and only the posted flag waits for the platform's success.
    Smeltry::OnlineService::SetFailure(Smeltry::OnlineOperation::UnlockAchievement, true);
    achievements->PostCutsceneAchievement();
    Settle();
    EXPECT_TRUE(Entry(AchievementType::Cutscene)->IsCompleted());
    EXPECT_FALSE(Entry(AchievementType::Cutscene)->IsPosted());
}

TEST_F(AchievementsServiceTest, MissionEndsCountUnlessThePlayerDied) {
    struct Case {
        const char* name;
        EndMissionReason reason;
        // Here missed says whether the one round fired misses, and ticked whether the mission and
        // the achievement are expected to count.
        bool missed;
        bool ticked;
    };
    // The "died" row fires a round that hits, so the reason alone must stop it; the "a miss" row
    // completes the mission, so the miss alone must. Practice counts like a completed mission.
    const Case cases[] = {{"practice", EndMissionReason::Practice, false, true},
                          {"died", EndMissionReason::Died, false, false},
                          {"a miss", EndMissionReason::Completed, true, false},
                          {"completed", EndMissionReason::Completed, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A completed mission stays marked in the save, so each case starts from a new one, which
        // then needs its missions and achievements set up again.
        Save::SaveGameData::ResetInstance();
        Save::SaveGameData::Instance()->MissionData().Init({mission.get()});
        Configure({{AchievementType::NoMiss, 0}});
        guns->Hand(MakeGun(1), nullptr);
        StartAchievements();
        FireRound(!c.missed);
        End(c.reason);
        Settle();
        EXPECT_EQ(Save::SaveGameData::Instance()
                      ->MissionData()
                      .TryGetMissionDataEntry("mission-1")
                      ->CompletedNoMiss(),
                  c.ticked);
        EXPECT_EQ(Entry(AchievementType::NoMiss)->IsCompleted(), c.ticked) << "the only story mission";
    }
}

TEST_F(AchievementsServiceTest, TheGunOneTickFailsOnceTheOtherGunFires) {
    for (const bool otherFires : {false, true}) {
        SCOPED_TRACE(otherFires);
        Save::SaveGameData::ResetInstance();
        Save::SaveGameData::Instance()->MissionData().Init({mission.get()});
        Configure({{AchievementType::AllW1911, 0}});
        // The pistol fires in both passes. Only the shotgun's shot differs, so it alone can decide
        // the outcome.
        Weapons::Testing::RoundGun* pistol = MakeGun(1);
        Weapons::Testing::RoundGun* shotgun = MakeGun(2);
        guns->Hand(pistol, shotgun);
        StartAchievements({}, true);
        ASSERT_TRUE(pistol->Shoot());
        if (otherFires) {
            ASSERT_TRUE(shotgun->Shoot());
        }
        End(EndMissionReason::Completed);
        Settle();
        EXPECT_EQ(Save::SaveGameData::Instance()
                      ->MissionData()
                      .TryGetMissionDataEntry("mission-1")
                      ->CompletedWithW1911(),
                  !otherFires);
    }
}

TEST_F(AchievementsServiceTest, ALoadedSceneCatchesUpOnRanksAlreadyEarned) {
    Configure({{AchievementType::FirstS, 0},
               {AchievementType::AllLevelsAs, 0},
               {AchievementType::AllLevelsSs, 0},
               {AchievementType::InvitationalS, 0}});
    // The 200-second run is recorded before any service exists, so no mission end is heard and
    // only the scene's initialisation can unlock something.
    Save::MissionTime run;
    run.RecordFinalTime(200.0f);
    Save::SaveGameData::Instance()->MissionData().TryGetMissionDataEntry("mission-1")->NotifyCompletion(run);
    StartAchievements();
    achievements->HandleSceneInitialized();
    Settle();
    // One call posts all three, unlike the headshot tiers. With a single mission in the save, its
    // one top rank also satisfies both all-levels achievements.
    EXPECT_EQ(Unlocked(), (std::vector<std::string>{"API_16", "API_17", "API_18"}))
        << "not an invitational mission";
}

TEST_F(AchievementsServiceTest, AnArcadeRunEarnsNothing) {
    Configure({{AchievementType::Cutscene, 0}, {AchievementType::NoMiss, 0}});
    // Set before the services start. The three triggers below would otherwise count: the test
    // after this one shows that an end without a shot completes NoMiss.
    Save::SaveGameData::Instance()->CurrentSessionData().ArcadeModeSessionData()->SetIsArcadeMode(true);
    StartAchievements();
    achievements->PostCutsceneAchievement();
    End(EndMissionReason::Completed);
    achievements->HandleSceneInitialized();
    Settle();
    EXPECT_TRUE(Unlocked().empty());
    EXPECT_FALSE(Entry(AchievementType::NoMiss)->IsCompleted());
}

TEST_F(AchievementsServiceTest, AnEntryWithoutAConfigurationIsSkipped) {
    Configure({{AchievementType::NoMiss, 0}});
    // A save from content with one more achievement than this content knows.
    Save::AchievementsData& data = Save::SaveGameData::Instance()->AchievementsData();
    const Smeltry::TypeInfo* type = Smeltry::TypeRegistry::Instance().Find<Save::AchievementsData>();
    // The entry is appended to the save's own list through reflection, because Init only receives
    // achievements that have a configuration.
    static_cast<std::vector<Save::AchievementDataEntry>*>(
        type->FindField("achievementsDataEntries")->address(&data))
        ->emplace_back(AchievementType::Cutscene);
    // Runs the step that follows loading, so the added entry is taken up as a loaded one would be,
    // before the configurations are applied again.
    data.OnAfterDeserialize();
    Configure({{AchievementType::NoMiss, 0}});
    StartAchievements();
    achievements->PostCutsceneAchievement();
    End(EndMissionReason::Completed);
    Settle();
    EXPECT_FALSE(Entry(AchievementType::Cutscene)->IsCompleted());
    // Skipping the unknown entry must not keep the known one from completing.
    EXPECT_TRUE(Entry(AchievementType::NoMiss)->IsCompleted());
}

TEST_F(AchievementsServiceTest, AnInvitationalEndJudgesTheBossAndTheScenesPickups) {
    struct Case {
        const char* name;
        bool bossKilled;
        int pickups;
        int collected;
        EndMissionReason reason;
        std::vector<AchievementType> earned;
    };
    // Between them the rows cover each outcome: a living boss earns the opposite achievement, a
    // scene with 0 pickups counts as fully collected, and dying earns nothing even with boss and
    // pickups done.
    const Case cases[] = {
        {"boss alive, a pickup missed",
         false,
         3,
         2,
         EndMissionReason::Completed,
         {AchievementType::DravikNotDefeated}},
        {"boss killed, every pickup",
         true,
         3,
         3,
         EndMissionReason::Completed,
         {AchievementType::DravikDefeated, AchievementType::InvitationalTrophies}},
        {"no pickups in the scene",
         true,
         0,
         0,
         EndMissionReason::Practice,
         {AchievementType::DravikDefeated, AchievementType::InvitationalTrophies}},
        {"died", true, 3, 3, EndMissionReason::Died, {}},
    };
    SetMissionField("isInvitational", true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Save::SaveGameData::ResetInstance();
        Save::SaveGameData::Instance()->MissionData().Init({mission.get()});
        Configure({{AchievementType::DravikNotDefeated, 0},
                   {AchievementType::DravikDefeated, 0},
                   {AchievementType::InvitationalTrophies, 0}});
        // Parked as the level holds them before their encounter and their drop.
        Smeltry::Trellin* bossObject = Smeltry::Trellin::Create("Dravik");
        bossObject->SetActive(false);
        auto* health = bossObject->AddComponent<Enemies::ZombieHealth>();
        bossObject->AddComponent<Enemies::ZombieBossBehaviour>()->zombieHealth = health;
        std::vector<Loot::CollectionItemLoot*> pickups;
        for (int i = 0; i < c.pickups; ++i) {
            Smeltry::Trellin* object = Smeltry::Trellin::Create("Trophy");
            object->SetActive(false);
            pickups.push_back(object->AddComponent<Loot::CollectionItemLoot>());
        }
        // The boss and the pickups already exist at this point, inactive as they are, so the
        // scene's initialisation can find them.
        StartAchievements();
        achievements->HandleSceneInitialized();
        for (int i = 0; i < c.collected; ++i)
            pickups[static_cast<std::size_t>(i)]->OnCollected.Invoke(pickups[0], true);
        // The first pickup reports twice. In the first case that makes 3 events for 2 of 3
        // pickups, and the trophies must still not be earned, so a repeat may not count.
        if (c.collected > 0) pickups[0]->OnCollected.Invoke(pickups[0], true);
        if (c.bossKilled) {
            Damage::ZombieDamageInfo kill(nullptr, {}, nullptr, true, {});
            kill.IsKillingBlow = true;
            health->OnKilled.Invoke(kill);
        }
        End(c.reason);
        Settle();
        std::vector<AchievementType> earned;
        // The order matters: the vectors are compared element by element, so the rows list their
        // achievements in this same order.
        for (const AchievementType type :
             {AchievementType::DravikNotDefeated, AchievementType::DravikDefeated,
              AchievementType::InvitationalTrophies}) {
            if (Entry(type)->IsCompleted()) earned.push_back(type);
        }
        EXPECT_EQ(earned, c.earned);
        // The services go before the objects whose events they listen to. The reset leaves
        // container null, so the next StartAchievements does not destroy it again.
        container->Destroy();
        container.reset();
        // Destroyed at once, so the next case's scene holds only its own boss and pickups; the row
        // with 0 pickups depends on that.
        Smeltry::Object::DestroyImmediate(bossObject);
        for (auto* pickup : pickups) Smeltry::Object::DestroyImmediate(pickup->GetTrellin());
    }
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Services::Achievements
