/*
 * Turns what happens in a mission into lifetime statistics in the save. Once injection completes
 * it looks up the session's services, subscribes to their events and takes a pointer to the saved
 * statistics; once the scene is initialized it also listens to the explosives, projectiles and
 * trophies found there. The handlers raise counters or keep best values, and some then pass the
 * event on to listeners of their own. In a tutorial the pointer stays null, which keeps the scene
 * from being listened to and makes the directly callable handlers do nothing.
 */
#include "scoring/stats/player_stats_tracking_service.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "combat/damage/body_part.h"
#include "combat/damage/explosion_behaviour.h"
#include "combat/damage/zombie_damage_info.h"
#include "combat/enemies/special/zombie_projectile.h"
#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_logic.h"
#include "combat/enemies/zombie_rig.h"
#include "core/config/mission_config.h"
#include "core/config/perk_type.h"
#include "core/save/i_loadout.h"
#include "core/save/mission_summary_info.h"
#include "core/save/player_stats.h"
#include "core/save/save_game_data.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/object_queries.h"
#include "foundation/di/dependency_container.h"
#include "foundation/scenes/scene_broadcaster.h"
#include "mission/flow/combat_service.h"
#include "mission/flow/end_mission_service.h"
#include "mission/flow/mission_timer_service.h"
#include "mission/flow/player_health_service.h"
#include "mission/loot/loot_nodes.h"
#include "mission/loot/loot_service.h"
#include "mission/player/abstract_player_gun_behaviour.h"
#include "mission/session/i_player_gun_behaviour_access_service.h"
#include "mission/session/loadout_service.h"
#include "mission/session/mission_config_access_service.h"
#include "scoring/coolshots/cool_shot_service.h"

namespace Grimhollow::Gameplay::Services {

namespace {

bool IsHeadHit(const Damage::ZombieDamageInfo& info) {
    // A hit without a body part counts as no head hit.
    return info.BodyPart != nullptr && info.BodyPart->BodyPartType() == Damage::BodyPartType::Head;
}

// The counters are the save's 32-bit integers and last a lifetime: one that has reached the largest
// value stays there rather than wrapping round to a negative count.
int Raised(int counter, int by) {
    // Widened before the addition, because adding two ints past their range is undefined. With the
    // counter at 2147483647 and 1 to add, the sum is 2147483648 and the clamp brings it back to
    // 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(counter) + by;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Null when any link from the rig to its health is missing, so callers need one check for the
// whole chain.
Enemies::ZombieHealth* HealthOf(Enemies::ZombieRig* zombie) {
    Enemies::ZombieLogic* logic = zombie != nullptr ? zombie->Logic() : nullptr;
    return logic != nullptr ? logic->Health() : nullptr;
}

}  // namespace

PlayerStatsTrackingService::PlayerStatsTrackingService() {
    Tarsk::Utils::SceneBroadcaster::RegisterReceiver(this);
}

PlayerStatsTrackingService::~PlayerStatsTrackingService() = default;

void PlayerStatsTrackingService::Describe(Smeltry::TypeBuilder<PlayerStatsTrackingService>& t) {
    t.Inject("dependencyContainer", &PlayerStatsTrackingService::dependencyContainer);
    t.Inject("loadoutService", &PlayerStatsTrackingService::loadoutService);
}

bool PlayerStatsTrackingService::IsTutorial() const {
    // A missing service or mission config counts as no tutorial, so statistics are then tracked.
    const MissionConfigAccessService* access = missionConfigAccessService.Get();
    const Config::MissionConfig* mission = access != nullptr ? access->MissionConfig() : nullptr;
    return mission != nullptr && mission->IsTutorial();
}

void PlayerStatsTrackingService::HandleDependencyInjectionComplete() {
    // Without a container the lookups are skipped. Each service is tested for null again below, so
    // a session lacking one loses just the statistics that come from it.
    if (const Sockwell::DependencyContainer* container = dependencyContainer.Get()) {
        // Looked up rather than injected: outside a mission there is no loot to wait for.
        lootService = container->GetDependency<LootService>();
        gunBehaviourAccess = container->GetDependency<IPlayerGunBehaviourAccessService>();
        playerHealthService = container->GetDependency<PlayerHealthService>();
        endMissionService = container->GetDependency<EndMissionService>();
        coolShotService = container->GetDependency<CoolShots::CoolShotService>();
        missionTimerService = container->GetDependency<MissionTimerService>();
        missionConfigAccessService = container->GetDependency<MissionConfigAccessService>();
        combatService = container->GetDependency<CombatService>();
    }
    // This must come after the lookups, since IsTutorial reads the config service found there, and
    // before the first subscription, so that a tutorial leaves nothing to undo.
    if (IsTutorial()) return;

    if (MissionTimerService* timer = missionTimerService.Get())
        sessionSubscriptions.Add(
            timer->OnTimerStarted.Subscribe(this, &PlayerStatsTrackingService::HandleTimerStarted));
    const IPlayerGunBehaviourAccessService* guns = gunBehaviourAccess.Get();
    if (AbstractPlayerGunBehaviour* behaviour = guns != nullptr ? guns->GunBehaviour() : nullptr) {
        sessionSubscriptions.Add(
            behaviour->OnAnyGunFired.Subscribe(this, &PlayerStatsTrackingService::HandleAnyGunFired));
    }
    if (PlayerHealthService* health = playerHealthService.Get()) {
        sessionSubscriptions.Add(
            health->OnPlayerKilled.Subscribe(this, &PlayerStatsTrackingService::HandlePlayerKilled));
    }
    if (EndMissionService* end = endMissionService.Get())
        sessionSubscriptions.Add(
            end->OnMissionEnded.Subscribe(this, &PlayerStatsTrackingService::HandleMissionEnded));
    if (CoolShots::CoolShotService* coolShots = coolShotService.Get()) {
        sessionSubscriptions.Add(
            coolShots->OnCssTriggered.Subscribe(this, &PlayerStatsTrackingService::HandleCssTriggered));
    }
    if (CombatService* combat = combatService.Get()) {
        sessionSubscriptions.Add(combat->OnZombiesRegisteredForCombat.Subscribe(
            this, &PlayerStatsTrackingService::HandleZombiesRegisteredForCombat));
    }
    // The loot combo is followed just for players wearing the scavenger perk; without a loadout
    // service it is not followed at all.
    const LoadoutService* loadouts = loadoutService.Get();
    if (LootService* loot = lootService.Get();
        loot != nullptr && loadouts != nullptr && loadouts->HasPerk(Config::PerkType::LootScavenger)) {
        sessionSubscriptions.Add(
            loot->OnCurrencyCollected.Subscribe(this, &PlayerStatsTrackingService::HandleCurrencyCollected));
    }
    // Session handlers such as HandleTimerStarted use this pointer unchecked. They are subscribed
    // in this same call, so no event may be raised before it ends.
    trackedData = &Save::SaveGameData::Instance()->PlayerStats();
}

void PlayerStatsTrackingService::HandleSceneInitialized() {
    // The null test also covers a scene that is initialized before injection has completed.
    if (IsTutorial() || trackedData == nullptr) return;
    // Dropped before subscribing anew, so that a second call does not count an explosion or a
    // projectile twice.
    sceneSubscriptions.Clear();
    for (Damage::ExplosionBehaviour* explosive :
         Smeltry::FindObjectsOfType<Damage::ExplosionBehaviour>(true)) {
        sceneSubscriptions.Add(
            explosive->OnExplode.Add(this, [this](int zombieCount) { HandleExplosion(zombieCount); }));
    }
    for (Enemies::ZombieProjectile* projectile :
         Smeltry::FindObjectsOfType<Enemies::ZombieProjectile>(true)) {
        sceneSubscriptions.Add(projectile->OnProjectileCompleted.Add(
            this, [this](Enemies::ZombieProjectile::ProjectileResult result) {
                using Result = Enemies::ZombieProjectile::ProjectileResult;
                // Results other than these two are ignored.
                if (result == Result::HitTarget) HandleProjectileHitTarget();
                if (result == Result::FlightIntercepted) HandleProjectileShotDown();
            }));
    }
    const MissionConfigAccessService* access = missionConfigAccessService.Get();
    const Config::MissionConfig* mission = access != nullptr ? access->MissionConfig() : nullptr;
    // What follows is for invitational missions alone; tracking meant for other missions has to go
    // above this return.
    if (mission == nullptr || !mission->IsInvitational()) return;
    // Unlike the scene's subscriptions this one is kept over repeated calls, and the Empty test
    // stops it from being added twice.
    if (EndMissionService* end = endMissionService.Get();
        end != nullptr && trophyCheckSubscriptions.Empty()) {
        trophyCheckSubscriptions.Add(
            end->OnMissionEnded.Subscribe(this, &PlayerStatsTrackingService::HandleTrophyCheck));
    }
    // The old handlers hold indexes into this vector, so they go before it is sized for the new
    // trophies. It must keep its size while the new ones listen.
    trophySubscriptions.clear();
    const std::vector<Loot::CollectionItemLoot*> trophies =
        Smeltry::FindObjectsOfType<Loot::CollectionItemLoot>(true);
    // Sized first: each handler takes its own subscription away by its index.
    trophySubscriptions.resize(trophies.size());
    for (std::size_t i = 0; i < trophies.size(); ++i) {
        // The subscription is given up before the trophy is counted, so one trophy adds at most 1
        // even if it reports being collected again.
        trophySubscriptions[i] = trophies[i]->OnCollected.Add(this, [this, i](Loot::AbstractLootNode*, bool) {
            trophySubscriptions[i] = {};
            HandleTrophyCollected();
        });
    }
}

void PlayerStatsTrackingService::HandleDependenciesDestroyed() {
    // A null pointer means the set-up stopped at the tutorial check or never ran, so there is
    // nothing to release.
    if (trackedData == nullptr) return;
    sceneSubscriptions.Clear();
    trophySubscriptions.clear();
    sessionSubscriptions.Clear();
    trophyCheckSubscriptions.Clear();
    trackedEnemies.clear();
}

// A run counts as started when the mission timer starts, not when the session begins; one left
// before that adds nothing.
void PlayerStatsTrackingService::HandleTimerStarted() {
    trackedData->SetRunsStarted(Raised(trackedData->RunsStarted(), 1));
}

// Counts events and does not look at the round, so a null one counts too.
void PlayerStatsTrackingService::HandleAnyGunFired(Weapons::Ammo*) {
    trackedData->SetAmmoFired(Raised(trackedData->AmmoFired(), 1));
}

void PlayerStatsTrackingService::HandlePlayerKilled() {
    trackedData->SetPlayerDeaths(Raised(trackedData->PlayerDeaths(), 1));
}

void PlayerStatsTrackingService::HandleMissionEnded(LevelSummary::MissionSummaryInfo& summary) {
    // Other ends, such as a timeout, leave the completed count alone, though the run was counted
    // as started.
    if (summary.EndMissionReason() == EndMissionReason::Completed) {
        trackedData->SetRunsCompleted(Raised(trackedData->RunsCompleted(), 1));
    }
}

void PlayerStatsTrackingService::HandleTrophyCheck(LevelSummary::MissionSummaryInfo& summary) {
    // Dying forfeits the trophies of the run, while any other end lets them count, completed or
    // not.
    if (summary.EndMissionReason() == EndMissionReason::Died) return;
    // The best only rises: with 7 saved and 5 collected it stays 7, with 9 collected it becomes 9.
    trackedData->SetBestAmountOfTrophiesCollectedInGH100(
        std::max(trackedData->BestAmountOfTrophiesCollectedInGH100(), numberOfTrophiesCollected));
}

void PlayerStatsTrackingService::HandleTrophyCollected() {
    // Counted in this service first; the save changes when HandleTrophyCheck compares the total at
    // the mission's end.
    if (trackedData == nullptr) return;
    ++numberOfTrophiesCollected;
}

void PlayerStatsTrackingService::HandleCssTriggered(const CoolShots::CoolShotInfo& info) {
    // A Gun shot raises both the double taps and the adrenalines, a Style shot the adrenalines
    // alone, and other types neither.
    if (info.CssType == Config::CoolShotType::Gun) {
        trackedData->SetDoubleTapsPerformed(Raised(trackedData->DoubleTapsPerformed(), 1));
    }
    if (info.CssType == Config::CoolShotType::Gun || info.CssType == Config::CoolShotType::Style) {
        trackedData->SetAdrenalinesActivated(Raised(trackedData->AdrenalinesActivated(), 1));
    }
    // The chain index is one less than the combo length: index 0 gives a combo of 1, index 4 a
    // combo of 5.
    trackedData->SetHighestCombo(std::max(trackedData->HighestCombo(), info.CurrentChainIndex + 1));
    OnCssTriggered.Invoke(info);
}

void PlayerStatsTrackingService::HandleZombiesRegisteredForCombat(
    std::span<const Smeltry::Ref<Enemies::ZombieRig>> zombies) {
    for (const Smeltry::Ref<Enemies::ZombieRig>& ref : zombies) {
        Enemies::ZombieRig* zombie = ref.Get();
        Enemies::ZombieHealth* health = HealthOf(zombie);
        // A null rig gives null health, so the first test also guards the call to Data. A zombie
        // already dead on registration is not followed.
        if (health == nullptr || zombie->Data().IsDead()) continue;
        TrackedEnemy tracked;
        tracked.zombie = zombie;
        tracked.damaged = health->OnDamaged.Add(
            this, [this](const Damage::ZombieDamageInfo& info) { HandleZombieDamaged(info); });
        // The lambda keeps its own copy of the Ref, because the span belongs to the caller and may
        // be gone by the time the zombie dies.
        tracked.killed = health->OnKilled.Add(
            this, [this, ref](const Damage::ZombieDamageInfo& info) { HandleZombieKilled(ref.Get(), info); });
        trackedEnemies.push_back(std::move(tracked));
    }
}

void PlayerStatsTrackingService::HandleZombieDamaged(const Damage::ZombieDamageInfo& info) {
    // Counts head hits, not zombies: three such hits on one zombie add 3.
    if (IsHeadHit(info)) trackedData->SetHeadshotsPerformed(Raised(trackedData->HeadshotsPerformed(), 1));
}

void PlayerStatsTrackingService::HandleZombieKilled(Enemies::ZombieRig* zombie,
                                                    const Damage::ZombieDamageInfo& info) {
    // The entry is removed first, so the list holds just zombies still to be killed. One that is
    // not found is still counted below.
    const auto found =
        std::find_if(trackedEnemies.begin(), trackedEnemies.end(),
                     [zombie](const TrackedEnemy& tracked) { return tracked.zombie.Get() == zombie; });
    if (found != trackedEnemies.end()) {
        // Swapped out rather than erased in the middle: the order of tracked zombies means nothing.
        std::iter_swap(found, trackedEnemies.end() - 1);
        trackedEnemies.pop_back();
    }
    trackedData->SetKilledZombies(Raised(trackedData->KilledZombies(), 1));
    // Head kills are counted on top of the kills, so one such kill raises both counters.
    if (IsHeadHit(info))
        trackedData->SetHeadshotKilledZombies(Raised(trackedData->HeadshotKilledZombies(), 1));
    // Passed on last, so a listener that reads the statistics finds this kill already in them.
    OnZombieKilled.Invoke(info);
}

void PlayerStatsTrackingService::HandleExplosion(int zombieCount) {
    if (trackedData == nullptr) return;
    trackedData->SetExplodedBarrels(Raised(trackedData->ExplodedBarrels(), 1));
    // An explosion that killed 3 zombies adds 1 barrel and 3 kills; one that killed none still
    // adds the barrel.
    trackedData->SetKilledByExplosion(Raised(trackedData->KilledByExplosion(), zombieCount));
    OnExplosion.Invoke(zombieCount);
}

void PlayerStatsTrackingService::HandleProjectileHitTarget() {
    // No statistic is kept for these hits; the event is just passed on, and not at all when
    // nothing is tracked.
    if (trackedData == nullptr) return;
    OnProjectileHitTarget.Invoke();
}

void PlayerStatsTrackingService::HandleProjectileShotDown() {
    if (trackedData == nullptr) return;
    trackedData->SetProjectilesShotDown(Raised(trackedData->ProjectilesShotDown(), 1));
    OnProjectileShotDown.Invoke();
}

void PlayerStatsTrackingService::HandleCurrencyCollected(int lootCombo) {
    // Keeps the largest combo reported: after 4, 9 and 6 the saved value is 9, if it was lower
    // before.
    trackedData->SetBestProTpLootCombo(std::max(trackedData->BestProTpLootCombo(), lootCombo));
}

}  // namespace Grimhollow::Gameplay::Services
