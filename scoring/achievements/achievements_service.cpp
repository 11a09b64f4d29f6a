/*
 * Turns gameplay events and saved progress into achievement posts.
 * HandleDependencyInjectionComplete looks at the mission, guns and perks of the session and
 * subscribes the handlers that fit them; HandleSceneInitialized then recounts from the save.
 * Handlers update the save or a flag of the run, and what they find earned goes through Post to
 * PostFlow, which asks the platform, writes the answer to the save and looks again at the
 * achievement for having all the others. PostFlow can outlive the service, so it works on the save
 * and reaches the service only through a Ref. HandleDependenciesDestroyed undoes the
 * subscriptions.
 */
#include "scoring/achievements/achievements_service.h"

#include <algorithm>

#include "combat/damage/body_part.h"
#include "combat/damage/zombie_damage_info.h"
#include "combat/enemies/special/zombie_boss_behaviour.h"
#include "combat/enemies/zombie_health.h"
#include "combat/guns/gun.h"
#include "core/config/content_library.h"
#include "core/config/gun_ids.h"
#include "core/config/i_mission_task.h"
#include "core/config/mission_config.h"
#include "core/config/mission_rank.h"
#include "core/config/mission_rank_config.h"
#include "core/config/perk_type.h"
#include "core/platform/achievements_api.h"
#include "core/save/achievements_data.h"
#include "core/save/gun_data.h"
#include "core/save/i_loadout.h"
#include "core/save/mission_data.h"
#include "core/save/mission_summary_info.h"
#include "core/save/mission_task_data.h"
#include "core/save/player_stats.h"
#include "core/save/save_content.h"
#include "core/save/save_game_data.h"
#include "core/save/shooting_range_course_data.h"
#include "core/startup/core_scene.h"
#include "engine/object/lifetime_token.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/object_queries.h"
#include "foundation/di/dependency_container.h"
#include "foundation/scenes/scene_broadcaster.h"
#include "mission/flow/end_mission_service.h"
#include "mission/loot/loot_nodes.h"
#include "mission/loot/loot_service.h"
#include "mission/player/abstract_player_gun_behaviour.h"
#include "mission/session/i_player_gun_behaviour_access_service.h"
#include "mission/session/loadout_service.h"
#include "mission/session/mission_config_access_service.h"
#include "range/abstract_shooting_range_course.h"
#include "range/course_launch_menu_behaviour.h"
#include "scoring/coolshots/cool_shot_info.h"
#include "scoring/stats/accuracy_service.h"
#include "scoring/stats/player_stats_tracking_service.h"

namespace Grimhollow::Gameplay::Services::Achievements {

namespace {

using Config::AchievementType;

// Asks for the instance on each call, so code that runs after the save was replaced gets the new
// one. The pointer is not tested, so a save must exist before anything here runs.
Save::SaveGameData& SaveData() {
    return *Save::SaveGameData::Instance();
}

// An entry counts only with its configuration: a save written by content with more achievements
// keeps entries this content knows nothing of.
Save::AchievementDataEntry* Entry(AchievementType type) {
    Save::AchievementDataEntry* entry = SaveData().AchievementsData().TryGetAchievementDataEntry(type);
    return entry != nullptr && entry->Config() != nullptr ? entry : nullptr;
}

// Decides whether a loadout can earn the no-handgun achievement. A handgun whose id is not in this
// list counts as another kind of gun, so a new handgun has to be added here.
bool IsHandgun(int gunId) {
    return gunId == Config::GunIDs::W1911 || gunId == Config::GunIDs::HUNTER_Z ||
           gunId == Config::GunIDs::B250;
}

// Accepts null, so that CheckRanks can hand over the configuration of a saved entry untested.
// Tutorials are left out here, while CheckAllTasks tests only for the main story.
bool IsStoryMission(const Config::MissionConfig* mission) {
    return mission != nullptr && mission->IsMainStory() && !mission->IsTutorial();
}

// Every end reason but Died passes, so a handler that needs a stricter outcome has to test for it
// itself.
bool NotDied(const LevelSummary::MissionSummaryInfo& summary) {
    return summary.EndMissionReason() != EndMissionReason::Died;
}

// The platform's answer arrives after the scene has changed, so the flow belongs to no session.
Smeltry::LifetimeToken& PostFlows() {
    static Smeltry::LifetimeToken token;
    return token;
}

}  // namespace

AchievementsService::AchievementsService() = default;
AchievementsService::~AchievementsService() = default;

void AchievementsService::Describe(Smeltry::TypeBuilder<AchievementsService>& t) {
    // The container is the only injected member; the other services are looked up in it once
    // injection is complete.
    t.Inject("dependencyContainer", &AchievementsService::dependencyContainer);
}

Save::AchievementDataEntry* AchievementsService::FindEntry(AchievementType type) const {
    return Entry(type);
}

// Tests the posted mark and not the completed one: an achievement the platform has not confirmed
// is completed but not posted, and calling this again offers it again. Once it is posted, repeated
// calls cost nothing, so the checks may call this on every pass.
void AchievementsService::Post(AchievementType type) {
    const Save::AchievementDataEntry* entry = FindEntry(type);
    if (entry == nullptr || entry->IsPosted()) return;
    PostFlow(Smeltry::Ref<AchievementsService>(this), type, entry->Config()->ApiName()).Forget(PostFlows());
}

// Static, with its parameters taken by value, because the service may be destroyed while the
// platform answers. The coroutine keeps its own copies of the name and the Ref, and no member may
// be used here except through that Ref.
Smeltry::Task<> AchievementsService::PostFlow(Smeltry::Ref<AchievementsService> service, AchievementType type,
                                              std::string apiName) {
    const bool justUnlocked = co_await Platform::AchievementsApi::UnlockAchievement(std::move(apiName));
    // Found again by type: the save may have been replaced while the platform answered.
    Save::AchievementDataEntry* entry = Entry(type);
    if (entry == nullptr) co_return;
    // Only a confirmed unlock sets the posted mark. If the service is gone by now the event is
    // skipped, but the save is still updated below.
    if (justUnlocked) {
        entry->Post();
        if (AchievementsService* self = service.Get()) self->OnAchievementComplete.Invoke();
    }
    // Runs for either answer, so progress towards AllAchievements does not depend on the
    // platform's confirmation. It has to come before CheckAllAchievements, which counts completed
    // entries.
    entry->Complete();
    SaveData().Save();
    // Without this test an unconfirmed AllAchievements would start itself over and over: it stays
    // unposted, the others stay complete, and each answer would lead to the next request.
    if (type != AchievementType::AllAchievements) CheckAllAchievements();
}

// Every achievement but the one nobody earns and the one for all of them.
static void CountAchievements(int& completed, int& amount) {
    // Both results are reset here, so what the caller passes in does not matter. With 12 entries,
    // of which two are the excluded types and one has no configuration, amount is 9, and completed
    // can reach 9 at most.
    amount = 0;
    completed = 0;
    for (const Save::AchievementDataEntry& entry : SaveData().AchievementsData().AchievementsDataEntries()) {
        const AchievementType type = entry.AchievementType();
        if (type == AchievementType::KillEveryone || type == AchievementType::AllAchievements ||
            entry.Config() == nullptr) {
            continue;
        }
        ++amount;
        if (entry.IsCompleted()) ++completed;
    }
}

// Goes by completed entries, not posted ones. It is called after each finished post and on each
// scene load, so the posted test below is what ends the requests once the platform has confirmed.
void AchievementsService::CheckAllAchievements() {
    int amount = 0;
    int completed = 0;
    CountAchievements(completed, amount);
    if (completed < amount) return;
    const Save::AchievementDataEntry* all = Entry(AchievementType::AllAchievements);
    if (all == nullptr || all->IsPosted()) return;
    // A static method has no service to pass on, so the Ref is empty and OnAchievementComplete is
    // not raised for this achievement.
    PostFlow({}, AchievementType::AllAchievements, all->Config()->ApiName()).Forget(PostFlows());
}

// Called from outside, so it needs its own arcade test. The other posts start from subscriptions
// and scene checks, which an arcade run does not set up.
void AchievementsService::PostCutsceneAchievement() {
    if (isArcadeMode) return;
    Post(AchievementType::Cutscene);
}

// Chooses the checks for this session. Conditions such as the guns carried or the perks chosen are
// tested here once, and the handlers rely on that without testing again, so a handler must not be
// subscribed outside its condition.
void AchievementsService::HandleDependencyInjectionComplete() {
    // Kept in a field so that the scene and teardown handlers take the same branch as this one for
    // the whole session.
    isArcadeMode = SaveData().IsArcadeMode();
    if (isArcadeMode) return;
    Tarsk::Utils::SceneBroadcaster::RegisterReceiver(this);
    const Sockwell::DependencyContainer* container = dependencyContainer.Get();
    if (container == nullptr) return;
    endMissionService = container->GetDependency<EndMissionService>();
    loadoutService = container->GetDependency<LoadoutService>();
    EndMissionService* end = endMissionService.Get();
    // Subscribes a handler to the end of the mission. Without an EndMissionService it does
    // nothing, so the calls below need no test of their own.
    const auto onMissionEnd = [this,
                               end](void (AchievementsService::*handler)(LevelSummary::MissionSummaryInfo&)) {
        if (end == nullptr) return;
        sessionSubscriptions.Add(end->OnMissionEnded.Subscribe(this, handler));
    };

    // The tier handlers use this pointer without testing it, so it has to be set before any of
    // them is subscribed.
    playerStats = &SaveData().PlayerStats();
    playerStatsTrackingService = container->GetDependency<PlayerStatsTrackingService>();
    if (PlayerStatsTrackingService* stats = playerStatsTrackingService.Get()) {
        // Rebuilds the pending tiers from the save, in the order of the types array, because
        // AdvanceTier looks only at the front. With HeadshotKill1 completed, the headshot list
        // becomes HeadshotKill2, HeadshotKill3. A family with nothing pending is not subscribed at
        // all.
        for (TierFamily* family : {&headshots, &projectiles, &explosions, &combos}) {
            family->pending.clear();
            for (AchievementType type : family->types) {
                const Save::AchievementDataEntry* entry = FindEntry(type);
                if (entry != nullptr && !entry->IsCompleted()) family->pending.push_back(type);
            }
        }
        if (!headshots.pending.empty())
            headshots.counter.Add(
                stats->OnZombieKilled.Subscribe(this, &AchievementsService::HandleZombieKilled));
        if (!projectiles.pending.empty()) {
            projectiles.counter.Add(
                stats->OnProjectileShotDown.Subscribe(this, &AchievementsService::HandleProjectileShotDown));
        }
        if (!explosions.pending.empty())
            explosions.counter.Add(stats->OnExplosion.Subscribe(this, &AchievementsService::HandleExplosion));
        if (!combos.pending.empty())
            combos.counter.Add(
                stats->OnCssTriggered.Subscribe(this, &AchievementsService::HandleCssTriggered));
    }

    // Set whatever the mission is; HandleBossCheck tests for the invitational one when the mission
    // ends.
    isTrackingDravik = true;
    onMissionEnd(&AchievementsService::HandleBossCheck);

    const auto* access = container->GetDependency<IPlayerGunBehaviourAccessService>();
    const AbstractPlayerGunBehaviour* guns = access != nullptr ? access->GunBehaviour() : nullptr;
    Weapons::Gun* primary = guns != nullptr ? guns->PrimaryGun() : nullptr;
    Weapons::Gun* secondary = guns != nullptr ? guns->SecondaryGun() : nullptr;
    // Both guns must be present and neither may be a handgun. A missing gun, or missing gun
    // access, leaves the check out.
    if (primary != nullptr && secondary != nullptr && !IsHandgun(primary->GunId()) &&
        !IsHandgun(secondary->GunId())) {
        onMissionEnd(&AchievementsService::HandleNoHandgunCheck);
    }

    accuracyService = container->GetDependency<AccuracyService>();
    // The check depends on hearing the misses. Subscribed without the accuracy service, it would
    // find hasMissed still false and count every mission survived as one without a miss.
    if (AccuracyService* accuracy = accuracyService.Get()) {
        sessionSubscriptions.Add(accuracy->OnHit.Subscribe(this, &AchievementsService::HandleHit));
        onMissionEnd(&AchievementsService::HandleNoMissCheck);
    }

    const auto* missionAccess = container->GetDependency<MissionConfigAccessService>();
    const Config::MissionConfig* mission =
        missionAccess != nullptr ? missionAccess->MissionConfig() : nullptr;
    // Entries left from before would keep the list from becoming empty, and an empty list is what
    // HandleTrophyCheck takes as success.
    if (mission != nullptr && mission->IsInvitational()) trackedTrophies.clear();
    if (mission != nullptr && mission->IsInvitational() && end != nullptr) {
        isTrackingTrophies = true;
        onMissionEnd(&AchievementsService::HandleTrophyCheck);
    }

    onMissionEnd(&AchievementsService::HandleRanks);

    lootService = container->GetDependency<LootService>();
    const LoadoutService* loadouts = loadoutService.Get();
    // The loot achievement can be earned only with the LootScavenger perk, so without it the
    // combos are not listened to.
    if (LootService* loot = lootService.Get();
        loot != nullptr && loadouts != nullptr && loadouts->HasPerk(Config::PerkType::LootScavenger)) {
        sessionSubscriptions.Add(
            loot->OnCurrencyCollected.Subscribe(this, &AchievementsService::HandleCurrencyCollected));
    }

    if (end != nullptr && guns != nullptr) {
        // The gun-1 run fails once the other gun fires.
        const auto watchOther = [this](Weapons::Gun* other) {
            if (other != nullptr)
                sessionSubscriptions.Add(
                    other->OnAmmoFired.Add(this, [this](Weapons::Ammo*) { failed = true; }));
        };
        // The W1911 may sit in either slot, and the gun in the opposite slot is the one watched.
        // If that slot is empty there is nothing to watch and the failed flag stays false.
        if (primary != nullptr && primary->GunId() == Config::GunIDs::W1911) {
            onMissionEnd(&AchievementsService::HandleGunOneCheck);
            watchOther(secondary);
        }
        if (secondary != nullptr && secondary->GunId() == Config::GunIDs::W1911) {
            onMissionEnd(&AchievementsService::HandleGunOneCheck);
            watchOther(primary);
        }
    }

    if (loadouts != nullptr && loadouts->HasPerk(Config::PerkType::HardMode)) {
        onMissionEnd(&AchievementsService::HandleHardModeCheck);
    }
}

// Ends what the session set up; clearing the trophies also ends the subscription each entry owns.
// Posts still waiting for the platform are not touched, as they hang on PostFlows.
void AchievementsService::HandleDependenciesDestroyed() {
    if (isArcadeMode) return;
    for (TierFamily* family : {&headshots, &projectiles, &explosions, &combos}) family->counter.Clear();
    sessionSubscriptions.Clear();
    StopTrackingBoss();
    trackedTrophies.clear();
    courseSubscriptions.Clear();
    gunUpgradeSubscriptions.Clear();
}

// Brings the tracking and the counts up to date with the loaded scene and the save. The boss,
// trophy and gun tracking test what they already hold, so a further scene load does not subscribe
// them twice.
void AchievementsService::HandleSceneInitialized() {
    if (isArcadeMode) return;
    if (auto* menu = Smeltry::FindObjectOfType<ShootingRange::CourseLaunchMenuBehaviour>()) {
        sessionSubscriptions.Add(
            menu->OnCourseCreated.Subscribe(this, &AchievementsService::HandleCourseCreated));
    }
    CheckRange();

    TrackBoss();
    TrackTrophies();

    // Has to be set before CheckAllGuns, which returns at once while it is null.
    gunData = &SaveData().GunData();
    // Subscribed before the check below, so that CheckAllGuns can drop the subscription straight
    // away when every gun is already at its highest level.
    if (gunUpgradeSubscriptions.Empty())
        gunUpgradeSubscriptions.Add(
            gunData->OnGunUpgraded.Subscribe(this, &AchievementsService::HandleGunUpgraded));
    CheckAllGuns();

    const Save::MissionData& missions = SaveData().MissionData();
    w1911Amount = missions.GetAmountCompleteWith1911();
    noHandgunAmount = missions.GetAmountCompletedNoHandgun();
    noMissAmount = missions.GetAmountCompletedNoMiss();
    hardModeAmount = missions.GetAmountRankAsHard();

    // These checks also fill the counts that GetAchievementValue and GetAchievementRequiredValue
    // return. CheckAllAchievements is needed here for the case where all the others are complete
    // but the last one was never confirmed.
    CheckAllTasks();
    CheckAllAchievements();
    CheckRanks();
}

// Moves on by one tier a call, however far the counter has run ahead. With targets of 10, 50 and
// 100 and a counter of 60, the first event posts tier one, the next posts tier two, and tier three
// stays pending. The callers end their subscription when this returns true.
bool AchievementsService::AdvanceTier(TierFamily& family, int statistic) {
    if (family.pending.empty()) return true;
    const AchievementType first = family.pending.front();
    const Save::AchievementDataEntry* entry = FindEntry(first);
    // Reaching the target exactly is enough: a target of 50 is met at 50.
    if (entry != nullptr && entry->Config()->Value() <= static_cast<float>(statistic)) {
        Post(first);
        family.pending.erase(family.pending.begin());
    }
    return family.pending.empty();
}

void AchievementsService::HandleZombieKilled(const Damage::ZombieDamageInfo& info) {
    if (info.BodyPart == nullptr || info.BodyPart->BodyPartType() != Damage::BodyPartType::Head) return;
    // The total comes from the saved statistics, not from counting kills here. Clearing the
    // counter ends this handler's own subscription while its event is being delivered; the other
    // three tier handlers do the same.
    if (AdvanceTier(headshots, playerStats->HeadshotKilledZombies())) headshots.counter.Clear();
}

void AchievementsService::HandleProjectileShotDown() {
    if (AdvanceTier(projectiles, playerStats->ProjectilesShotDown())) projectiles.counter.Clear();
}

// The number passed with the event is ignored, since the tiers are measured against the lifetime
// total.
void AchievementsService::HandleExplosion(int) {
    if (AdvanceTier(explosions, playerStats->KilledByExplosion())) explosions.counter.Clear();
}

void AchievementsService::HandleCssTriggered(const CoolShots::CoolShotInfo&) {
    // This statistic is a best value, not a sum, so a tier needs one combo of that size.
    if (AdvanceTier(combos, playerStats->HighestCombo())) combos.counter.Clear();
}

void AchievementsService::HandleHit(bool isHit) {
    // One miss settles the run; later hits do not take it back.
    if (!isHit) hasMissed = true;
}

void AchievementsService::HandleCurrencyCollected(int lootCombo) {
    // A combo of 9 does nothing, 10 or more posts.
    if (lootCombo >= CURRENCY_BONUS_NEEDED) Post(AchievementType::Loot);
}

void AchievementsService::HandleGunUpgraded() {
    CheckAllGuns();
}

void AchievementsService::HandleCourseCreated(ShootingRange::AbstractShootingRangeCourse* course) {
    // Only the latest course is listened to. A null course just ends the subscription to the one
    // before.
    courseSubscriptions.Clear();
    if (course != nullptr)
        courseSubscriptions.Add(
            course->OnGradeChanged.Subscribe(this, &AchievementsService::HandleGradeChanged));
}

void AchievementsService::HandleGradeChanged(Save::ShootingRangeGrade) {
    // The grade passed in is not used. CheckRange counts from the save, so the save must already
    // hold the new grade when the event is raised.
    CheckRange();
}

void AchievementsService::HandleDravikKilled(const Damage::ZombieDamageInfo&) {
    // Only noted here; HandleBossCheck turns it into an achievement when the mission ends.
    dravikKilled = true;
}

void AchievementsService::TrackBoss() {
    if (!isTrackingDravik) return;
    auto* boss = Smeltry::FindObjectOfType<Enemies::ZombieBossBehaviour>(true);
    Enemies::ZombieHealth* health = boss != nullptr ? boss->ZombieHealth() : nullptr;
    // The boss already followed is left alone, so repeated scene loads do not subscribe to it
    // again. A different one replaces it.
    if (health == nullptr || health == dravikHealth.Get()) return;
    StopTrackingBoss();
    bossSubscriptions.Add(health->OnKilled.Subscribe(this, &AchievementsService::HandleDravikKilled));
    // Assigned after StopTrackingBoss, which resets it.
    dravikHealth = health;
}

void AchievementsService::StopTrackingBoss() {
    bossSubscriptions.Clear();
    dravikHealth = {};
}

// Adds the trophies not yet in the list and keeps the entries already there, with their
// subscriptions.
void AchievementsService::TrackTrophies() {
    if (!isTrackingTrophies) return;
    for (Loot::CollectionItemLoot* trophy : Smeltry::FindObjectsOfType<Loot::CollectionItemLoot>(true)) {
        const bool tracked =
            std::any_of(trackedTrophies.begin(), trackedTrophies.end(),
                        [trophy](const TrackedTrophy& t) { return t.trophy.Get() == trophy; });
        if (tracked) continue;
        const Smeltry::Ref<Loot::CollectionItemLoot> handle(trophy);
        TrackedTrophy& entry = trackedTrophies.emplace_back();
        // Filled in before subscribing, because the handler finds its entry by this handle. The
        // reference from emplace_back is good only until the list next changes, so it is not kept
        // beyond this pass.
        entry.trophy = handle;
        // Once is enough: a pickup that reports again is already off the list.
        entry.collected = trophy->OnCollected.Add(this, [this, handle](Loot::AbstractLootNode*, bool) {
            // Taken out of the handler first: erasing its entry ends the handler's subscription.
            const Smeltry::Ref<Loot::CollectionItemLoot> collected = handle;
            std::erase_if(trackedTrophies,
                          [&collected](const TrackedTrophy& t) { return t.trophy == collected; });
        });
    }
}

// Null when the summary has no mission or the save has no entry for it. Callers then skip the
// marking but still test the saved totals.
Save::MissionDataEntry* AchievementsService::MissionEntry(
    const LevelSummary::MissionSummaryInfo& summary) const {
    const Config::MissionConfig* mission = summary.MissionConfig();
    return mission != nullptr ? SaveData().MissionData().TryGetMissionDataEntry(mission->Guid()) : nullptr;
}

void AchievementsService::HandleBossCheck(LevelSummary::MissionSummaryInfo& summary) {
    const Config::MissionConfig* mission = summary.MissionConfig();
    // Surviving the invitational mission earns one of two achievements, depending on whether the
    // boss died; dying earns neither.
    if (!isTrackingDravik || mission == nullptr || !mission->IsInvitational() || !NotDied(summary)) return;
    Post(dravikKilled ? AchievementType::DravikDefeated : AchievementType::DravikNotDefeated);
}

void AchievementsService::HandleNoHandgunCheck(LevelSummary::MissionSummaryInfo& summary) {
    if (!NotDied(summary)) return;
    // Marked before the test below, so that the mission just finished counts towards the full set.
    // The no-miss, W1911 and hard mode handlers keep the same order.
    if (Save::MissionDataEntry* entry = MissionEntry(summary)) entry->CompleteWithNoHandgun();
    if (SaveData().MissionData().AreAllCompletedWithNoHandgun()) Post(AchievementType::NoHandgun);
}

void AchievementsService::HandleNoMissCheck(LevelSummary::MissionSummaryInfo& summary) {
    if (!NotDied(summary) || hasMissed) return;
    if (Save::MissionDataEntry* entry = MissionEntry(summary)) entry->CompleteNoMiss();
    if (SaveData().MissionData().AreAllCompletedNoMiss()) Post(AchievementType::NoMiss);
}

void AchievementsService::HandleTrophyCheck(LevelSummary::MissionSummaryInfo& summary) {
    // Every pickup of the scene was collected; a scene without any earns it at any such end.
    if (isTrackingTrophies && NotDied(summary) && trackedTrophies.empty())
        Post(AchievementType::InvitationalTrophies);
}

void AchievementsService::HandleRanks(LevelSummary::MissionSummaryInfo& summary) {
    // Ranks are read from the save, not from the summary. A rank that reaches the save only after
    // this call is picked up by the next scene load.
    if (NotDied(summary)) CheckRanks();
}

void AchievementsService::HandleGunOneCheck(LevelSummary::MissionSummaryInfo& summary) {
    if (!NotDied(summary) || failed) return;
    if (Save::MissionDataEntry* entry = MissionEntry(summary)) entry->CompleteWithW1911();
    if (SaveData().MissionData().AreAllCompletedWithW1911()) Post(AchievementType::AllW1911);
}

void AchievementsService::HandleHardModeCheck(LevelSummary::MissionSummaryInfo& summary) {
    const Config::MissionConfig* mission = summary.MissionConfig();
    if (!NotDied(summary) || mission == nullptr) return;
    // Takes the rank from this run's time, not from the best one saved, which may have been set
    // without the HardMode perk.
    const Config::MissionRank rank =
        mission->MissionRankConfig().GetMissionRankForTime(summary.ThisRunTime());
    // Compares the enum's numbers, so MissionRank has to keep its better ranks at higher values.
    if (static_cast<int>(rank) < static_cast<int>(Config::MissionRank::ARank)) return;
    if (Save::MissionDataEntry* entry = MissionEntry(summary)) entry->AchieveRankAHardMode();
    if (SaveData().MissionData().HasAchievedAllRankAsHardMode()) Post(AchievementType::AllAsHardMode);
}

// Recounts everything from the save, so it can run any number of times. An S counts as an A as
// well: story missions at S, A and below A give aRanks 2 and sRanks 1, and neither full set is
// posted.
void AchievementsService::CheckRanks() {
    aRanks = 0;
    sRanks = 0;
    bool allA = true;
    bool allS = true;
    for (const Save::MissionDataEntry& entry : SaveData().MissionData().MissionDataEntries()) {
        const Config::MissionConfig* mission = entry.Config();
        // Skipped entries neither add to the counts nor spoil a full set.
        if (!IsStoryMission(mission)) continue;
        if (entry.HasRankOrAbove(Config::MissionRank::SRank)) {
            ++aRanks;
            // The old value of sRanks is tested, so FirstS is posted at most once per pass.
            if (sRanks++ == 0) Post(AchievementType::FirstS);
            if (mission->IsInvitational()) {
                // An invitational S earns the A achievement too, as the branch for A is not
                // reached in this case.
                Post(AchievementType::InvitationalS);
                Post(AchievementType::InvitationalA);
            }
        } else if (entry.HasRankOrAbove(Config::MissionRank::ARank)) {
            ++aRanks;
            allS = false;
            if (mission->IsInvitational()) Post(AchievementType::InvitationalA);
        } else {
            allS = false;
            allA = false;
        }
    }
    if (allA) Post(AchievementType::AllLevelsAs);
    if (allS) Post(AchievementType::AllLevelsSs);
}

void AchievementsService::CheckRange() {
    const Save::ShootingRangeCourseData& range = SaveData().ShootingRangeData();
    aGrades = range.AmountOfAGradesAchieved();
    totalShootingRangeCourses = range.CoursesAmount();
    if (aGrades > 0) Post(AchievementType::FirstRangeA);
    // The first test keeps a save without courses from passing as 0 of 0. With 4 courses, 3 A
    // grades post only FirstRangeA, and the fourth adds ShootingRangeAllAs.
    if (totalShootingRangeCourses > 0 && aGrades >= totalShootingRangeCourses) {
        Post(AchievementType::ShootingRangeAllAs);
    }
}

void AchievementsService::CheckAllGuns() {
    Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    if (library == nullptr || gunData == nullptr) return;
    const Save::SaveContent content = Save::SaveContent::From(*library);
    // Stored before the early return below, so that the progress shown is current even while some
    // guns are still to be upgraded.
    maxLevelGuns = gunData->GetMaxLevelGunsCount(content);
    if (!gunData->AreAllGunsMaxLevel(content)) return;
    Post(AchievementType::AllWeaponsMax);
    // Nothing is left to wait for. When called through HandleGunUpgraded, this ends the
    // subscription from within its own event.
    gunUpgradeSubscriptions.Clear();
}

void AchievementsService::CheckAllTasks() {
    const Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    // Without the library the counts of the last pass stay as they are; they are reset only once a
    // recount is possible.
    if (library == nullptr) return;
    completedTasks = 0;
    totalTasks = 0;
    const Save::MissionTaskData& tasks = SaveData().MissionTaskData();
    for (const auto& mission : library->MissionConfigs()) {
        if (mission.Get() == nullptr || !mission->IsMainStory()) continue;
        for (const auto& task : mission->MissionTasks()) {
            if (task == nullptr) continue;
            ++totalTasks;
            if (tasks.IsTaskCompleted(*task)) ++completedTasks;
        }
    }
    if (completedTasks >= totalTasks) Post(AchievementType::CompleteAllTasks);
}

// Most counts are read from the save at the time of the call. Tasks, ranks, range grades and guns
// come from fields instead, and are as recent as the last pass of their check. The three tiers of
// a family return the same lifetime number, so it can exceed the target of a lower tier.
float AchievementsService::GetAchievementValue(AchievementType type) const {
    const Save::PlayerStats& stats = SaveData().PlayerStats();
    const Save::MissionData& missions = SaveData().MissionData();
    switch (type) {
        case AchievementType::HeadshotKill1:
        case AchievementType::HeadshotKill2:
        case AchievementType::HeadshotKill3:
            return static_cast<float>(stats.HeadshotKilledZombies());
        case AchievementType::ProjectilesShot1:
        case AchievementType::ProjectilesShot2:
        case AchievementType::ProjectilesShot3:
            return static_cast<float>(stats.ProjectilesShotDown());
        case AchievementType::BlowUp1:
        case AchievementType::BlowUp2:
        case AchievementType::BlowUp3:
            return static_cast<float>(stats.KilledByExplosion());
        case AchievementType::BestCombo1:
        case AchievementType::BestCombo2:
        case AchievementType::BestCombo3:
            return static_cast<float>(stats.HighestCombo());
        case AchievementType::CompleteAllTasks:
            return static_cast<float>(completedTasks);
        case AchievementType::AllLevelsAs:
            return static_cast<float>(aRanks);
        case AchievementType::AllLevelsSs:
            return static_cast<float>(sRanks);
        case AchievementType::ShootingRangeAllAs:
            return static_cast<float>(aGrades);
        case AchievementType::AllWeaponsMax:
            return static_cast<float>(maxLevelGuns);
        case AchievementType::Loot:
            return static_cast<float>(stats.BestProTpLootCombo());
        case AchievementType::AllW1911:
            return static_cast<float>(missions.GetAmountCompleteWith1911());
        case AchievementType::NoHandgun:
            return static_cast<float>(missions.GetAmountCompletedNoHandgun());
        case AchievementType::NoMiss:
            return static_cast<float>(missions.GetAmountCompletedNoMiss());
        case AchievementType::AllAsHardMode:
            return static_cast<float>(missions.GetAmountRankAsHard());
        case AchievementType::InvitationalTrophies:
            return static_cast<float>(stats.BestAmountOfTrophiesCollectedInGH100());
        case AchievementType::AllAchievements: {
            // The same count that CheckAllAchievements uses, so the number shown and the moment of
            // unlocking agree.
            int completed = 0;
            int amount = 0;
            CountAchievements(completed, amount);
            return static_cast<float>(completed);
        }
        default:
            return -1.0f;
    }
}

// The tier achievements and other single goals fall through to 1. The targets for tasks and range
// courses come from the last check and are 0 until it has run.
int AchievementsService::GetAchievementRequiredValue(AchievementType type) const {
    const int storyMissions = SaveData().MissionData().GetNumberOfStoryMissions();
    switch (type) {
        case AchievementType::CompleteAllTasks:
            return totalTasks;
        case AchievementType::AllLevelsAs:
        case AchievementType::AllLevelsSs:
        case AchievementType::AllW1911:
        case AchievementType::NoHandgun:
        case AchievementType::NoMiss:
        case AchievementType::AllAsHardMode:
            return storyMissions;
        case AchievementType::ShootingRangeAllAs:
            return totalShootingRangeCourses;
        case AchievementType::AllWeaponsMax: {
            const Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
            // Without the library the target falls back to 1, the same as the default below.
            return library != nullptr ? static_cast<int>(library->GunLibrary().Guns().size()) : 1;
        }
        case AchievementType::Loot:
            return CURRENCY_BONUS_NEEDED;
        case AchievementType::InvitationalTrophies:
            return TROPHIES_AMOUNT;
        case AchievementType::AllAchievements: {
            int completed = 0;
            int amount = 0;
            CountAchievements(completed, amount);
            return amount;
        }
        default:
            return 1;
    }
}

}  // namespace Grimhollow::Gameplay::Services::Achievements
