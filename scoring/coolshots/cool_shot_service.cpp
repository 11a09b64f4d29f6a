/*
 * Turns hits, blasts, dangers and stuns into slow motion: a trigger picks one step from a
 * configured chain, and StartSlowMotion runs it through TimeService. Completions carry it on from
 * HandleKickedIn to HandleSettled, then after the hold to ExitSlowMotion and HandleExitFinished.
 * All triggers share isInSlowMotion and currentChainIndex, the combo that gun and style shots move
 * up and that dangers, cancels and finished exits reset. The audio switch has to be set before a
 * start, since the entry sound depends on it. Beside this runs the double tap, armed by one head
 * hit and completed by the next bullet id.
 */
#include "scoring/coolshots/cool_shot_service.h"

#include <algorithm>
#include <string>

#include "combat/damage/body_part.h"
#include "combat/damage/zombie_damage_info.h"
#include "combat/enemies/zombie_logic.h"
#include "combat/enemies/zombie_rig.h"
#include "combat/guns/gun.h"
#include "combat/weapons/ammo.h"
#include "combat/weapons/bullet.h"
#include "core/config/cinematic_css_config.h"
#include "core/config/cool_shot_config.h"
#include "core/config/perk_type.h"
#include "core/config/wise_ids.h"
#include "core/save/i_loadout.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/debug.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"
#include "mission/navigation/player_movement_service.h"
#include "mission/player/abstract_player_gun_behaviour.h"
#include "mission/session/i_player_gun_behaviour_access_service.h"
#include "mission/session/i_player_transform_access_service.h"
#include "mission/session/loadout_service.h"
#include "mission/session/time_service.h"

namespace Grimhollow::Gameplay::CoolShots {

namespace {

namespace Events = WiseIds::EVENTS;
namespace Switch = WiseIds::SWITCHES::CSSTRIGGER::SWITCH;
using Config::CoolShotAbility;
using Config::CoolShotType;

// The danger colour of a step held without end runs this long.
constexpr float kEndlessDangerColorDuration = 2.0f;

// Decides two things in StartSlowMotion: whether the combo moves on and whether the apprentice
// scaling applies. Danger, cancel and cinematic shots do neither.
bool ExtendsChain(CoolShotType type) {
    return type == CoolShotType::Gun || type == CoolShotType::Style;
}

}  // namespace

// Without a configuration the service owns a default one and points config at it. Members are
// initialised in the order of their declaration, so ownedConfig has to stay declared before
// config.
CoolShotService::CoolShotService(Config::CoolShotConfig* coolShotConfig)
    : ownedConfig(coolShotConfig == nullptr ? std::make_unique<Config::CoolShotConfig>() : nullptr),
      config(coolShotConfig != nullptr ? coolShotConfig : ownedConfig.get()),
      visualiser(std::make_unique<CoolShotServiceVisualiser>()) {
    // These two run on the player time scale's driver. exitSlowMotionTimer is given none here and
    // is paused and resumed by HandlePause and HandleResume.
    doubleTapTimeWindow.SetAnimationDriver(TimeService::PlayerTimeScaleAnimationDriver::Instance());
    combatEndDelay.SetAnimationDriver(TimeService::PlayerTimeScaleAnimationDriver::Instance());
}

CoolShotService::~CoolShotService() = default;

// Each of these may be absent: the code tests for null before it uses one, and new uses should do
// the same.
void CoolShotService::Describe(Smeltry::TypeBuilder<CoolShotService>& t) {
    t.Inject("playerTransformAccessService", &CoolShotService::playerTransformAccessService);
    t.Inject("gunBehaviourAccess", &CoolShotService::gunBehaviourAccess);
    t.Inject("timeService", &CoolShotService::timeService);
    t.Inject("movementService", &CoolShotService::movementService);
    t.Inject("loadoutService", &CoolShotService::loadoutService);
}

void CoolShotService::HandleDependencyInjectionComplete() {
    const IPlayerGunBehaviourAccessService* guns = gunBehaviourAccess.Get();
    if (AbstractPlayerGunBehaviour* behaviour = guns != nullptr ? guns->GunBehaviour() : nullptr) {
        behaviour->OnAnyGunFired.Add(this, &CoolShotService::HandleAnyGunFired);
    }
    const LoadoutService* loadouts = loadoutService.Get();
    // With this perk, leaving a node is not heard at all, so it ends neither the slow motion nor
    // an armed double tap.
    if (loadouts == nullptr || !loadouts->HasPerk(Config::PerkType::AdrenalineShot)) {
        if (PlayerMovementService* movement = movementService.Get()) {
            movement->OnLeft.Add(this, &CoolShotService::HandleLeftNode);
        }
    }
    // Both perks are read once here; a loadout changed later has no effect on them.
    isApprentice = loadouts != nullptr && loadouts->HasPerk(Config::PerkType::Apprentice);
    isHardMode = loadouts != nullptr && loadouts->HasPerk(Config::PerkType::HardMode);
    if (TimeService* time = timeService.Get()) {
        time->OnPause.Add(this, &CoolShotService::HandlePause);
        time->OnResume.Add(this, &CoolShotService::HandleResume);
    }
    const IPlayerTransformAccessService* access = playerTransformAccessService.Get();
    Smeltry::Transform* player = access != nullptr ? access->PlayerTransform() : nullptr;
    playerObject = player != nullptr ? player->GetTrellin() : nullptr;
    // Posted only now because PostSound plays on playerObject, which the lines above have just
    // set.
    PostSound(Events::CSS_RESET);
}

void CoolShotService::HandleDependenciesDestroyed() {
    visualiser->StopPreviousBodyPartHighlight();
    CoolShotServiceVisualiser::ResetShader();
    // The callbacks of this timer and of combatEndDelay capture a plain this, so neither may still
    // be pending when the service goes away.
    exitSlowMotionTimer.Stop();
    doubleTapTimeWindow.Abort();
    combatEndDelay.Abort();
    OnCssTriggered.Clear();
    OnDunderkinPenalty.Clear();
    OnDunderkinBonus.Clear();
    OnCssFinish.Clear();
    // The two are cleared together. A round left in heardRounds without its subscription would
    // pass for one already listened to and not be subscribed again.
    roundSubscriptions.Clear();
    heardRounds.clear();
}

void CoolShotService::HandleSessionEnd() {
    PostSound(Events::CSS_RESET);
    // Nothing may finish after the end: a hold or a node-left delay under way would exit later.
    exitSlowMotionTimer.Stop();
    combatEndDelay.Abort();
    // Back to normal speed with no transition. No completion is given, so this call leads to no
    // OnCssFinish.
    if (TimeService* time = timeService.Get()) time->TransitionToTimeScale(1.0f, 0.0f);
}

void CoolShotService::PostSound(std::uint32_t eventId) const {
    Smeltry::AudioEngine::PostEvent(eventId, playerObject.Get());
}

void CoolShotService::SetCssSwitch(std::uint32_t value) {
    // Kept because StartSlowMotion chooses the entry sound by the last switch set.
    currentCssSwitch = value;
    Smeltry::AudioEngine::SetSwitch(WiseIds::SWITCHES::CSSTRIGGER::GROUP, value, playerObject.Get());
}

// Returns a pointer into the configuration, not a copy, or null for an empty chain. With fromStart
// the combo is ignored and the first step taken, as danger and cancel shots need.
const Config::TimeScaleConfig* CoolShotService::ChainStep(const Config::BasicCssConfig& css,
                                                          std::string_view field, bool fromStart) const {
    const std::vector<Config::TimeScaleConfig>& chain = css.TimeScaleChain();
    if (chain.empty()) {
        Smeltry::Debug::LogError("CoolShotConfig." + std::string(field) +
                                     " has an empty timeScaleChain: the cool shot starts no slow motion",
                                 this);
        return nullptr;
    }
    // A combo longer than the chain stays on the last step: with 3 steps, index 1 gives the
    // second, and index 5 is clamped to 2, the third.
    const int last = static_cast<int>(chain.size()) - 1;
    return &chain[static_cast<std::size_t>(fromStart ? 0 : std::clamp(currentChainIndex, 0, last))];
}

// False means that the chain was empty and nothing was started, neither sound nor event. Damage
// handling passes the result on as HasTriggeredCss.
bool CoolShotService::TryStartByChain(const glm::vec3& position, const Config::BasicCssConfig& css,
                                      std::string_view field, CoolShotType type, CoolShotAbility ability,
                                      Enemies::ZombieRig* zombie) {
    const Config::TimeScaleConfig* step = ChainStep(css, field);
    if (step == nullptr) return false;
    StartSlowMotion(position, *step, type, ability, zombie);
    return true;
}

// Decides which cool shot, if any, a hit earns. The checks run in order of precedence and the
// first match returns, even when its chain turns out to be empty, so one hit starts at most one.
// Each path sets HasTriggeredCss, which the caller reads back from info.
void CoolShotService::NotifyZombieDamage(Enemies::ZombieRig* zombie, Damage::ZombieDamageInfo& info) {
    const Weapons::Bullet* bullet = info.Bullet;
    const Config::CoolShotConfig* css = config.Get();
    if (bullet == nullptr || zombie == nullptr || css == nullptr || zombie->Data().CannotGenerateCss) {
        info.HasTriggeredCss = false;
        return;
    }
    // A hit without a body part counts as a torso hit, so it cannot earn any of the head shots
    // below.
    const Damage::BodyPartType part =
        info.BodyPart != nullptr ? info.BodyPart->BodyPartType() : Damage::BodyPartType::Torso;
    const bool isHead = part == Damage::BodyPartType::Head;
    const glm::vec3& point = info.Hit.point;
    const auto has = [bullet](CoolShotAbility ability) { return bullet->HasCoolShotAbility(ability); };

    if (has(CoolShotAbility::Execution) && zombie->Data().IsDowned() && isHead) {
        SetCssSwitch(Switch::HEADSHOT);
        info.HasTriggeredCss = TryStartByChain(point, css->ExecutionKillConfig(), "executionKillConfig",
                                               CoolShotType::Gun, CoolShotAbility::Execution, zombie);
        return;
    }
    // A zombie earns this once in a row: a second killing blow reported for the one remembered
    // last is passed over. A head kill with HeadHunt is left out so that it can reach its own
    // chain further down.
    if ((has(CoolShotAbility::KillingBlow) || bullet->HasLastBulletBonusDamage()) && info.IsKillingBlow &&
        lastKillingBlowZombie.Get() != zombie && !(has(CoolShotAbility::HeadHunt) && isHead)) {
        lastKillingBlowZombie = zombie;
        SetCssSwitch(Switch::WEAPON);
        info.HasTriggeredCss = TryStartByChain(point, css->ZombieKillConfig(), "zombieKillConfig",
                                               CoolShotType::Gun, CoolShotAbility::KillingBlow, zombie);
        return;
    }
    // A bullet with this ability always returns from this block, so the weak-spot, head-hunt and
    // double-tap checks below do not apply to it.
    if (has(CoolShotAbility::Shattered)) {
        if (shatteredShot.IsSame(info.DetonationId)) {
            // Another pellet of this shell already earned the shot's one cool shot.
            info.HasTriggeredCss = true;
            return;
        }
        SetCssSwitch(Switch::WEAPON);
        info.HasTriggeredCss = TryStartByChain(point, css->ShotgunConfig(), "shotgunConfig",
                                               CoolShotType::Gun, CoolShotAbility::Shattered, zombie);
        // Remembered only after a real start. If the first pellet starts nothing, the next pellet
        // of the same detonation may still try.
        if (info.HasTriggeredCss) shatteredShot.Remember(info.DetonationId);
        return;
    }
    // Past this block the hit is on the head. Of the other parts only the weak point can earn a
    // cool shot, and only on a zombie of the WeakSpot type.
    if (!isHead) {
        const Enemies::ZombieLogic* logic = zombie->Logic();
        if (part == Damage::BodyPartType::WeakPoint && logic != nullptr &&
            logic->ZombieType() == Enemies::ZombieType::WeakSpot) {
            SetCssSwitch(Switch::WEAKSPOT);
            info.HasTriggeredCss = TryStartByChain(point, css->WeakSpotConfig(), "weakSpotConfig",
                                                   CoolShotType::Style, CoolShotAbility::Shutdown, zombie);
            return;
        }
        info.HasTriggeredCss = false;
        return;
    }
    // Reached by the head kills that the killing-blow check let through.
    if (has(CoolShotAbility::HeadHunt) && info.IsKillingBlow) {
        SetCssSwitch(Switch::HEADSHOT);
        info.HasTriggeredCss = TryStartByChain(point, css->RevolverHeadshotConfig(), "revolverHeadshotConfig",
                                               CoolShotType::Gun, CoolShotAbility::HeadHunt, zombie);
        return;
    }
    if (has(CoolShotAbility::DoubleTap)) {
        HandleDoubleTap(zombie, info, bullet->ID());
        return;
    }
    info.HasTriggeredCss = false;
}

// Either completes an armed double tap or arms a new one. Say bullet 41 hits a head: 42 becomes
// the awaited id. If 42 then kills the same zombie with a head hit inside the window, the cool
// shot starts; if it hits the head without killing, it arms 43 instead.
void CoolShotService::HandleDoubleTap(Enemies::ZombieRig* zombie, Damage::ZombieDamageInfo& info,
                                      std::uint32_t bulletId) {
    const Config::DoubleTapConfig& doubleTap = config->DoubleTapConfig();
    if (IsDoubleTapArmed() && doubleTapBulletId == bulletId && info.IsKillingBlow &&
        doubleTapTargetZombie.Get() == zombie) {
        // The hold of an earlier cool shot must not cut this one short. Stopped before the start: a
        // step without transitions starts its own hold inside the start.
        exitSlowMotionTimer.Stop();
        // The window is closed before the start, so this same pair of shots cannot be completed a
        // second time.
        doubleTapTimeWindow.Abort();
        SetCssSwitch(Switch::HEADSHOT);
        info.HasTriggeredCss = TryStartByChain(info.Hit.point, doubleTap, "doubleTapConfig",
                                               CoolShotType::Gun, CoolShotAbility::DoubleTap, zombie);
        ClearDoubleTap();
        return;
    }
    // Bullet ids are one counter over every gun, so the next round fired is this id + 1.
    doubleTapBulletId = bulletId + 1;
    doubleTapTimeWindow.SetDuration(doubleTap.TimeWindow());
    // The window's end is read where it matters rather than raised: a completion callback would
    // cost an allocation on every arming hit.
    doubleTapTimeWindow.Play();
    // The target is part of the condition: a kill on another zombie with the right bullet id only
    // arms again, with that zombie as the new target.
    doubleTapTargetZombie = zombie;
    visualiser->StopPreviousBodyPartHighlight();
    // A zombie killed by the arming hit has no head left to aim at, and hard mode gives no hint.
    // The double tap is armed in both cases; only the highlight is left out.
    if (!info.IsKillingBlow && !isHardMode) {
        visualiser->StartBodyPartHighlight(Damage::BodyPartType::Head, zombie, doubleTap.TimeWindow());
    }
    info.HasTriggeredCss = false;
}

// Bullet id 0 stands for none. The time window is not stopped here, but with the target gone no
// hit zombie can match it any more.
void CoolShotService::ClearDoubleTap() {
    doubleTapTargetZombie = nullptr;
    doubleTapBulletId = 0;
    visualiser->StopPreviousBodyPartHighlight();
}

void CoolShotService::HandleAnyGunFired(Weapons::Ammo* ammo) {
    if (ammo == nullptr) return;
    const Weapons::Gun* gun = ammo->FiringGun();
    // Has to come first: it sets watchedBulletId, which the check below compares with this round.
    HandleRoundFired(ammo->GetBulletId(),
                     gun != nullptr && gun->HasCoolShotAbility(CoolShotAbility::Shattered));
    // The round that would complete the double tap is heard until it stops, hit or miss.
    if (watchedBulletId == 0 || watchedBulletId != ammo->GetBulletId()) return;
    // The map is keyed by address and the reference tells whether the same round still lives
    // there, so a round fired again keeps its single subscription and is not heard twice.
    Smeltry::Ref<Weapons::Ammo>& heard = heardRounds[ammo];
    // A new round, or a new one at a gone round's address.
    if (heard.Get() != ammo) {
        heard = ammo;
        roundSubscriptions.Add(ammo->OnStopFlying.Subscribe(this, &CoolShotService::HandleAmmoStoppedFlying));
    }
}

// The subscription outlives one flight, so this may be called for rounds nobody waits for;
// HandleRoundStopped sorts them out by id.
void CoolShotService::HandleAmmoStoppedFlying(Weapons::Ammo* ammo, bool) {
    if (ammo != nullptr) HandleRoundStopped(ammo->GetBulletId());
}

// A shot from a gun with the Shattered ability takes the highlight away at once and is not
// watched. Any other round is watched only if it carries the awaited id while the window is open.
void CoolShotService::HandleRoundFired(std::uint32_t bulletId, bool firedByShatteredGun) {
    if (firedByShatteredGun) {
        visualiser->StopPreviousBodyPartHighlight();
        return;
    }
    if (IsDoubleTapArmed() && bulletId == doubleTapBulletId) watchedBulletId = bulletId;
}

void CoolShotService::HandleRoundStopped(std::uint32_t bulletId) {
    if (watchedBulletId == 0 || bulletId != watchedBulletId) return;
    watchedBulletId = 0;
    // The second id check protects a newer highlight. If round 42 hit the head without killing,
    // the awaited id is already 43, and the highlight started by that hit must stay when 42 stops.
    if (IsDoubleTapArmed() && bulletId == doubleTapBulletId) visualiser->StopPreviousBodyPartHighlight();
}

// A blast counts as a style shot, so it takes its step from the current combo position and moves
// the combo on. No zombie goes with it, so listeners get an empty reference.
void CoolShotService::NotifyExplosion(const glm::vec3& position) {
    if (config.Get() == nullptr) return;
    SetCssSwitch(Switch::EXPLOSION);
    TryStartByChain(position, config->ExplosionConfig(), "explosionConfig", CoolShotType::Style,
                    CoolShotAbility::HotFury, nullptr);
}

void CoolShotService::NotifyProjectileIntercepted(const glm::vec3& position) {
    if (config.Get() == nullptr) return;
    SetCssSwitch(Switch::THROWABLE_SHOOT);
    TryStartByChain(position, config->ProjectileInterceptConfig(), "projectileInterceptConfig",
                    CoolShotType::Style, CoolShotAbility::Shutdown, nullptr);
}

// Hard mode gives no slow motion as a warning. The tutorial has a chain of its own, whose exit
// length EndTutorialZombieAttackCss uses.
void CoolShotService::NotifyZombieAttacking(const glm::vec3& position, bool isTutorial) {
    if (config.Get() == nullptr || isHardMode) return;
    if (isTutorial) {
        TriggerDangerCss(position, Switch::ZOMBIE, config->TutorialZombieAttackConfig(),
                         "tutorialZombieAttackConfig");
    } else {
        TriggerDangerCss(position, Switch::ZOMBIE, config->ZombieAttackConfig(), "zombieAttackConfig");
    }
}

// Also left out for a player with the ProjectileProtection perk; without a loadout service the
// perk counts as not held.
void CoolShotService::NotifyProjectileDanger(const glm::vec3& position) {
    const LoadoutService* loadouts = loadoutService.Get();
    if (config.Get() == nullptr || isHardMode ||
        (loadouts != nullptr && loadouts->HasPerk(Config::PerkType::ProjectileProtection))) {
        return;
    }
    TriggerDangerCss(position, Switch::THROWABLE, config->ProjectileDangerConfig(), "projectileDangerConfig");
}

// Not held back by hard mode, unlike the danger warnings. No switch is set, since a cancel shot
// plays no entry sound.
void CoolShotService::NotifyPlayerStunned(const glm::vec3& position) {
    if (config.Get() == nullptr) return;
    TriggerCancelCss(position, config->PlayerStunConfig(), "playerStunConfig");
}

// A bonus kill returns before any slow motion, so the player's combo survives it. Otherwise the
// combo is cancelled first and the penalty announced afterwards, which happens even without a
// configuration.
void CoolShotService::NotifyDunderkinKilled(Enemies::ZombieRig* zombie, const glm::vec3& position,
                                            float seconds, bool isBonus) {
    if (isBonus) {
        OnDunderkinBonus.Invoke(zombie, seconds);
        return;
    }
    if (config.Get() != nullptr)
        TriggerCancelCss(position, config->DunderkinKilledConfig(), "dunderkinKilledConfig");
    OnDunderkinPenalty.Invoke(zombie, seconds);
}

// Borrows the weak-spot chain and switch but reports no ability, so listeners can tell it from a
// real weak-spot hit.
void CoolShotService::TriggerStandeeCss(const glm::vec3& position) {
    if (config.Get() == nullptr) return;
    SetCssSwitch(Switch::WEAKSPOT);
    TryStartByChain(position, config->WeakSpotConfig(), "weakSpotConfig", CoolShotType::Style,
                    CoolShotAbility::None, nullptr);
}

void CoolShotService::StartTutorialDoubleTapCss(const glm::vec3& position) {
    if (config.Get() == nullptr) return;
    SetCssSwitch(Switch::WEAPON);
    TryStartByChain(position, config->TutorialDoubleTapConfig(), "tutorialDoubleTapConfig", CoolShotType::Gun,
                    CoolShotAbility::DoubleTap, nullptr);
}

// Ends the tutorial's slow motion from outside, which a step of negative length needs because it
// starts no hold of its own. The finish is reported as not caused by leaving a node.
void CoolShotService::EndTutorialDoubleTapCss() {
    if (config.Get() == nullptr) return;
    ExitSlowMotion(config->TutorialDoubleTapConfig().ExitTransitionDuration(), false);
}

void CoolShotService::EndTutorialZombieAttackCss() {
    if (config.Get() == nullptr) return;
    ExitSlowMotion(config->TutorialZombieAttackConfig().ExitTransitionDuration(), false);
}

// Clears the combo first, so the shot opens with an entry sound and not the combo one, and
// listeners see chain index 0. The step comes from the caller's record, not from this service's
// chains.
void CoolShotService::StartCinematicCss(const glm::vec3& position,
                                        const Config::CinematicCssConfig& cinematic) {
    SetCssSwitch(cinematic.CssTriggerSwitch().Value());
    currentChainIndex = 0;
    isInSlowMotion = false;
    StartSlowMotion(position, cinematic.TimeScaleChain(), cinematic.CoolShotType(), CoolShotAbility::None,
                    nullptr);
}

void CoolShotService::StartTimeoutCss(const glm::vec3& position) {
    if (config.Get() == nullptr) return;
    SetCssSwitch(Switch::INTRO);
    // The colour runs for a fixed time here, whatever the length of the step, unlike in
    // TriggerDangerCss.
    visualiser->PlayDangerColorAnimation(TIME_OUT_DANGER_CSS_DURATION);
    TryStartByChain(position, config->ArcadeModeFiveSecondLeftConfig(), "arcadeModeFiveSecondLeftConfig",
                    CoolShotType::Cinematic, CoolShotAbility::None, nullptr);
}

// Clearing isInSlowMotion does more than reset the combo: HandleKickedIn and HandleSettled return
// early on it, so a step still under way goes no further by itself.
void CoolShotService::ResetChainIndex() {
    isInSlowMotion = false;
    currentChainIndex = 0;
}

// Strictly above the threshold: with a threshold of 3, a combo index of 3 breaks silently and 4 is
// heard. It must run before ResetChainIndex, which sets the index to 0, and the caller must have
// checked config.
void CoolShotService::PlayComboBreakSound() const {
    if (config->ComboBreakThreshold() < currentChainIndex) PostSound(Events::CSS_BREAK);
}

void CoolShotService::TriggerDangerCss(const glm::vec3& position, std::uint32_t cssSwitch,
                                       const Config::BasicCssConfig& css, std::string_view field) {
    // Looked up before anything changes, so an empty chain costs the player no combo and shows no
    // colour.
    const Config::TimeScaleConfig* step = ChainStep(css, field, true);
    if (step == nullptr) return;
    PlayComboBreakSound();
    ResetChainIndex();
    SetCssSwitch(cssSwitch);
    // A negative total means a step without an end, which cannot serve as an animation length, so
    // the fixed 2 seconds stand in. A total of 1.5 is used as it is.
    const float total = step->TotalDuration();
    visualiser->PlayDangerColorAnimation(total < 0.0f ? kEndlessDangerColorDuration : total);
    StartSlowMotion(position, *step, CoolShotType::Danger, CoolShotAbility::None, nullptr);
}

void CoolShotService::TriggerCancelCss(const glm::vec3& position, const Config::BasicCssConfig& css,
                                       std::string_view field) {
    const Config::TimeScaleConfig* step = ChainStep(css, field, true);
    if (step == nullptr) return;
    PlayComboBreakSound();
    ResetChainIndex();
    StartSlowMotion(position, *step, CoolShotType::Cancel, CoolShotAbility::None, nullptr);
    // Has to follow the start, which begins the transition in; the visuals then fade out over the
    // whole length of the step.
    visualiser->TransitionOut(step->TotalDuration());
}

// Starts a step whatever is running already, so a shot during slow motion takes over from the one
// before. Callers reset the combo beforehand if the shot should not continue it.
void CoolShotService::StartSlowMotion(const glm::vec3& position, const Config::TimeScaleConfig& authored,
                                      CoolShotType type, CoolShotAbility ability,
                                      Enemies::ZombieRig* zombie) {
    if (type != CoolShotType::Cancel) {
        // Read before the flag is set below; the other way round every shot would sound like part
        // of a combo.
        if (isInSlowMotion) {
            PostSound(Events::CSS_COMBO);
        } else {
            PostSound(currentCssSwitch == Switch::INTRO ? Events::CSS_ENTRY_ZOMBIE_INTRO : Events::CSS_ENTRY);
        }
    }
    isInSlowMotion = true;

    // A copy, because the apprentice scaling below would otherwise change the shared configuration
    // and add up from shot to shot.
    Step step{authored.IntTimeScale(),
              authored.InitTransitionDuration(),
              authored.TimeScale(),
              authored.TransitionDuration(),
              authored.Duration(),
              authored.ExitDuration(),
              authored.TotalTransitionDuration(),
              authored.TotalDuration()};
    if (ExtendsChain(type) && isApprentice) {
        // Softer and shorter for an apprentice; the way back to normal speed stays as authored.
        const float scale = config->ApprenticeTimeScaleMultiplier();
        // With a multiplier of 0.5 a hold of 2 seconds becomes 1. A negative duration stays
        // negative under a positive multiplier, so an endless step remains endless.
        const float length = config->ApprenticeSlowDurationMultiplier();
        step.initTimeScale *= scale;
        step.timeScale *= scale;
        step.initTransitionDuration *= length;
        step.transitionDuration *= length;
        step.duration *= length;
        step.totalTransitionDuration *= length;
        step.totalDuration *= length;
    }
    // Stored before the transition starts: with a transition of zero length the completion can run
    // inside the call, and HandleKickedIn reads the step from here.
    activeStep = step;

    // Held by reference so a completion that outlives the service does nothing.
    const Smeltry::Ref<CoolShotService> self(this);
    if (TimeService* time = timeService.Get()) {
        time->TransitionToTimeScale(step.initTimeScale, step.initTransitionDuration, [self] {
            if (CoolShotService* service = self.Get()) service->HandleKickedIn();
        });
    }
    visualiser->TransitionIn(position, step.totalTransitionDuration);
    // Listeners get the index the step was chosen with. The first gun shot of a combo reports 0
    // and only then moves the index to 1, which the next shot uses.
    OnCssTriggered.Invoke(CoolShotInfo{currentChainIndex, type, ability,
                                       Smeltry::Ref<Enemies::ZombieRig>(zombie), position,
                                       step.totalDuration});
    if (ExtendsChain(type)) ++currentChainIndex;
}

void CoolShotService::HandleKickedIn() {
    // The combo was reset while the kick-in ran, for example by leaving the node, so the second
    // transition must not slow time again.
    if (!isInSlowMotion) return;
    TimeService* time = timeService.Get();
    if (time == nullptr) return;
    if (activeStep.duration < 0.0f) {
        // Held until something from outside ends it.
        time->TransitionToTimeScale(activeStep.timeScale, activeStep.transitionDuration);
        return;
    }
    // Set before the transition, since HandleSettled reads the timer's duration and may be called
    // from within the call below.
    exitSlowMotionTimer.SetDuration(activeStep.duration);
    const Smeltry::Ref<CoolShotService> self(this);
    time->TransitionToTimeScale(activeStep.timeScale, activeStep.transitionDuration, [self] {
        if (CoolShotService* service = self.Get()) service->HandleSettled();
    });
}

void CoolShotService::HandleSettled() {
    // A node left while the step was settling has ended this slow motion already: a hold started
    // now would cut short the node's own exit and report it as not from the node.
    if (!isInSlowMotion) return;
    // Copied out of activeStep, which a new cool shot overwrites. The timer's callback reads this
    // member when the hold ends.
    timerExitDuration = activeStep.exitDuration;
    // A step with a hold of zero goes straight to its exit instead of waiting on a timer.
    if (exitSlowMotionTimer.Duration() > 0.0f) {
        exitSlowMotionTimer.Start([this] { ExitSlowMotion(timerExitDuration, false); });
    } else {
        ExitSlowMotion(timerExitDuration, false);
    }
}

void CoolShotService::ExitSlowMotion(float duration, bool fromNodeLeft) {
    PostSound(Events::CSS_EXIT_BEGIN);
    visualiser->TransitionOut(duration);
    // Stored before the transition because HandleExitFinished passes it to listeners and may run
    // at once when duration is zero.
    exitFromNodeLeft = fromNodeLeft;
    TimeService* time = timeService.Get();
    // Without a time service there is no transition to complete, so the combo is not reset here
    // and OnCssFinish is not raised.
    if (time == nullptr) return;
    const Smeltry::Ref<CoolShotService> self(this);
    time->TransitionToTimeScale(1.0f, duration, [self] {
        if (CoolShotService* service = self.Get()) service->HandleExitFinished();
    });
}

void CoolShotService::HandleExitFinished() {
    // Comes before the event, so a listener that starts a new cool shot from OnCssFinish begins a
    // fresh combo and does not have it wiped afterwards.
    ResetChainIndex();
    PostSound(Events::CSS_EXIT_FINISH);
    OnCssFinish.Invoke(exitFromNodeLeft);
}

void CoolShotService::HandleLeftNode() {
    // Tested before ResetChainIndex below clears the flag. Speed returns only after the delay,
    // while the combo and the double tap end at once.
    if (isInSlowMotion && config.Get() != nullptr) {
        combatEndDelay.SetDuration(config->LeaveNodeEndingDelay());
        combatEndDelay.Play([this] { ExitSlowMotion(config->LeaveNodeEndingTransitionDuration(), true); });
    }
    ClearDoubleTap();
    ResetChainIndex();
    // Stops the step's own hold, which would otherwise run its exit as well and report the finish
    // as not from the node.
    exitSlowMotionTimer.Stop();
}

void CoolShotService::HandlePause() {
    if (exitSlowMotionTimer.IsRunning()) exitSlowMotionTimer.Pause();
}

// Resumes only a timer that is paused, so a hold that was not running at the pause is not started
// by it.
void CoolShotService::HandleResume() {
    if (exitSlowMotionTimer.IsPaused()) exitSlowMotionTimer.Resume();
}

}  // namespace Grimhollow::Gameplay::CoolShots
