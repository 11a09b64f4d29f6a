#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/config/achievement.h"
#include "core/loading/scene_lifecycle.h"
#include "core/save/shooting_range_course_data.h"
#include "engine/async/task.h"
#include "engine/event/event.h"
#include "engine/event/subscriptions.h"
#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "foundation/di/i_dependency_destruction_handler.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Sockwell {
class DependencyContainer;
}

namespace Grimhollow::Save {
class AchievementDataEntry;
class AchievementsData;
class GunData;
class MissionDataEntry;
class PlayerStats;
}  // namespace Grimhollow::Save

namespace Grimhollow::LevelSummary {
class MissionSummaryInfo;
}

namespace Grimhollow::ShootingRange {
class AbstractShootingRangeCourse;
class CourseLaunchMenuBehaviour;
}  // namespace Grimhollow::ShootingRange

namespace Grimhollow::Gameplay {
class EndMissionService;
class LoadoutService;
class LootService;
class IPlayerGunBehaviourAccessService;
class MissionConfigAccessService;
}  // namespace Grimhollow::Gameplay

namespace Grimhollow::Gameplay::CoolShots {
struct CoolShotInfo;
}

namespace Grimhollow::Gameplay::Damage {
class ZombieDamageInfo;
}

namespace Grimhollow::Gameplay::Enemies {
class ZombieHealth;
}

namespace Grimhollow::Gameplay::Loot {
class CollectionItemLoot;
}

namespace Grimhollow::Gameplay::Weapons {
class Ammo;
class Gun;
}  // namespace Grimhollow::Gameplay::Weapons

namespace Grimhollow::Gameplay::Services {
class AccuracyService;
class PlayerStatsTrackingService;
}  // namespace Grimhollow::Gameplay::Services

namespace Grimhollow::Gameplay::Services::Achievements {

// Decides when the platform's achievements are earned: tiers of the lifetime counters, checks at the
// end of a mission, checks whenever a scene has loaded (catching up on progress made elsewhere) and
// the cutscene's direct post. An earned achievement is offered to the platform and, whatever it
// answers, saved as completed; one not confirmed is offered again later. An arcade run earns nothing.
class AchievementsService final : public Smeltry::Object,
                                  public Sockwell::IDependencyInjectionCompleteHandler,
                                  public Sockwell::IDependencyDestructionHandler,
                                  public Core::Loading::ISceneInitializedHandler {
    SMELTRY_TYPE(AchievementsService, Smeltry::Object)

  public:
    static constexpr int CURRENCY_BONUS_NEEDED = 10;
    static constexpr int TROPHIES_AMOUNT = 5;

    AchievementsService();
    ~AchievementsService() override;
    static void Describe(Smeltry::TypeBuilder<AchievementsService>& t);

    void PostCutsceneAchievement();
    // Progress for the hub's screen; -1 for a kind without a count.
    float GetAchievementValue(Config::AchievementType type) const;
    // The target shown when the configuration gives none.
    int GetAchievementRequiredValue(Config::AchievementType type) const;
    // The invitational mission's boss died in this run.
    void HandleDravikKilled(const Damage::ZombieDamageInfo& info);

    void HandleDependencyInjectionComplete() override;
    void HandleDependenciesDestroyed() override;
    void HandleSceneInitialized() override;

    // Raised when the platform confirms a new unlock.
    Smeltry::Event<> OnAchievementComplete;

  private:
    // A collectible of the invitational scene not picked up yet in this run.
    struct TrackedTrophy {
        Smeltry::Ref<Loot::CollectionItemLoot> trophy;
        Smeltry::Subscription collected;
    };

    // One family of tiers over one lifetime counter, looked at one pending tier at a time.
    struct TierFamily {
        std::array<Config::AchievementType, 3> types;
        std::vector<Config::AchievementType> pending;
        // The counter's event, heard while a tier is pending.
        Smeltry::Subscriptions counter;
    };

    Save::AchievementDataEntry* FindEntry(Config::AchievementType type) const;
    void Post(Config::AchievementType type);
    static Smeltry::Task<> PostFlow(Smeltry::Ref<AchievementsService> service, Config::AchievementType type,
                                    std::string apiName);
    static void CheckAllAchievements();
    // Posts the family's first pending tier when the counter has reached it; true once none is left.
    bool AdvanceTier(TierFamily& family, int statistic);

    void HandleZombieKilled(const Damage::ZombieDamageInfo& info);
    void HandleProjectileShotDown();
    void HandleExplosion(int zombies);
    void HandleCssTriggered(const CoolShots::CoolShotInfo& info);
    void HandleHit(bool isHit);
    void HandleCurrencyCollected(int lootCombo);
    void HandleGunUpgraded();
    void HandleCourseCreated(ShootingRange::AbstractShootingRangeCourse* course);
    void HandleGradeChanged(Save::ShootingRangeGrade grade);

    void HandleBossCheck(LevelSummary::MissionSummaryInfo& summary);
    void HandleNoHandgunCheck(LevelSummary::MissionSummaryInfo& summary);
    void HandleNoMissCheck(LevelSummary::MissionSummaryInfo& summary);
    void HandleTrophyCheck(LevelSummary::MissionSummaryInfo& summary);
    void HandleRanks(LevelSummary::MissionSummaryInfo& summary);
    void HandleGunOneCheck(LevelSummary::MissionSummaryInfo& summary);
    void HandleHardModeCheck(LevelSummary::MissionSummaryInfo& summary);

    void TrackBoss();
    void TrackTrophies();
    void StopTrackingBoss();

    void CheckRanks();
    void CheckRange();
    void CheckAllGuns();
    void CheckAllTasks();
    Save::MissionDataEntry* MissionEntry(const LevelSummary::MissionSummaryInfo& summary) const;

    Smeltry::Ref<Sockwell::DependencyContainer> dependencyContainer;
    Smeltry::Ref<EndMissionService> endMissionService;
    Smeltry::Ref<LoadoutService> loadoutService;
    Smeltry::Ref<LootService> lootService;
    Smeltry::Ref<AccuracyService> accuracyService;
    Smeltry::Ref<PlayerStatsTrackingService> playerStatsTrackingService;
    Smeltry::Ref<Enemies::ZombieHealth> dravikHealth;
    std::vector<TrackedTrophy> trackedTrophies;
    Save::PlayerStats* playerStats = nullptr;
    Save::GunData* gunData = nullptr;
    TierFamily headshots{{Config::AchievementType::HeadshotKill1, Config::AchievementType::HeadshotKill2,
                          Config::AchievementType::HeadshotKill3},
                         {},
                         {}};
    TierFamily projectiles{
        {Config::AchievementType::ProjectilesShot1, Config::AchievementType::ProjectilesShot2,
         Config::AchievementType::ProjectilesShot3},
        {},
        {}};
    TierFamily explosions{{Config::AchievementType::BlowUp1, Config::AchievementType::BlowUp2,
                           Config::AchievementType::BlowUp3},
                          {},
                          {}};
    TierFamily combos{{Config::AchievementType::BestCombo1, Config::AchievementType::BestCombo2,
                       Config::AchievementType::BestCombo3},
                      {},
                      {}};
    // What the session's services tell this one, from its injection to the end of its dependencies.
    Smeltry::Subscriptions sessionSubscriptions;
    Smeltry::Subscriptions courseSubscriptions;
    Smeltry::Subscriptions bossSubscriptions;
    // Heard until every gun is at its highest level.
    Smeltry::Subscriptions gunUpgradeSubscriptions;
    int completedTasks = 0;
    int totalTasks = 0;
    int hardModeAmount = 0;
    int noHandgunAmount = 0;
    int noMissAmount = 0;
    int w1911Amount = 0;
    int aRanks = 0;
    int sRanks = 0;
    int aGrades = 0;
    int totalShootingRangeCourses = 0;
    int maxLevelGuns = 0;
    bool isTrackingDravik = false;
    bool dravikKilled = false;
    bool hasMissed = false;
    bool isTrackingTrophies = false;
    bool failed = false;
    bool isArcadeMode = false;
};

}  // namespace Grimhollow::Gameplay::Services::Achievements
