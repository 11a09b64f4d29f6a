#pragma once

#include <span>
#include <vector>

#include "core/loading/scene_lifecycle.h"
#include "engine/event/event.h"
#include "engine/event/subscriptions.h"
#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "foundation/di/i_dependency_destruction_handler.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"
#include "scoring/coolshots/cool_shot_info.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Sockwell {
class DependencyContainer;
}

namespace Grimhollow::Save {
class PlayerStats;
}

namespace Grimhollow::LevelSummary {
class MissionSummaryInfo;
}

namespace Grimhollow::Gameplay {
class CombatService;
class EndMissionService;
class IPlayerGunBehaviourAccessService;
class LootService;
class LoadoutService;
class MissionConfigAccessService;
class MissionTimerService;
class PlayerHealthService;
}  // namespace Grimhollow::Gameplay

namespace Grimhollow::Gameplay::CoolShots {
class CoolShotService;
}

namespace Grimhollow::Gameplay::Damage {
class ZombieDamageInfo;
}

namespace Grimhollow::Gameplay::Enemies {
class ZombieRig;
}

namespace Grimhollow::Gameplay::Weapons {
class Ammo;
}

namespace Grimhollow::Gameplay::Services {

// Raises the save's lifetime counters as the mission is played and passes four kinds of progress
// on to achievements, coaching and dialogue. It changes the record in memory only: the counters
// reach the file with the next whole save. A tutorial mission counts nothing.
class PlayerStatsTrackingService final : public Smeltry::Object,
                                         public Sockwell::IDependencyInjectionCompleteHandler,
                                         public Sockwell::IDependencyDestructionHandler,
                                         public Core::Loading::ISceneInitializedHandler {
    SMELTRY_TYPE(PlayerStatsTrackingService, Smeltry::Object)

  public:
    PlayerStatsTrackingService();
    ~PlayerStatsTrackingService() override;
    static void Describe(Smeltry::TypeBuilder<PlayerStatsTrackingService>& t);

    void HandleDependencyInjectionComplete() override;
    void HandleDependenciesDestroyed() override;
    void HandleSceneInitialized() override;

    // A blast of an explosive present at scene start, with the zombies it caught.
    void HandleExplosion(int zombieCount);
    // A zombie projectile present at scene start ended its flight: hit the player, or was shot down.
    void HandleProjectileHitTarget();
    void HandleProjectileShotDown();
    // A collectible pickup of an invitational mission was collected.
    void HandleTrophyCollected();

    Smeltry::Event<const Damage::ZombieDamageInfo&> OnZombieKilled;
    Smeltry::Event<> OnProjectileShotDown;
    Smeltry::Event<> OnProjectileHitTarget;
    Smeltry::Event<int> OnExplosion;
    Smeltry::Event<const CoolShots::CoolShotInfo&> OnCssTriggered;

  private:
    // A zombie registered for combat whose hits and death are counted.
    struct TrackedEnemy {
        Smeltry::Ref<Enemies::ZombieRig> zombie;
        Smeltry::Subscription damaged;
        Smeltry::Subscription killed;
    };

    bool IsTutorial() const;
    void HandleTimerStarted();
    void HandleAnyGunFired(Weapons::Ammo* ammo);
    void HandlePlayerKilled();
    void HandleMissionEnded(LevelSummary::MissionSummaryInfo& summary);
    void HandleTrophyCheck(LevelSummary::MissionSummaryInfo& summary);
    void HandleCssTriggered(const CoolShots::CoolShotInfo& info);
    void HandleZombiesRegisteredForCombat(std::span<const Smeltry::Ref<Enemies::ZombieRig>> zombies);
    void HandleZombieDamaged(const Damage::ZombieDamageInfo& info);
    void HandleZombieKilled(Enemies::ZombieRig* zombie, const Damage::ZombieDamageInfo& info);
    void HandleCurrencyCollected(int lootCombo);

    Smeltry::Ref<Sockwell::DependencyContainer> dependencyContainer;
    Smeltry::Ref<LootService> lootService;
    Smeltry::Ref<LoadoutService> loadoutService;
    Smeltry::Ref<IPlayerGunBehaviourAccessService> gunBehaviourAccess;
    Smeltry::Ref<PlayerHealthService> playerHealthService;
    Smeltry::Ref<EndMissionService> endMissionService;
    Smeltry::Ref<CoolShots::CoolShotService> coolShotService;
    Smeltry::Ref<MissionTimerService> missionTimerService;
    Smeltry::Ref<MissionConfigAccessService> missionConfigAccessService;
    Smeltry::Ref<CombatService> combatService;
    std::vector<TrackedEnemy> trackedEnemies;
    Save::PlayerStats* trackedData = nullptr;
    int numberOfTrophiesCollected = 0;
    // The scene's explosives and zombie projectiles, and its trophies in an invitational mission,
    // listened to from the scene's start until the session goes.
    Smeltry::Subscriptions sceneSubscriptions;
    std::vector<Smeltry::Subscription> trophySubscriptions;
    // The session's services, from its injection until it goes.
    Smeltry::Subscriptions sessionSubscriptions;
    Smeltry::Subscriptions trophyCheckSubscriptions;
};

}  // namespace Grimhollow::Gameplay::Services
