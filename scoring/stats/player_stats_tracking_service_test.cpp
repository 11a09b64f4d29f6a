/*
 * Checks which game events raise which saved counters by invoking those events by hand and reading
 * the save afterwards. StartStats builds one session of services around the mission config and
 * hands them to the base fixture's Start; the helpers then raise events on those services and on
 * zombies, and Stats reads the outcome. The save is a process-wide singleton, so it is reset
 * around the tests and before each case of a looped test. Explosives, projectiles and trophies
 * have to exist before HandleSceneInitialized is called, and a session's container is destroyed
 * before its services.
 */
#include "scoring/stats/player_stats_tracking_service.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "combat/damage/explosion_behaviour.h"
#include "combat/enemies/special/zombie_projectile.h"
#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_logic.h"
#include "combat/guns/round_gun_test_support.h"
#include "core/config/mission_config.h"
#include "core/save/mission_summary_info.h"
#include "core/save/player_stats.h"
#include "core/save/save_game_data.h"
#include "mission/flow/combat_service.h"
#include "mission/flow/end_mission_service.h"
#include "mission/flow/mission_timer_service.h"
#include "mission/flow/player_health_service.h"
#include "mission/loot/loot_nodes.h"
#include "mission/loot/loot_service.h"
#include "mission/player/handed_guns_test_support.h"
#include "mission/session/mission_config_access_service.h"
#include "scoring/coolshots/cool_shot_test_support.h"

namespace Grimhollow::Gameplay::Services {
namespace {

// Owns one session at a time on top of the cool shot fixture, which supplies the container, the
// body parts and the zombies. A test that needs several sessions destroys and resets the container
// and the stats service itself before it calls StartStats again.
class PlayerStatsTrackingServiceTest : public CoolShots::Testing::CoolShotFixture {
  protected:
    void SetUp() override {
        CoolShotFixture::SetUp();
        auto& registry = Smeltry::TypeRegistry::Instance();
        Gameplay::Testing::RegisterHandedGunTypes();
        registry.Register<EndMissionService>();
        registry.Register<LootService>();
        Save::SaveGameData::ResetInstance();
        mission = std::make_unique<Config::MissionConfig>();
        gunBehaviour = Smeltry::Trellin::Create("Guns")->AddComponent<Gameplay::Testing::HandedGuns>();
        rifle = Smeltry::Trellin::Create("Rifle")->AddComponent<Weapons::Testing::RoundGun>();
        rifle->Init(nullptr, nullptr);
        // Loaded once per test, and StartStats does not reload it. The test of the largest values
        // fires one round in each of its ten cases and so uses up all ten; an eleventh case would
        // need more rounds here.
        rifle->LoadRounds(10);
        gunBehaviour->Hand(rifle.Get());
    }

    void TearDown() override {
        // The container goes first, while the services it was started with still exist. It may
        // already be null, since the looped tests reset it at the end of each case. The mission
        // config outlives extras because the config access service was built with a raw pointer to
        // it.
        if (container) container->Destroy();
        container.reset();
        stats.reset();
        extras.clear();
        mission.reset();
        Save::SaveGameData::ResetInstance();
        CoolShotFixture::TearDown();
    }

    // Writes the config field through reflection, by name. The name has to be that of a bool
    // field, because the cast from the raw address checks nothing. Tests set the flag before
    // StartStats so that the session begins with it.
    void SetMissionFlag(const char* field, bool value) {
        const Smeltry::TypeInfo* type = Smeltry::TypeRegistry::Instance().Find<Config::MissionConfig>();
        *static_cast<bool*>(type->FindField(field)->address(mission.get())) = value;
    }

    // Builds a fresh set of services for the session. Clearing extras deletes the services of the
    // last session, so the container that used them must be gone by then. The mission config and
    // the rifle are shared by all sessions of a test.
    void StartStats(std::vector<Config::PerkType> perks = {}) {
        extras.clear();
        timer = Own(std::make_unique<MissionTimerService>());
        combat = Own(std::make_unique<CombatService>());
        playerHealth = Own(std::make_unique<PlayerHealthService>());
        endMission = Own(std::make_unique<EndMissionService>());
        loot = Own(std::make_unique<LootService>());
        Own(std::make_unique<MissionConfigAccessService>(mission.get()));
        Own(std::make_unique<Gameplay::Testing::HandedGunAccess>(gunBehaviour));
        stats = std::make_unique<PlayerStatsTrackingService>();
        std::vector<Smeltry::Object*> services;
        // Start receives raw pointers only; extras and stats keep ownership.
        for (const auto& extra : extras) services.push_back(extra.get());
        services.push_back(stats.get());
        Start(std::move(perks), services);
    }

    // Keeps the service alive in extras and returns a typed pointer to it. Later calls may make
    // the vector grow, but that moves the unique_ptrs and not the services, so pointers returned
    // earlier stay valid.
    template <class T>
    T* Own(std::unique_ptr<T> service) {
        T* raw = service.get();
        extras.push_back(std::move(service));
        return raw;
    }

    // Raises only the event, with a new summary that holds nothing but the reason set here. One
    // session can therefore end several times in a test.
    void EndMission(EndMissionReason reason) {
        LevelSummary::MissionSummaryInfo summary;
        summary.SetEndMissionReason(reason);
        endMission->OnMissionEnded.Invoke(summary);
    }

    // The vector of refs lives only for this call, so a listener can use the list it is given
    // during the event but must not keep it.
    void Register(std::vector<Enemies::ZombieRig*> zombies) {
        std::vector<Smeltry::Ref<Enemies::ZombieRig>> refs(zombies.begin(), zombies.end());
        combat->OnZombiesRegisteredForCombat.Invoke(refs);
    }

    // Plays a hit in two steps: the damage event comes first, and for a lethal hit the health
    // drops to zero and the kill event follows with the same info. IsKillingBlow is set only
    // between the two. A lethal head hit thus reaches the headshot count and the kill count
    // through separate events.
    static void Damage(Enemies::ZombieRig* zombie, const Damage::BodyPart& part, bool kills) {
        Damage::ZombieDamageInfo info(&part, {}, nullptr, false, {});
        Enemies::ZombieHealth* health = zombie->Logic()->Health();
        health->OnDamaged.Invoke(info);
        if (kills) {
            zombie->Data().SetCurrentHealth(0.0f);
            info.IsKillingBlow = true;
            health->OnKilled.Invoke(info);
        }
    }

    // Looks the save up on each call, because ResetInstance makes an earlier reference useless. A
    // reference may be kept only where no reset follows.
    static Save::PlayerStats& Stats() { return Save::SaveGameData::Instance()->PlayerStats(); }
    // Deactivates the object before the caller adds its component. Nothing here owns the object,
    // so tests that loop destroy it themselves.
    static Smeltry::Trellin* Inactive(const char* name) {
        Smeltry::Trellin* object = Smeltry::Trellin::Create(name);
        object->SetActive(false);
        return object;
    }

    std::unique_ptr<Config::MissionConfig> mission;
    Gameplay::Testing::HandedGuns* gunBehaviour = nullptr;
    // The rig's one gun.
    Smeltry::Ref<Weapons::Testing::RoundGun> rifle;
    std::vector<std::unique_ptr<Smeltry::Object>> extras;
    std::unique_ptr<PlayerStatsTrackingService> stats;
    // These five point into extras and are replaced by each StartStats.
    MissionTimerService* timer = nullptr;
    CombatService* combat = nullptr;
    PlayerHealthService* playerHealth = nullptr;
    EndMissionService* endMission = nullptr;
    LootService* loot = nullptr;
};

TEST_F(PlayerStatsTrackingServiceTest, TheCountersRiseAsTheMissionIsPlayed) {
    StartStats();
    auto* first = MakeZombie("First");
    auto* second = MakeZombie("Second");
    auto* bystander = MakeZombie("Bystander");
    auto* corpse = MakeZombie("Corpse");
    // Dead before it is registered, so it tests that registration skips a zombie without health.
    corpse->Data().SetCurrentHealth(0.0f);
    std::vector<bool> killedOnHead;
    auto listener = stats->OnZombieKilled.Add([&](const Damage::ZombieDamageInfo& info) {
        killedOnHead.push_back(info.BodyPart->BodyPartType() == Damage::BodyPartType::Head);
    });

    timer->OnTimerStarted.Invoke();
    Register({first, second, corpse});
    for (int round = 0; round < 3; ++round) ASSERT_TRUE(rifle->Shoot());
    Damage(first, head, false);
    Damage(first, head, true);
    Damage(second, torso, true);
    Damage(bystander, head, true);
    Damage(corpse, head, true);
    playerHealth->OnPlayerKilled.Invoke();
    // Three endings in one session, of which only the completed one may count: RunsCompleted ends
    // at 1, not 3.
    EndMission(EndMissionReason::TimeOut);
    EndMission(EndMissionReason::Practice);
    EndMission(EndMissionReason::Completed);

    const Save::PlayerStats& s = Stats();
    EXPECT_EQ(s.RunsStarted(), 1);
    EXPECT_EQ(s.AmmoFired(), 3);
    EXPECT_EQ(s.HeadshotsPerformed(), 2) << "both head hits on a tracked zombie, the killing one too";
    EXPECT_EQ(s.KilledZombies(), 2) << "neither the zombie outside the fight nor the one already dead";
    EXPECT_EQ(s.HeadshotKilledZombies(), 1);
    EXPECT_EQ(killedOnHead, (std::vector<bool>{true, false}));
    EXPECT_EQ(s.PlayerDeaths(), 1);
    EXPECT_EQ(s.RunsCompleted(), 1);

    // The first kill must have dropped the subscriptions to this zombie, or the total would become
    // 3.
    Damage(first, head, true);
    EXPECT_EQ(s.KilledZombies(), 2) << "a dead zombie is no longer tracked";
}

TEST_F(PlayerStatsTrackingServiceTest, CoolShotsCountByTheirType) {
    StartStats();
    auto* zombie = MakeZombie("Zombie");
    EXPECT_TRUE(Hit(zombie, Fire(Config::CoolShotAbility::KillingBlow), torso, true));
    coolShots->NotifyExplosion({});
    coolShots->NotifyExplosion({});
    // The hit and the two explosions chain to 1, 2 and 3. The value is read before the attack and
    // again after it, which shows that a smaller chain leaves the best one alone.
    EXPECT_EQ(Stats().HighestCombo(), 3);
    coolShots->NotifyZombieAttacking({}, false);
    EXPECT_EQ(Stats().DoubleTapsPerformed(), 1) << "every gun cool shot";
    EXPECT_EQ(Stats().AdrenalinesActivated(), 3);
    EXPECT_EQ(Stats().HighestCombo(), 3) << "a danger at chain 0 raises it to 1 only";
}

TEST_F(PlayerStatsTrackingServiceTest, ATutorialCountsNothing) {
    SetMissionFlag("isTutorial", true);
    StartStats();
    int events = 0;
    auto killed = stats->OnZombieKilled.Add([&](const Damage::ZombieDamageInfo&) { ++events; });
    auto slowed = stats->OnCssTriggered.Add([&](const CoolShots::CoolShotInfo&) { ++events; });
    auto* zombie = MakeZombie("Zombie");
    timer->OnTimerStarted.Invoke();
    Register({zombie});
    ASSERT_TRUE(rifle->Shoot());
    Damage(zombie, head, true);
    coolShots->NotifyExplosion({});
    stats->HandleExplosion(3);
    stats->HandleProjectileShotDown();
    EndMission(EndMissionReason::Completed);
    EXPECT_EQ(events, 0);
    const Save::PlayerStats& s = Stats();
    // The save starts at zero and counters only rise, so a sum of zero means that each of them is
    // zero.
    EXPECT_EQ(s.RunsStarted() + s.AmmoFired() + s.KilledZombies() + s.HeadshotsPerformed() +
                  s.HighestCombo() + s.ExplodedBarrels() + s.ProjectilesShotDown() + s.RunsCompleted(),
              0);
}

TEST_F(PlayerStatsTrackingServiceTest, ExplosionsProjectilesAndLootCombos) {
    struct Case {
        const char* name;
        bool scavenger;
        int bestCombo;
    };
    // Both cases collect combos of 4 and then 2. With the perk the best stays at 4; without it
    // nothing is recorded.
    for (const Case& c : {Case{"without the perk", false, 0}, Case{"with the loot scavenger", true, 4}}) {
        SCOPED_TRACE(c.name);
        Save::SaveGameData::ResetInstance();
        StartStats(c.scavenger ? std::vector<Config::PerkType>{Config::PerkType::LootScavenger}
                               : std::vector<Config::PerkType>{});
        // The scene's barrel and thrown projectile, found inactive as they are at the scene's start.
        auto* barrel = Inactive("Barrel")->AddComponent<Damage::ExplosionBehaviour>();
        auto* projectile = Inactive("Projectile")->AddComponent<Enemies::ZombieProjectile>();
        // The service looks for scene objects at this call, so the barrel and the projectile had
        // to be created before it.
        stats->HandleSceneInitialized();
        int explosions = 0;
        int hits = 0;
        auto listener = stats->OnExplosion.Add([&](int zombies) { explosions += zombies; });
        auto hit = stats->OnProjectileHitTarget.Add([&] { ++hits; });
        barrel->OnExplode.Invoke(3);
        using Result = Enemies::ZombieProjectile::ProjectileResult;
        // Of the four outcomes, one counts as shot down and one as a hit on the player. The other
        // two must change neither count, which is why both totals are 1.
        for (Result result : {Result::FlightIntercepted, Result::HitTarget, Result::MissedTarget,
                              Result::DestroyedBeforeLaunch})
            projectile->OnProjectileCompleted.Invoke(result);
        EXPECT_EQ(hits, 1);
        loot->OnCurrencyCollected.Invoke(4);
        loot->OnCurrencyCollected.Invoke(2);
        EXPECT_EQ(explosions, 3);
        EXPECT_EQ(Stats().ExplodedBarrels(), 1);
        EXPECT_EQ(Stats().KilledByExplosion(), 3);
        EXPECT_EQ(Stats().ProjectilesShotDown(), 1);
        EXPECT_EQ(Stats().BestProTpLootCombo(), c.bestCombo);
        container->Destroy();
        container.reset();
        stats.reset();
        // The barrel outlives the session on purpose: a subscription left behind would raise the
        // count to 2.
        barrel->OnExplode.Invoke(2);
        EXPECT_EQ(Stats().ExplodedBarrels(), 1) << "not heard once the session is gone";
        // Removed so that the next case's scene start finds only its own objects.
        Smeltry::Object::DestroyImmediate(barrel->GetTrellin());
        Smeltry::Object::DestroyImmediate(projectile->GetTrellin());
    }
}

TEST_F(PlayerStatsTrackingServiceTest, ACounterAtTheLargestValueStaysThere) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        const char* name;
        int (Save::PlayerStats::*get)() const;
        void (Save::PlayerStats::*set)(int);
        int before;
    };
    // Each row names a counter, its accessors and its starting value. Most events add one, so
    // those counters start at the limit. An explosion adds its zombies at once: two below the
    // limit plus 5 would overshoot by three, and the sum must stop at the limit.
    const Case cases[] = {
        {"runs started", &Save::PlayerStats::RunsStarted, &Save::PlayerStats::SetRunsStarted, kMax},
        {"ammo fired", &Save::PlayerStats::AmmoFired, &Save::PlayerStats::SetAmmoFired, kMax},
        {"zombies killed", &Save::PlayerStats::KilledZombies, &Save::PlayerStats::SetKilledZombies, kMax},
        {"headshot kills", &Save::PlayerStats::HeadshotKilledZombies,
         &Save::PlayerStats::SetHeadshotKilledZombies, kMax},
        {"headshots", &Save::PlayerStats::HeadshotsPerformed, &Save::PlayerStats::SetHeadshotsPerformed,
         kMax},
        {"player deaths", &Save::PlayerStats::PlayerDeaths, &Save::PlayerStats::SetPlayerDeaths, kMax},
        {"runs completed", &Save::PlayerStats::RunsCompleted, &Save::PlayerStats::SetRunsCompleted, kMax},
        {"barrels", &Save::PlayerStats::ExplodedBarrels, &Save::PlayerStats::SetExplodedBarrels, kMax},
        {"killed by explosion, two short of the largest", &Save::PlayerStats::KilledByExplosion,
         &Save::PlayerStats::SetKilledByExplosion, kMax - 2},
        {"projectiles shot down", &Save::PlayerStats::ProjectilesShotDown,
         &Save::PlayerStats::SetProjectilesShotDown, kMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset comes before the starting value is written, and both come before the session
        // starts. Every case then raises all the events but checks just its own counter.
        Save::SaveGameData::ResetInstance();
        (Stats().*c.set)(c.before);
        StartStats();
        auto* zombie = MakeZombie("Zombie");
        timer->OnTimerStarted.Invoke();
        Register({zombie});
        ASSERT_TRUE(rifle->Shoot());
        Damage(zombie, head, true);
        playerHealth->OnPlayerKilled.Invoke();
        EndMission(EndMissionReason::Completed);
        stats->HandleExplosion(5);
        stats->HandleProjectileShotDown();
        EXPECT_EQ((Stats().*c.get)(), kMax);
        container->Destroy();
        container.reset();
        stats.reset();
    }
}

TEST_F(PlayerStatsTrackingServiceTest, AnInvitationalRunKeepsTheBestTrophyCount) {
    struct Case {
        const char* name;
        EndMissionReason reason;
        int bestBefore;
        int bestAfter;
    };
    // Four trophies are collected in each case. They beat a best of 3, do not lower a best of 5,
    // and are ignored when the player died.
    const Case cases[] = {{"completed, higher", EndMissionReason::Completed, 3, 4},
                          {"completed, lower", EndMissionReason::Completed, 5, 5},
                          {"died", EndMissionReason::Died, 3, 3}};
    SetMissionFlag("isInvitational", true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Save::SaveGameData::ResetInstance();
        Stats().SetBestAmountOfTrophiesCollectedInGH100(c.bestBefore);
        std::vector<Loot::CollectionItemLoot*> trophies;
        for (int i = 0; i < 5; ++i)
            trophies.push_back(Inactive("Trophy")->AddComponent<Loot::CollectionItemLoot>());
        StartStats();
        stats->HandleSceneInitialized();
        // Four of the five picked up, one of them reporting twice: each counts once.
        for (int i = 0; i < 4; ++i)
            trophies[static_cast<std::size_t>(i)]->OnCollected.Invoke(trophies[0], true);
        // If this repeat counted, the total would be 5 and the first case would fail.
        trophies[0]->OnCollected.Invoke(trophies[0], true);
        EndMission(c.reason);
        EXPECT_EQ(Stats().BestAmountOfTrophiesCollectedInGH100(), c.bestAfter);
        container->Destroy();
        container.reset();
        stats.reset();
        for (auto* trophy : trophies) Smeltry::Object::DestroyImmediate(trophy->GetTrellin());
    }
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Services
