/*
 * Runs the boss's fight from dodging first form to second form. A dodge during a gun or style cool
 * shot exposes the armour, which subscribes HandleArmorDamaged to the health until the armour
 * breaks or the cool shot ends. The last break schedules ChangeForm on the pushback animation;
 * ChangeForm switches AI-facing state, movement and animations, and the transform animation's own
 * callback later brings in the weak points and the health bar. The subscription sets act as the
 * state machine: clearing one ends that phase's reactions, and formChanged makes the change final.
 */
#include "combat/enemies/special/zombie_boss_behaviour.h"

#include <algorithm>

#include "combat/ai/zombie_state.h"
#include "combat/ai/zombie_state_controller.h"
#include "combat/animation/animation_map.h"
#include "combat/animation/animation_system.h"
#include "combat/damage/body_part.h"
#include "combat/damage/zombie_damage_info.h"
#include "combat/enemies/special/zombie_dodge_animation_behaviour.h"
#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_rig.h"
#include "combat/enemies/zombie_time_scale.h"
#include "combat/enemies/zombie_visual.h"
#include "combat/weapons/bullet_target.h"
#include "core/config/identifiers.h"
#include "engine/object/debug.h"
#include "engine/render/shader.h"
#include "engine/scene/trellin.h"
#include "foundation/tween/custom_animation.h"
#include "mission/encounters/combat_encounter.h"
#include "mission/session/time_service.h"
#include "scoring/coolshots/cool_shot_service.h"

namespace Grimhollow::Gameplay::Enemies {

namespace Ids = Config::Identifiers;
using Damage::BodyPartType;

namespace {
// The property id is looked up on the first call and kept, since the highlight tween needs it on
// each step.
int RimPowerId() {
    static const int id = Smeltry::Shader::PropertyToID(ZombieBossBehaviour::RIM_POWER_PROPERTY);
    return id;
}
}  // namespace

ZombieBossBehaviour::ZombieBossBehaviour() = default;
ZombieBossBehaviour::~ZombieBossBehaviour() = default;

void ZombieBossBehaviour::Describe(Smeltry::TypeBuilder<ZombieBossBehaviour>& t) {
    t.Inject("coolShotService", &ZombieBossBehaviour::coolShotService);
    t.Field("zombieHealth", &ZombieBossBehaviour::zombieHealth);
    t.Field("zombieDodgeAnimationBehaviour", &ZombieBossBehaviour::zombieDodgeAnimationBehaviour);
    t.Field("zombieMotor", &ZombieBossBehaviour::zombieMotor);
    t.Field("zombieHealthBar", &ZombieBossBehaviour::zombieHealthBar);
    t.Field("animationMap", &ZombieBossBehaviour::animationMap);
    t.Field("movementType", &ZombieBossBehaviour::movementType);
    t.Field("secondStageCssEfficiencyMultiplier", &ZombieBossBehaviour::secondStageCssEfficiencyMultiplier);
}

// The Empty checks let this run again without doubling a handler, which would raise OnDodged twice
// for one dodge. After the form change nothing is subscribed again.
void ZombieBossBehaviour::HandleDependencyInjectionComplete() {
    if (formChanged) return;
    if (CoolShots::CoolShotService* coolShots = coolShotService.Get();
        coolShots != nullptr && coolShotSubscriptions.Empty()) {
        coolShotSubscriptions.Add(
            coolShots->OnCssTriggered.Subscribe(this, &ZombieBossBehaviour::HandleCssTriggered));
        coolShotSubscriptions.Add(
            coolShots->OnCssFinish.Subscribe(this, &ZombieBossBehaviour::HandleCssFinish));
    }
    if (ZombieDodgeAnimationBehaviour* dodge = zombieDodgeAnimationBehaviour.Get();
        dodge && dodgeSubscriptions.Empty())
        dodgeSubscriptions.Add(
            dodge->OnDodgeAnimationPlayed.Subscribe(this, &ZombieBossBehaviour::HandleDodgeAnimationPlayed));
}

void ZombieBossBehaviour::Start() {
    zombieRig = GetComponentInParent<ZombieRig>(true);
    combatEncounter = GetComponentInParent<NavNodes::Actions::CombatEncounter>(true);
    ZombieRig* rig = zombieRig.Get();
    if (combatEncounter.Get() == nullptr || rig == nullptr) {
        Smeltry::Debug::LogError(NO_ENCOUNTER_MESSAGE, this);
        // Injection may already have subscribed these, so they are dropped here; otherwise a boss
        // without a rig or an encounter would go on reacting.
        coolShotSubscriptions.Clear();
        dodgeSubscriptions.Clear();
        SetEnabled(false);
        return;
    }
    if (AI::ZombieStateController* controller = rig->StateController())
        stateSubscriptions.Add(
            controller->OnStateChanged.Subscribe(this, &ZombieBossBehaviour::HandleStateChanged));
    // The rig's own animation, heard for as long as both live.
    if (Animation::AnimationSystem* system = rig->AnimationSystem())
        system->RegisterCallback(Ids::AnimationCallbacks::BOSS_TRANSFORM)
            .Add(this, &ZombieBossBehaviour::HandleTransformCallback);
    // The weak points and the head's first renderer are looked up once and kept for the
    // transformation and the highlight. Where the visual has none, the later steps that use them
    // do nothing.
    if (const ZombieVisual* visual = rig->Visual()) {
        if (const auto found = visual->BulletTargetLookUp().find(BodyPartType::WeakPoint);
            found != visual->BulletTargetLookUp().end())
            weakPoints = found->second;
        if (const auto head = visual->RendererLookUp().find(BodyPartType::Head);
            head != visual->RendererLookUp().end() && !head->second.empty())
            headRenderer = head->second.front().Get();
    }
    // Stays hidden through the first form; HandleTransformCallback brings it back.
    if (Smeltry::Trellin* bar = zombieHealthBar.Get()) bar->SetActive(false);
    highlightAnimation = std::make_unique<VORN::Tween::CustomAnimation<void>>(
        [this](float v) { SetHighlight(v); }, 0.0f, HIGHLIGHT_RIM_POWER, HIGHLIGHT_DURATION);
    // The glow answers the player's shot in the slowed world of a cool shot: it keeps the player's pace.
    highlightAnimation->SetAnimationDriver(TimeService::PlayerTimeScaleAnimationDriver::Instance());
}

void ZombieBossBehaviour::HandleStateChanged(AI::State* state) {
    ZombieRig* rig = zombieRig.Get();
    if (rig == nullptr || formChanged) return;
    // Dodging follows the chase state alone, so a null state or one with another index turns it
    // off.
    rig->Data().IsDodging = state != nullptr && state->Index() == CHASE_STATE_INDEX;
}

void ZombieBossBehaviour::HandleCssTriggered(const CoolShots::CoolShotInfo& info) {
    // Other cool shot types leave the flag as it is, so a dodge during them exposes nothing.
    if (info.CssType == Config::CoolShotType::Gun || info.CssType == Config::CoolShotType::Style)
        isCssActive = true;
}

// Puts the boss back on guard: armour still exposed is covered with its remaining points kept, so
// 15 worn to 9 starts at 9 next time. Dodging goes on whatever the AI state is, which is why the
// last break drops this subscription: a cool shot ending later would make the second form dodge.
void ZombieBossBehaviour::HandleCssFinish(bool /*fromNodeLeft*/) {
    isCssActive = false;
    CoverArmor();
    if (ZombieRig* rig = zombieRig.Get()) rig->Data().IsDodging = true;
    ResetHighlight();
}

void ZombieBossBehaviour::HandleDodgeAnimationPlayed() {
    // Raised for dodges outside a cool shot too, and before the armour is exposed, so listeners
    // still see it covered.
    OnDodged.Invoke();
    if (isCssActive) ExposeArmor();
}

void ZombieBossBehaviour::ExposeArmor() {
    Enemies::ZombieHealth* health = zombieHealth.Get();
    ZombieRig* rig = zombieRig.Get();
    if (health == nullptr || rig == nullptr) return;
    // Added while the dodged hit is still being raised: the armour takes the hits after it.
    if (!armorExposed)
        armorSubscriptions.Add(health->OnDamaged.Subscribe(this, &ZombieBossBehaviour::HandleArmorDamaged));
    armorExposed = true;
    // With dodging off, the shots that follow can land on the armour.
    rig->Data().IsDodging = false;
    PlayHighlight();
}

// Drops the subscription and the flag together; ExposeArmor relies on the flag to tell whether the
// handler is already attached.
void ZombieBossBehaviour::CoverArmor() {
    armorSubscriptions.Clear();
    armorExposed = false;
}

// Wears the armour by one hit and, once it is empty, either readies the next armour or starts the
// change of form. The points are clamped at 0: a head hit on 4 points left would give -11.
void ZombieBossBehaviour::HandleArmorDamaged(const Damage::ZombieDamageInfo& info) {
    // A hit without a part (a blast) counts as a body hit.
    const bool head = info.BodyPart != nullptr && info.BodyPart->BodyPartType() == BodyPartType::Head;
    const int value = head ? HEAD_HIT_VALUE : DEFAULT_HIT_VALUE;
    currentArmorHitPoints = std::max(0, currentArmorHitPoints - value);
    // Listeners run before the count goes up and the points are refilled, so on a breaking hit
    // they read 0 points and the index of the armour that broke.
    OnArmorHit.Invoke(value);
    if (currentArmorHitPoints > 0) return;

    ZombieRig* rig = zombieRig.Get();
    Smeltry::PlaybackState* pushback =
        rig != nullptr
            ? rig->PlayAnimation(Ids::ZombieAnimationLayers::ACTION_LAYER, Ids::ZombieAnimations::PUSHBACK)
            : nullptr;
    ResetHighlight();
    // Raised before the count goes up: on the first break, TimesArmorBroken still reads 0 for
    // listeners.
    OnArmorBreak.Invoke();
    ++timesArmorBroken;
    // The next armour starts covered and needs another dodge in a cool shot to be exposed.
    CoverArmor();
    // The first and second breaks refill to 15 points; the third goes on to the change and leaves
    // the points at 0.
    if (timesArmorBroken < REQUIRED_ARMOR_BREAKS) {
        currentArmorHitPoints = ARMOR_MAX_HITS;
        return;
    }
    // Cleared now rather than in ChangeForm, because a dodge or the end of a cool shot during the
    // pushback could expose the armour or turn dodging on again.
    coolShotSubscriptions.Clear();
    dodgeSubscriptions.Clear();
    // Holds a Ref instead of a bare this, since the event fires later, at three quarters of the
    // pushback, and the boss may be gone by then.
    const auto change = [self = Smeltry::Ref<ZombieBossBehaviour>(this)] {
        if (ZombieBossBehaviour* boss = self.Get()) {
            boss->SetEnabled(false);
            boss->ChangeForm();
        }
    };
    // Without the break animation there is no moment to wait for: the boss changes at once.
    if (pushback != nullptr)
        pushback->AddOneTimeEvent(PUSHBACK_TRANSFORM_NORMALIZED_TIME, change);
    else
        change();
}

void ZombieBossBehaviour::ChangeForm() {
    if (formChanged) return;
    // Set before anything is raised, so listeners of OnFormChanged already see the new form and a
    // nested call returns at the guard.
    formChanged = true;
    // The second form never dodges, whatever state its AI enters.
    stateSubscriptions.Clear();
    OnFormChanged.Invoke();
    // Drops what the encounter still has queued as the second form begins.
    if (NavNodes::Actions::CombatEncounter* encounter = combatEncounter.Get()) encounter->ForceClearQueue();
    ZombieRig* rig = zombieRig.Get();
    if (rig == nullptr) return;
    rig->PlayAnimation(Ids::ZombieAnimationLayers::ACTION_LAYER, Ids::ZombieAnimations::BOSS_TRANSFORM);
    if (ZombieTimeScale* clock = rig->TimeScale())
        clock->SetCssEfficiencyModifier(secondStageCssEfficiencyMultiplier);
    if (ZombieDodgeAnimationBehaviour* dodge = zombieDodgeAnimationBehaviour.Get()) dodge->SetEnabled(false);
    // Clearing the state subscription leaves the last value standing, so dodging has to be turned
    // off here as well.
    rig->Data().IsDodging = false;
    if (Animation::AnimationMap* map = animationMap.Get()) rig->SetAnimationMap(map);
    if (ZombieMotor* motor = zombieMotor.Get()) motor->SetMovement(movementType);
}

// Finishes the change at the moment the transform animation marks. The callback is registered from
// Start on, so the check ignores an event that comes before ChangeForm.
void ZombieBossBehaviour::HandleTransformCallback(const Animation::AnimationEvent& /*event*/) {
    if (!formChanged) return;
    if (Enemies::ZombieHealth* health = zombieHealth.Get()) {
        for (const BodyPartType part : {BodyPartType::Head, BodyPartType::Torso})
            health->HealthPoolLookUp(part).SetBaseDamageTransferRate(DAMAGE_TRANSFER);
    }
    for (const Smeltry::Ref<Weapons::BulletTarget>& entry : weakPoints) {
        if (Weapons::BulletTarget* target = entry.Get()) target->GetTrellin()->SetActive(true);
    }
    if (Smeltry::Trellin* bar = zombieHealthBar.Get()) bar->SetActive(true);
}

// Called by the highlight tween on each step and by ResetHighlight with 0; without a head renderer
// it does nothing.
void ZombieBossBehaviour::SetHighlight(float rimPower) {
    if (Smeltry::Renderer* head = headRenderer.Get()) head->material().SetFloat(RimPowerId(), rimPower);
}

void ZombieBossBehaviour::PlayHighlight() {
    if (highlightAnimation != nullptr) highlightAnimation->Play();
}

// The tween is stopped before the rim goes to 0, or its next step would write over it. The write
// is needed even when nothing plays, because a finished highlight leaves the rim at 2.
void ZombieBossBehaviour::ResetHighlight() {
    if (highlightAnimation != nullptr && highlightAnimation->IsPlaying()) highlightAnimation->Abort();
    SetHighlight(0.0f);
}

void ZombieBossBehaviour::OnDestroy() {
    // The tween's callback captures this, so it has to stop with the boss. The rim is left as it
    // is, since the head may be going too.
    if (highlightAnimation != nullptr && highlightAnimation->IsPlaying()) highlightAnimation->Abort();
    CoverArmor();
}

}  // namespace Grimhollow::Gameplay::Enemies
