/*
 * Runs a zombie's list of screams, one at a time from the front. The first sighting of the player
 * selects a scream and enables Update, which counts the delay and starts the animation. From there
 * the animation's callbacks take over: one opens the scream to head shots, the other completes it
 * and brings the reward in zombies, sound and movement. Both a completed and a cut-off scream go
 * back through SelectScream, which sets up the next wait or turns Update off when the list is
 * empty.
 */
#include "combat/enemies/special/zombie_screamer_behaviour.h"

#include "combat/animation/animation_layer.h"
#include "combat/animation/animation_system.h"
#include "combat/damage/body_part.h"
#include "combat/damage/zombie_damage_info.h"
#include "combat/enemies/zombie_activation_behaviour.h"
#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_motor.h"
#include "combat/enemies/zombie_rig.h"
#include "core/config/identifiers.h"
#include "core/config/perk_type.h"
#include "core/save/i_loadout.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "foundation/utils/headset_camera_locator.h"
#include "mission/session/loadout_service.h"

namespace Grimhollow::Gameplay::Enemies {

namespace Ids = Config::Identifiers;

ZombieScreamerBehaviour::ZombieScreamerBehaviour()
    : animationLayer(Ids::ZombieAnimationLayers::ACTION_LAYER) {}

void ZombieScreamerBehaviour::Describe(Smeltry::TypeBuilder<ZombieScreamerBehaviour>& t) {
    t.Inject("loadoutService", &ZombieScreamerBehaviour::loadoutService);
    t.Field("zombieActivationBehaviour", &ZombieScreamerBehaviour::zombieActivationBehaviour);
    t.Field("zombieMotor", &ZombieScreamerBehaviour::zombieMotor);
    t.Field("zombieHealth", &ZombieScreamerBehaviour::zombieHealth);
    t.Field("combatEncounter", &ZombieScreamerBehaviour::combatEncounter);
    t.Field("screamParticle", &ZombieScreamerBehaviour::screamParticle);
    t.Field("screamData", &ZombieScreamerBehaviour::screamData);
    t.Field("animationLayer", &ZombieScreamerBehaviour::animationLayer);
}

void ZombieScreamerBehaviour::Awake() {
    zombieRig = GetComponentInParent<ZombieRig>(true);
    if (ZombieRig* rig = zombieRig.Get()) {
        if (Animation::AnimationSystem* system = rig->AnimationSystem()) {
            system->RegisterCallback(Ids::AnimationCallbacks::SCREAMER_SCREAM)
                .Add(this, &ZombieScreamerBehaviour::HandleScreamBegin);
            system->RegisterCallback(Ids::AnimationCallbacks::SCREAMER_SCREAM_END)
                .Add(this, &ZombieScreamerBehaviour::HandleScreamEnd);
        }
    }
    if (ZombieHealth* health = zombieHealth.Get())
        killSubscriptions.Add(health->OnKilled.Subscribe(this, &ZombieScreamerBehaviour::HandleKilled));
    if (ZombieActivationBehaviour* activation = zombieActivationBehaviour.Get())
        targetSubscriptions.Add(
            activation->OnPlayerTargeted.Subscribe(this, &ZombieScreamerBehaviour::HandlePlayerTargeted));
    // Update has nothing to do until a scream is selected. The subscriptions above still arrive
    // while it is disabled, and the target one leads to enabling it.
    SetEnabled(false);
}

void ZombieScreamerBehaviour::HandleDependencyInjectionComplete() {
    const LoadoutService* loadouts = loadoutService.Get();
    // Read once, here. Without a loadout service the perk counts as not equipped, so the zombie
    // screams.
    isSilencePerkEquipped = loadouts != nullptr && loadouts->HasPerk(Config::PerkType::Silence);
}

void ZombieScreamerBehaviour::HandlePlayerTargeted() {
    // Heard once: the first target starts the screams.
    targetSubscriptions.Clear();
    SelectScream();
}

void ZombieScreamerBehaviour::SelectScream() {
    // With the perk no scream is ever selected: Update stays off and the scream callbacks find no
    // current scream, so they do nothing.
    if (isSilencePerkEquipped) return;
    if (screamData.empty()) {
        currentScream.reset();
        SetEnabled(false);
        return;
    }
    // A held state is what makes Update return early, so it must be cleared before the next delay
    // can count.
    screamAnimationState = nullptr;
    screamDelayTimer = 0.0f;
    currentScream = screamData.front();
    SetEnabled(true);
}

void ZombieScreamerBehaviour::Update() {
    ZombieRig* rig = zombieRig.Get();
    if (!currentScream || screamAnimationState.Get() != nullptr || rig == nullptr) return;
    screamDelayTimer += rig->Data().ZombieDeltaTime();
    // With a delay of 3 and steps of 0.5, the sixth step reaches 3.0 and screams. The timer is not
    // reset when the layer refuses, so the retry does not wait again.
    if (screamDelayTimer < currentScream->Delay()) return;
    screamAnimationGroup = rig->GetAnimationGroup(ScreamAction::AnimationOf(currentScream->Type()));
    // Without a state (the layer refused it) the scream is tried again next frame.
    screamAnimationState = rig->PlayAnimation(animationLayer, screamAnimationGroup.Get());
}

void ZombieScreamerBehaviour::HandleScreamBegin(const Animation::AnimationEvent& /*event*/) {
    if (!currentScream) return;
    // The check for an empty set keeps a repeated callback from subscribing twice to the same
    // hits.
    if (ZombieHealth* health = zombieHealth.Get(); health != nullptr && headShotSubscriptions.Empty())
        headShotSubscriptions.Add(
            health->OnDamaged.Subscribe(this, &ZombieScreamerBehaviour::HandleDamagedDuringScream));
    if (Smeltry::ParticleSystem* particle = screamParticle.Get()) particle->Play();
    OnScreamStart.Invoke(screamAnimationState.Get(), currentScream->Type());
}

void ZombieScreamerBehaviour::HandleDamagedDuringScream(const Damage::ZombieDamageInfo& info) {
    // Hits elsewhere, or with no body part, leave the scream running and the subscription in
    // place.
    if (info.BodyPart == nullptr || info.BodyPart->BodyPartType() != Damage::BodyPartType::Head) return;
    headShotSubscriptions.Clear();
    if (ZombieRig* rig = zombieRig.Get())
        rig->PlayAnimation(Ids::ZombieAnimationLayers::ACTION_LAYER, Ids::ZombieAnimations::PUSHBACK);
    StopParticle();
    // The list is untouched, so its front is selected again. Listeners of OnScreamStop are told
    // afterwards and already see the scream that comes next.
    SelectScream();
    OnScreamStop.Invoke(false);
}

void ZombieScreamerBehaviour::HandleScreamEnd(const Animation::AnimationEvent& /*event*/) {
    // Dropped before the checks below, so even a scream that does not complete stops listening for
    // head shots.
    headShotSubscriptions.Clear();
    ZombieRig* rig = zombieRig.Get();
    if (rig == nullptr || !currentScream) return;
    Animation::AnimationSystem* system = rig->AnimationSystem();
    Animation::AnimationLayer* layer = system != nullptr ? system->FindLayer(animationLayer) : nullptr;
    // Cut off by another animation: nothing completes, and the held state keeps the next scream back.
    if (layer == nullptr || layer->CurrentAnimationGroup() != screamAnimationGroup.Get()) return;
    StopParticle();
    const ScreamAction completed = *currentScream;
    if (NavNodes::Actions::CombatEncounter* encounter = combatEncounter.Get())
        encounter->ForceSpawn(completed.SpawnGroup());
    // The sound is posted on the player's camera, not on the zombie. Without a camera it is
    // skipped and the scream still counts.
    if (Smeltry::Transform* camera = Utils::HeadsetCameraLocator::CurrentCameraTransform())
        Smeltry::AudioEngine::PostEvent(ScreamAction::CompletionSoundOf(completed.Type()),
                                        camera->GetTrellin());
    // The index starts at 0, so screams with indexes 0, 1, 1 change the movement once, to 1, at
    // the second scream.
    if (completed.ScreamActionMovementIndex() != currentMoveIndex) {
        currentMoveIndex = completed.ScreamActionMovementIndex();
        if (ZombieMotor* motor = zombieMotor.Get()) motor->SetMovement(currentMoveIndex);
    }
    // Only completion shortens the list: of three screams two are left, and the former second
    // becomes the front that SelectScream takes.
    if (!screamData.empty()) screamData.erase(screamData.begin());
    SelectScream();
    OnScreamStop.Invoke(true);
}

void ZombieScreamerBehaviour::HandleKilled(const Damage::ZombieDamageInfo& /*info*/) {
    headShotSubscriptions.Clear();
    // A delay still counting when the zombie dies stops here and does not turn into a scream.
    SetEnabled(false);
}

void ZombieScreamerBehaviour::StopParticle() {
    if (Smeltry::ParticleSystem* particle = screamParticle.Get()) particle->Stop();
}

}  // namespace Grimhollow::Gameplay::Enemies
