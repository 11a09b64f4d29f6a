/*
 * Turns mission events into requests for spoken lines. Once its dependencies are injected, it
 * subscribes to checkpoints, cool shots, combat, guns and player death, and each handler picks a
 * dialogue pool that fits the moment. These choices meet in NotifyDialogueEventOccurred, which
 * applies the configured chance before passing the pool to DialogueService. The colour of the
 * latest checkpoint is shared state: it decides whether the run counts as falling behind, which
 * opens some lines and silences others. One delay timer is shared by the postponed lines, so a
 * newer one replaces an older one.
 */
#include "story/dialogue/gameplay_dialogue_service.h"

#include "core/save/mission_summary_info.h"
#include "mission/flow/end_mission_service.h"
#include "scoring/coolshots/cool_shot_info.h"
#include "scoring/coolshots/cool_shot_service.h"
#include "scoring/stats/player_stats_tracking_service.h"

#include <algorithm>
#include <cmath>

#include "combat/damage/body_part.h"
#include "combat/damage/zombie_damage_info.h"
#include "combat/enemies/special/zombie_screamer_behaviour.h"
#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_logic.h"
#include "combat/enemies/zombie_rig.h"
#include "combat/enemies/zombie_type.h"
#include "combat/guns/gun.h"
#include "combat/guns/magazine_reloader.h"
#include "combat/weapons/bullet.h"
#include "core/config/content_library.h"
#include "core/config/gameplay_dialogue_config.h"
#include "core/config/gun_config.h"
#include "core/config/gun_ids.h"
#include "core/config/mission_config.h"
#include "core/config/perk_type.h"
#include "core/save/current_session_data.h"
#include "core/save/loadout.h"
#include "core/save/mission_config_extensions.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "engine/math/random.h"
#include "engine/object/debug.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/trellin.h"
#include "mission/flow/checkpoint_info.h"
#include "mission/flow/combat_service.h"
#include "mission/flow/mission_timer_service.h"
#include "mission/flow/player_health_service.h"
#include "mission/player/abstract_player_gun_behaviour.h"
#include "mission/session/i_player_gun_behaviour_access_service.h"
#include "mission/session/loadout_service.h"
#include "mission/session/mission_config_access_service.h"
#include "story/dialogue/dialogue_service.h"
#include "story/dialogue/headset_audio_target.h"

namespace Grimhollow::Dialogue {

namespace {

using Gameplay::Enemies::ZombieType;

// The values take part in arithmetic: Pair, LastColour, PairPool and RunCompletePool all need red,
// amber and green to be 0, 1 and 2.
enum Colour : int { kRed = 0, kAmber = 1, kGreen = 2 };

// Green means no worse than the best run. A worse run is amber up to and including RED_THRESHOLD,
// and red beyond it.
int ColourOf(const Gameplay::CheckpointInfo& info) {
    if (!info.IsWorse()) return kGreen;
    return info.Difference() <= GameplayDialogueService::RED_THRESHOLD ? kAmber : kRed;
}

// Packs two colours into one state. The first three values are left to single colours, so pairs
// run from 3 (red, red) to 11 (green, green); amber then red is 3 + 3 + 0 = 6.
CheckpointState Pair(int previous, int latest) {
    return static_cast<CheckpointState>(3 + previous * 3 + latest);
}

// Undoes Pair for the newer colour: state 6 gives (6 - 3) % 3 = 0, red. A single-colour state is
// its own answer.
int LastColour(CheckpointState state) {
    const int value = static_cast<int>(state);
    return value < 3 ? value : (value - 3) % 3;
}

// The pair pools run Green, Amber, Red for each colour in turn.
DialoguePoolId PairPool(int base, int previous, int latest) {
    // Colours are counted down from green because of that order: green, green is the base itself,
    // and amber then red is base + 3 + 2 = base + 5. The nine pool ids must stay consecutive in
    // the enum.
    return static_cast<DialoguePoolId>(base + 3 * (2 - previous) + (2 - latest));
}

// The med packs left to the arcade run, as its record holds them.
int ArcadeMedPacksLeft() {
    return Save::SaveGameData::Instance()->CurrentSessionData().ArcadeModeSessionData()->MedPacks();
}

// Whether the killing hit was a round of one of the two shotguns.
bool IsShotgunBulletKill(const Gameplay::Damage::ZombieDamageInfo& info) {
    // Damage that carries no bullet, whatever its cause, does not count as a shotgun kill.
    const Gameplay::Weapons::Bullet* bullet = info.Bullet;
    if (bullet == nullptr) return false;
    const int gunId = bullet->GunId();
    return gunId == Config::GunIDs::DOUBLE_MAD || gunId == Config::GunIDs::VANILLI_M4;
}

// The run-complete pools run Red, Amber, Green for each colour in turn.
DialoguePoolId RunCompletePool(int previous, int latest) {
    // Unlike PairPool this counts upwards, so amber then green lands 3 + 2 = 5 places after
    // RunCompleteRedRed. Reordering those enum entries would silently pick other lines.
    return static_cast<DialoguePoolId>(static_cast<int>(DialoguePoolId::RunCompleteRedRed) + 3 * previous +
                                       latest);
}

}  // namespace

// A config passed in wins over the one in the content library. If neither exists the service still
// works, but NotifyDialogueEventOccurred then only records events and returns false.
GameplayDialogueService::GameplayDialogueService(Config::GameplayDialogueConfig* config) {
    if (config == nullptr) {
        if (Config::ContentLibrary* library = Core::CoreScene::ContentLibrary())
            config = library->GameplayDialogueConfig();
    }
    gameplayDialogueConfig = config;
    // Chances start afresh with every mission.
    if (config != nullptr) config->Init();
    // Types absent from these tables get no spawn or kill line of their own. Dunderkin appears
    // only among the kills, so its arrival goes unannounced.
    zombieSpawnPoolIdsDictionary = {{ZombieType::Tough, DialoguePoolId::ToughSpawn},
                                    {ZombieType::Feral, DialoguePoolId::FeralSpawn},
                                    {ZombieType::Buffer, DialoguePoolId::BufferSpawn},
                                    {ZombieType::Screamer, DialoguePoolId::ScreamerSpawn},
                                    {ZombieType::WeakSpot, DialoguePoolId::WeakSpotSpawn}};
    zombieKilledPoolIdsActionsDictionary = {{ZombieType::Tough, DialoguePoolId::ToughKilled},
                                            {ZombieType::Feral, DialoguePoolId::FeralKilled},
                                            {ZombieType::Buffer, DialoguePoolId::BufferKilled},
                                            {ZombieType::Screamer, DialoguePoolId::ScreamerKilled},
                                            {ZombieType::WeakSpot, DialoguePoolId::WeakSpotKilled},
                                            {ZombieType::Dunderkin, DialoguePoolId::DunderkinKilled}};
}

GameplayDialogueService::~GameplayDialogueService() = default;

// The injected services are optional to this class: each use tests the pointer first, and a
// missing service merely leaves its events unheard or its check skipped. The dialogue config is
// not injected but comes through the constructor.
void GameplayDialogueService::Describe(Smeltry::TypeBuilder<GameplayDialogueService>& t) {
    t.Inject("missionTimerService", &GameplayDialogueService::missionTimerService);
    t.Inject("combatService", &GameplayDialogueService::combatService);
    t.Inject("endMissionService", &GameplayDialogueService::endMissionService);
    t.Inject("coolShotService", &GameplayDialogueService::coolShotService);
    t.Inject("playerStatsTrackingService", &GameplayDialogueService::playerStatsTrackingService);
    t.Inject("loadoutService", &GameplayDialogueService::loadoutService);
    t.Inject("dialogueService", &GameplayDialogueService::dialogueService);
    t.Inject("playerHealthService", &GameplayDialogueService::playerHealthService);
    t.Inject("missionConfigAccessService", &GameplayDialogueService::missionConfigAccessService);
    t.Inject("playerGunBehaviourAccessService", &GameplayDialogueService::playerGunBehaviourAccessService);
}

bool GameplayDialogueService::IsArcadeMode() const {
    return Save::SaveGameData::Instance()->IsArcadeMode();
}

// The single gate for offering a line. True means the event has a config and passed its chance
// check, not that a line was heard, since the outcome of TryPlayDialogue is not looked at. Callers
// use the result to set their locks and flags, so a failed chance leaves them free to try again at
// the next event.
bool GameplayDialogueService::NotifyDialogueEventOccurred(DialoguePoolId eventType) {
    // Recorded before any check, so the list also holds events that were disabled, unconfigured or
    // lost to chance.
    reportedEvents.push_back(eventType);
    if (isDisabled) return false;
    Config::GameplayDialogueConfig* config = gameplayDialogueConfig.Get();
    Config::GameplayDialogueConfig::EventConfig* event = nullptr;
    if (config == nullptr || !config->TryGetEventConfig(eventType, event)) return false;
    if (!event->CheckChance(IsArcadeMode())) return false;
    if (DialogueService* dialogue = dialogueService.Get())
        dialogue->TryPlayDialogue(eventType, HeadsetAudioTarget());
    return true;
}

void GameplayDialogueService::NotifyDravikKilled() {
    NotifyDialogueEventOccurred(IsArcadeMode() ? DialoguePoolId::ArcadeDravikKilled
                                               : DialoguePoolId::DravikKilled);
}

// Before the first counted checkpoint there is no colour to judge by, so the run is not behind.
// Arcade checkpoints return before the counter moves, which keeps this false throughout an arcade
// run.
bool GameplayDialogueService::IsFallingBehind() const {
    return currentCheckpointNumber > 0 && LastColour(currentState) == kRed;
}

bool GameplayDialogueService::IsNotBadRun() const {
    return currentCheckpointNumber == 0 || !IsFallingBehind();
}

// The outer index is the number of checkpoints already counted. The first table is keyed by one
// colour, the next two by the pair of previous and latest colour. Only the second checkpoint has a
// banter table as an alternative.
void GameplayDialogueService::BuildCheckpointTables() {
    checkpointDialogueIdsDictionaries.assign(3, {});
    checkpointBantersDialogueIdsDictionaries.clear();
    checkpointDialogueIdsDictionaries[0] = {{CheckpointState::Red, DialoguePoolId::CheckPointRed},
                                            {CheckpointState::Amber, DialoguePoolId::CheckPointAmber},
                                            {CheckpointState::Green, DialoguePoolId::CheckPointGreen}};
    for (int previous = kRed; previous <= kGreen; ++previous) {
        for (int latest = kRed; latest <= kGreen; ++latest) {
            const CheckpointState state = Pair(previous, latest);
            checkpointDialogueIdsDictionaries[1][state] =
                PairPool(static_cast<int>(DialoguePoolId::CheckPoint2GreenGreen), previous, latest);
            checkpointBantersDialogueIdsDictionaries[state] =
                PairPool(static_cast<int>(DialoguePoolId::CheckPoint2GreenGreenBanter), previous, latest);
            checkpointDialogueIdsDictionaries[2][state] =
                PairPool(static_cast<int>(DialoguePoolId::CheckPoint3GreenGreen), previous, latest);
        }
    }
}

// Sorts the subscriptions into two groups. Lines that compare or comment on performance need
// arcade mode or a personal best to measure against; empty guns and player death are heard without
// either. A mission that forbids trigger dialogue gets no subscriptions at all, whereas a missing
// mission config does not stop the setup.
void GameplayDialogueService::HandleDependencyInjectionComplete() {
    const Gameplay::MissionConfigAccessService* access = missionConfigAccessService.Get();
    const Config::MissionConfig* mission = access != nullptr ? access->MissionConfig() : nullptr;
    if (mission != nullptr && !mission->CanPlayTriggerDialogue()) return;
    const bool hasBest =
        mission != nullptr && Utils::MissionConfigExtensions::DoesUserHavePersonalBest(*mission);
    if (IsArcadeMode() || hasBest) {
        // The counter and tables must be ready before the subscription below, as
        // HandleCheckpointReached indexes the tables by that counter.
        currentCheckpointNumber = 0;
        BuildCheckpointTables();
        if (Gameplay::MissionTimerService* timer = missionTimerService.Get()) {
            subscriptions.Add(timer->OnCheckpointReached.Add(
                this, [this](const Gameplay::CheckpointInfo& info) { HandleCheckpointReached(info); }));
        }
        if (Gameplay::EndMissionService* end = endMissionService.Get()) {
            // The time passed on is this run minus the previous best, so a positive number means
            // slower than the best.
            subscriptions.Add(end->OnMissionEnded.Add(this, [this](LevelSummary::MissionSummaryInfo& info) {
                NotifyMissionEnded(info.EndMissionReason() == Gameplay::EndMissionReason::Completed,
                                   info.HasNewBestTime(), info.ThisRunTime() - info.PreviousBestTime());
            }));
        }
        // The handlers that start this timer are subscribed only inside this branch, so setting
        // its duration here is enough.
        dialogueDelayTimer.SetDuration(DIALOGUE_DELAY);
        if (Gameplay::CoolShots::CoolShotService* coolShots = coolShotService.Get()) {
            subscriptions.Add(
                coolShots->OnCssTriggered.Add(this, [this](const Gameplay::CoolShots::CoolShotInfo& info) {
                    NotifyCssTriggered(info.CurrentChainIndex,
                                       info.CssType == Config::CoolShotType::Gun ||
                                           info.CssType == Config::CoolShotType::Style);
                }));
            subscriptions.Add(coolShots->OnCssFinish.Add(
                this, [this](bool fromNodeLeft) { NotifyCssFinish(fromNodeLeft); }));
        }
        if (Gameplay::CombatService* combat = combatService.Get()) {
            subscriptions.Add(combat->OnCombatComplete.Add(this, [this] { HandleCombatComplete(); }));
            subscriptions.Add(combat->OnZombiesRegisteredForCombat.Add(
                this, [this](std::span<const Smeltry::Ref<Gameplay::Enemies::ZombieRig>> zombies) {
                    HandleZombiesRegistered(zombies);
                }));
        }
        if (Gameplay::Services::PlayerStatsTrackingService* stats = playerStatsTrackingService.Get()) {
            subscriptions.Add(
                stats->OnExplosion.Add(this, [this](int zombiesKilled) { NotifyExplosion(zombiesKilled); }));
            subscriptions.Add(stats->OnProjectileShotDown.Add(this, [this] { NotifyProjectileShotDown(); }));
            subscriptions.Add(
                stats->OnProjectileHitTarget.Add(this, [this] { NotifyProjectileHitTarget(); }));
        }
    }
    SubscribeGuns();
    if (Gameplay::PlayerHealthService* health = playerHealthService.Get()) {
        subscriptions.Add(
            health->OnPlayerKilled.Add(this, [this] { NotifyPlayerKilled(ArcadeMedPacksLeft()); }));
    }
}

// Handguns are left out, so they raise no empty-gun line. A gun without a config is still
// subscribed and is later treated as an SMG.
void GameplayDialogueService::SubscribeGuns() {
    const Gameplay::IPlayerGunBehaviourAccessService* access = playerGunBehaviourAccessService.Get();
    const Gameplay::AbstractPlayerGunBehaviour* behaviour =
        access != nullptr ? access->GunBehaviour() : nullptr;
    if (behaviour == nullptr) return;
    for (Gameplay::Weapons::Gun* gun : {behaviour->PrimaryGun(), behaviour->SecondaryGun()}) {
        if (gun == nullptr) continue;
        const Config::GunConfig* config = gun->GunConfig();
        if (config != nullptr && config->IsHandgun()) continue;
        // The callback keeps a Ref rather than the raw pointer, and looks the gun up again on each
        // shot, doing nothing if it is gone.
        Smeltry::Ref<Gameplay::Weapons::Gun> handle(gun);
        subscriptions.Add(gun->OnFired.Add(this, [this, handle] {
            if (const Gameplay::Weapons::Gun* fired = handle.Get()) NotifyGunFired(*fired);
        }));
    }
}

// Subscriptions go first so that no event can arrive while the lists are being emptied. Kill
// handlers live in trackedZombies rather than in subscriptions, so that list has to be cleared as
// well. The timers are stopped because their callbacks capture this object.
void GameplayDialogueService::HandleDependenciesDestroyed() {
    subscriptions.Clear();
    trackedZombies.clear();
    trackedScreamers.clear();
    if (dialogueDelayTimer.IsRunning()) dialogueDelayTimer.Stop();
    zombieSpawnDialogueDelayTimer.Stop();
    zombieKillDialogueDelayTimer.Stop();
    enemiesAlive.clear();
}

// Only checkpoints that pass this test are counted, so one with dialogue disabled neither changes
// the colour nor uses up a place in the tables.
void GameplayDialogueService::HandleCheckpointReached(const Gameplay::CheckpointInfo& info) {
    if (!info.IsDialogueEnabled() || info.IsFirstEntry() || IsArcadeMode()) return;
    // A delayed combo line still waiting would be out of date now, so the checkpoint drops it.
    if (dialogueDelayTimer.IsRunning()) dialogueDelayTimer.Stop();
    // Holds the count before this checkpoint: 0 at the first, 2 at the third. It is raised only at
    // the end, after it has served as the table index.
    const int n = currentCheckpointNumber;
    const int colour = ColourOf(info);
    if (n == 0) {
        currentState = static_cast<CheckpointState>(colour);
    } else if (n == 1 || n == 2) {
        // Only the newest colour is carried forward. Amber, red, green gives state 1, then Pair(1,
        // 0) = 6, then Pair(0, 2) = 5; the opening amber no longer matters at the third
        // checkpoint.
        currentState = Pair(LastColour(currentState), colour);
    } else {
        const Gameplay::MissionConfigAccessService* access = missionConfigAccessService.Get();
        const Config::MissionConfig* mission = access != nullptr ? access->MissionConfig() : nullptr;
        Smeltry::Debug::LogError(" Error! " + (mission != nullptr ? mission->DisplayName() : std::string()) +
                                 "has more than 3 checkpoints!!");
    }
    // A gap beyond GREY_THRESHOLD gets no line, though the state above has already been updated
    // and still affects later lines. The test on n also keeps the index within the three tables
    // from the fourth checkpoint on.
    if (info.Difference() <= GREY_THRESHOLD && n <= 2) {
        const std::map<CheckpointState, DialoguePoolId>* table = &checkpointDialogueIdsDictionaries[n];
        // The random number is drawn only at the second checkpoint, because the test on n comes
        // first.
        if (n == 1 && Smeltry::Random::Range(0.0f, 1.0f) < CHECKPOINT_BANTER_CHANCE) {
            table = &checkpointBantersDialogueIdsDictionaries;
        }
        if (const auto it = table->find(currentState); it != table->end()) {
            const auto& registry = Smeltry::TypeRegistry::Instance();
            Smeltry::Debug::Log("trying to play a dialogue for pool id " + registry.EnumName(it->second) +
                                " for state " + registry.EnumName(currentState));
            NotifyDialogueEventOccurred(it->second);
        }
    }
    ++currentCheckpointNumber;
}

// The count matters only in arcade mode, where 0 means the run cannot go on; otherwise the
// ordinary death line is offered.
void GameplayDialogueService::NotifyPlayerKilled(int medPacksLeft) {
    NotifyDialogueEventOccurred(IsArcadeMode() && medPacksLeft == 0 ? DialoguePoolId::OutOfLives
                                                                    : DialoguePoolId::PlayerKilled);
}

// Runs on every shot but gets past the first two checks only when the last round has left the gun
// and the reloader has nothing more to give. A gun with no reloader counts as having no spare
// ammo.
void GameplayDialogueService::NotifyGunFired(const Gameplay::Weapons::Gun& gun) {
    if (gun.RemainingAmmo() > 0) return;
    const Gameplay::Weapons::MagazineReloader* reloader = gun.Reloader();
    if (reloader != nullptr && reloader->HasAmmoLeft()) return;
    const Config::GunConfig* config = gun.GunConfig();
    NotifyDialogueEventOccurred(config != nullptr && config->IsShotgun() ? DialoguePoolId::ShotgunEmpty
                                                                         : DialoguePoolId::SmgEmpty);
}

// Stopping first makes the latest request win: a line already waiting on this timer is dropped,
// not queued.
void GameplayDialogueService::OfferAfterDelay(DialoguePoolId eventType) {
    dialogueDelayTimer.Stop();
    dialogueDelayTimer.Start([this, eventType] { NotifyDialogueEventOccurred(eventType); });
}

void GameplayDialogueService::NotifyCssTriggered(int chainIndex, bool isGunOrStyleShot) {
    // Stored before any early return, because the finish and combat handlers judge the chain by
    // this index even when no line was offered for it.
    currentChainIndex = chainIndex;
    if (IsFallingBehind() || !isGunOrStyleShot) return;
    // Once a chain has had a line, it may go on being commented. A fresh chain must start early,
    // at index 3 or lower, with enough enemies left to build on, and in a combat that has had no
    // combo line yet.
    const bool mayOffer =
        hasPlayedAudioForCurrentCss ||
        (static_cast<int>(enemiesAlive.size()) > MINIMUM_ENEMIES_LEFT_FOR_COMBO_DIALOGUE_THRESHOLD &&
         chainIndex <= 3 && !hasPlayedAudioForCurrentCombat);
    if (!mayOffer || chainIndex < 0 || chainIndex >= 7) return;
    // The index counts from zero, so index 0 offers CssCombo1 and index 6 the seventh pool. The
    // flags are set only if the offer succeeds, so a failed chance does not use up this combat's
    // one chain.
    if (NotifyDialogueEventOccurred(
            static_cast<DialoguePoolId>(static_cast<int>(DialoguePoolId::CssCombo1) + chainIndex))) {
        hasPlayedAudioForCurrentCss = true;
        hasPlayedAudioForCurrentCombat = true;
    }
}

// A chain that had no line gets no closing remark either. The flag is cleared even when the chain
// ended because the node was left, so the next chain starts anew, but in that case nothing is
// said.
void GameplayDialogueService::NotifyCssFinish(bool fromNodeLeft) {
    if (!hasPlayedAudioForCurrentCss) return;
    hasPlayedAudioForCurrentCss = false;
    if (fromNodeLeft) return;
    dialogueDelayTimer.Stop();
    dialogueDelayTimer.Start([this] { HandleCssDelayElapsed(); });
}

// Chooses between praise for a long chain and a remark on one that broke off. The index is
// zero-based, so index 3 is a chain of four. If the combat has completed during the delay, the
// total is already 0, nothing more is needed and the finale is chosen.
void GameplayDialogueService::HandleCssDelayElapsed() {
    // Halves go to the even number: five zombies need a chain of four.
    const int needed =
        static_cast<int>(std::nearbyint(static_cast<float>(totalEnemiesOnCombat) * PERCENTAGE_CHAIN_NEEDED));
    if (needed <= currentChainIndex + 1) {
        // The finale waits a second full delay, started from within the callback of the first; the
        // ender lines below are offered at once.
        OfferAfterDelay(DialoguePoolId::CssComboFinale);
    } else if (currentChainIndex >= 0 && currentChainIndex < 5) {
        NotifyDialogueEventOccurred(static_cast<DialoguePoolId>(
            static_cast<int>(DialoguePoolId::CssComboEnder1) + currentChainIndex));
    }
}

// Resets the per-combat count and lets the next combat have its own chain lines. The finale is
// offered here only if the chain is still open, since NotifyCssFinish clears
// hasPlayedAudioForCurrentCss.
void GameplayDialogueService::HandleCombatComplete() {
    totalEnemiesOnCombat = 0;
    hasPlayedAudioForCurrentCombat = false;
    if (currentChainIndex >= MINIMUM_CHAIN_FOR_SUCCESS_DIALOGUE && hasLastZombieTriggeredCss &&
        hasPlayedAudioForCurrentCss) {
        OfferAfterDelay(DialoguePoolId::CssComboFinale);
    }
}

void GameplayDialogueService::NotifyMissionEnded(bool completed, bool hasNewBestTime,
                                                 float differenceToBest) {
    if (IsArcadeMode() || !completed) return;
    // States below RedRed hold a single colour or none, so at least two counted checkpoints are
    // needed before a run gets a closing line.
    if (static_cast<int>(currentState) < static_cast<int>(CheckpointState::RedRed)) return;
    const int last = LastColour(currentState);
    // The finish is coloured as a checkpoint would be: a new best is green, within RED_THRESHOLD
    // amber, up to GREY_THRESHOLD red, and beyond that silent. With amber at the last checkpoint
    // and an amber finish, the pool is 3 + 1 = 4 places after RunCompleteRedRed.
    if (hasNewBestTime) {
        NotifyDialogueEventOccurred(RunCompletePool(last, kGreen));
        return;
    }
    if (differenceToBest > GREY_THRESHOLD) return;
    const int latest = differenceToBest <= RED_THRESHOLD ? kAmber : kRed;
    NotifyDialogueEventOccurred(RunCompletePool(last, latest));
}

// Heard only while falling behind. One to four kills give the first pool, five or more the second,
// and an explosion that kills nobody is ignored.
void GameplayDialogueService::NotifyExplosion(int zombiesKilled) {
    if (!IsFallingBehind() || zombiesKilled < 1) return;
    NotifyDialogueEventOccurred(zombiesKilled >= 5 ? DialoguePoolId::BarrelExplosionKill2
                                                   : DialoguePoolId::BarrelExplosionKill1);
}

void GameplayDialogueService::NotifyProjectileShotDown() {
    if (IsFallingBehind()) NotifyDialogueEventOccurred(DialoguePoolId::ProjectileShot);
}

// The line is held back when the player has the projectile protection perk. Without a loadout
// service the perk counts as absent.
void GameplayDialogueService::NotifyProjectileHitTarget() {
    const Gameplay::LoadoutService* loadouts = loadoutService.Get();
    if (IsFallingBehind() &&
        !(loadouts != nullptr && loadouts->HasPerk(Config::PerkType::ProjectileProtection)))
        NotifyDialogueEventOccurred(DialoguePoolId::ProjectileHitPlayer);
}

void GameplayDialogueService::NotifyScreamStopped(bool completed) {
    if (!completed) NotifyDialogueEventOccurred(DialoguePoolId::ScreamerInterrupted);
}

// Counts the living, announces special arrivals and hooks up kill tracking. Whether a zombie is
// special is settled here, by the run's colour at registration, and is not revisited when it dies.
void GameplayDialogueService::HandleZombiesRegistered(
    std::span<const Smeltry::Ref<Gameplay::Enemies::ZombieRig>> zombies) {
    for (const Smeltry::Ref<Gameplay::Enemies::ZombieRig>& zombie : zombies) {
        Gameplay::Enemies::ZombieRig* rig = zombie.Get();
        if (rig == nullptr) continue;
        Gameplay::Enemies::ZombieLogic* logic = rig->Logic();
        Gameplay::Enemies::ZombieHealth* health = logic != nullptr ? logic->Health() : nullptr;
        const bool alive = !rig->Data().IsDead();
        // Zombies already dead on arrival are kept out of the totals, which would otherwise raise
        // the chain length needed for the finale.
        if (alive) {
            enemiesAlive.push_back(zombie);
            ++totalEnemiesOnCombat;
        }
        const bool special = IsFallingBehind() && logic != nullptr;
        const ZombieType type = logic != nullptr ? logic->ZombieType() : ZombieType::Normal;
        // One announcement blocks the others until the timer ends, so a wave with several special
        // types gets one spawn line. A failed chance does not block, and the next zombie may still
        // be announced.
        if (special && !stopSpawnDialogue) {
            const auto pool = zombieSpawnPoolIdsDictionary.find(type);
            if (pool != zombieSpawnPoolIdsDictionary.end() && NotifyDialogueEventOccurred(pool->second)) {
                stopSpawnDialogue = true;
                zombieSpawnDialogueDelayTimer.Start([this] { stopSpawnDialogue = false; });
            }
        }
        // Normal runs track living zombies for the combo logic; runs that are behind also need the
        // special kill lines.
        if (health != nullptr && (alive || special)) TrackKill(zombie, *health, alive, special, type);
        if (special && type == ZombieType::Screamer) TrackScreamer(*rig);
    }
}

void GameplayDialogueService::TrackKill(const Smeltry::Ref<Gameplay::Enemies::ZombieRig>& zombie,
                                        Gameplay::Enemies::ZombieHealth& health, bool alive, bool special,
                                        ZombieType type) {
    // Drops any earlier record first, so a zombie registered twice has one handler and its death
    // is handled once.
    StopTrackingKill(zombie);
    TrackedZombie& tracked = trackedZombies.emplace_back();
    tracked.rig = zombie;
    tracked.killed = health.OnKilled.Add(
        this, [this, zombie, alive, special, type](const Gameplay::Damage::ZombieDamageInfo& info) {
            // Copied out first: the zombie is done with, and ending its record ends this handler.
            const Smeltry::Ref<Gameplay::Enemies::ZombieRig> killed = zombie;
            const bool wasAlive = alive;
            const bool wasSpecial = special;
            const ZombieType killedType = type;
            StopTrackingKill(killed);
            // The general bookkeeping comes first, so the zombie has left enemiesAlive before its
            // special kill line is considered.
            if (wasAlive) HandleTrackedZombieKilled(killed, info);
            if (wasSpecial) NotifySpecialZombieKilled(killedType, info);
        });
}

// Erasing the record also ends its kill subscription; a zombie that is not tracked is quietly
// ignored.
void GameplayDialogueService::StopTrackingKill(const Smeltry::Ref<Gameplay::Enemies::ZombieRig>& zombie) {
    const auto it = std::find_if(trackedZombies.begin(), trackedZombies.end(),
                                 [&zombie](const TrackedZombie& tracked) { return tracked.rig == zombie; });
    if (it != trackedZombies.end()) trackedZombies.erase(it);
}

// The scream subscription stays until the service is torn down, so each screamer is remembered and
// not subscribed a second time.
void GameplayDialogueService::TrackScreamer(Gameplay::Enemies::ZombieRig& rig) {
    auto* screamer =
        rig.GetTrellin()->GetComponentInChildren<Gameplay::Enemies::ZombieScreamerBehaviour>(true);
    if (screamer == nullptr) return;
    if (std::find(trackedScreamers.begin(), trackedScreamers.end(), screamer) != trackedScreamers.end())
        return;
    trackedScreamers.emplace_back(screamer);
    subscriptions.Add(screamer->OnScreamStop.Subscribe(this, &GameplayDialogueService::NotifyScreamStopped));
}

void GameplayDialogueService::HandleTrackedZombieKilled(
    const Smeltry::Ref<Gameplay::Enemies::ZombieRig>& zombie,
    const Gameplay::Damage::ZombieDamageInfo& info) {
    // Removes every entry for this zombie, so one registered twice leaves no copy behind to
    // inflate the count of living enemies.
    std::erase(enemiesAlive, zombie);
    // Only a bullet kill without a cool shot counts as plain; other damage is treated like a cool
    // shot. The jeer needs two plain kills in a row: after a cool shot, the first plain kill only
    // lowers the flag and the second offers the line. It is also withheld while the run is behind.
    if (!info.HasTriggeredCss && info.IsBulletDamage) {
        if (!hasLastZombieTriggeredCss && IsNotBadRun())
            NotifyDialogueEventOccurred(DialoguePoolId::cssComboBoo);
        hasLastZombieTriggeredCss = false;
    } else {
        hasLastZombieTriggeredCss = true;
    }
    NotifyZombieKilled();
}

// Called only after a kill line has been offered. Until the timer ends, NotifySpecialZombieKilled
// returns at its first check.
void GameplayDialogueService::LockKillLines() {
    stopKillDialogue = true;
    zombieKillDialogueDelayTimer.Start([this] { stopKillDialogue = false; });
}

// Tries the most particular line first and falls back to the type's ordinary one. If the weak
// point or shotgun line is not offered, the code carries on to the table below, so one kill can
// get two chance checks but at most one successful offer.
void GameplayDialogueService::NotifySpecialZombieKilled(ZombieType type,
                                                        const Gameplay::Damage::ZombieDamageInfo& info) {
    if (stopKillDialogue) return;
    if (type == ZombieType::Dunderkin) {
        const Gameplay::LoadoutService* loadouts = loadoutService.Get();
        // Either of the two Dunderkin perks silences the kill line altogether, without starting
        // the lock.
        if (loadouts != nullptr && (loadouts->HasPerk(Config::PerkType::DunderkinRun) ||
                                    loadouts->HasPerk(Config::PerkType::DunderkinTime))) {
            return;
        }
    } else if (type == ZombieType::WeakSpot) {
        if (info.BodyPart != nullptr &&
            info.BodyPart->BodyPartType() == Gameplay::Damage::BodyPartType::WeakPoint &&
            NotifyDialogueEventOccurred(DialoguePoolId::WeakSpotBurts)) {
            LockKillLines();
            return;
        }
    } else if (type == ZombieType::Tough) {
        if (IsShotgunBulletKill(info) &&
            NotifyDialogueEventOccurred(DialoguePoolId::ToughKilledWithShotgun)) {
            LockKillLines();
            return;
        }
    }
    const auto pool = zombieKilledPoolIdsActionsDictionary.find(type);
    if (pool != zombieKilledPoolIdsActionsDictionary.end() && NotifyDialogueEventOccurred(pool->second)) {
        LockKillLines();
    }
}

}  // namespace Grimhollow::Dialogue
