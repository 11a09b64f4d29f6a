/*
 * Takes a zombie from its death to its removal, and throws its body when a blast hits. Start hooks
 * up the kill, the blast and the player's leaving. The kill stops the logic, starts a death
 * animation and sets corpseDelayLeft; Update counts that down, then counts the flashes, then
 * deactivates the rig's object. A blast takes a separate path: it starts the thrown animation and
 * stores its numbers, and a later Update applies them to the rigidbody. Both paths can be under
 * way at once, so a corpse can fly while its delay runs.
 */
#include "combat/enemies/zombie_death_behaviour.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "combat/animation/animation_group.h"
#include "combat/animation/animation_layer.h"
#include "combat/animation/animation_system.h"
#include "combat/damage/body_part.h"
#include "combat/enemies/obstacle.h"
#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_logic.h"
#include "combat/enemies/zombie_rig.h"
#include "combat/enemies/zombie_root_motion_control.h"
#include "combat/enemies/zombie_visual.h"
#include "core/config/identifiers.h"
#include "engine/math/quaternion.h"
#include "engine/object/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/trellin.h"
#include "mission/navigation/player_movement_service.h"
#include "mission/session/time_service.h"

namespace Grimhollow::Gameplay::Enemies {

void ZombieDeathBehaviour::Describe(Smeltry::TypeBuilder<ZombieDeathBehaviour>& t) {
    t.Inject("playerMovementService", &ZombieDeathBehaviour::playerMovementService);
    t.Field("layer", &ZombieDeathBehaviour::layer);
    t.Field("deathAnimations", &ZombieDeathBehaviour::deathAnimations);
    t.Field("baseDeathAnimation", &ZombieDeathBehaviour::baseDeathAnimation);
    t.Field("explosionRadiusMultiplier", &ZombieDeathBehaviour::explosionRadiusMultiplier);
}

void ZombieDeathBehaviour::Start() {
    zombieRig = GetComponentInParent<ZombieRig>(true);
    obstacle = GetComponent<Obstacle>();
    ZombieRig* rig = zombieRig.Get();
    if (rig != nullptr && rig->Logic() != nullptr) zombieHealth = rig->Logic()->Health();
    if (ZombieHealth* health = zombieHealth.Get()) {
        killSubscriptions.Add(health->OnKilled.Subscribe(this, &ZombieDeathBehaviour::HandleKilled));
        // Without a thrown animation the body would fly in whatever pose it had: such zombies stay put.
        if (rig->GetAnimationGroup(Config::Identifiers::ZombieAnimations::KILL_EXPLOSION) != nullptr) {
            zombieRootMotionControl =
                rig->GetTrellin()->GetComponentInChildren<ZombieRootMotionControl>(true);
            health->OnExploded.Add(this, &ZombieDeathBehaviour::HandleExploded);
        }
    }
    if (PlayerMovementService* movement = playerMovementService.Get())
        leftSubscriptions.Add(movement->OnLeft.Subscribe(this, &ZombieDeathBehaviour::HandlePlayerLeft));
}

void ZombieDeathBehaviour::OnDestroy() {
    corpseDelayLeft = -1.0f;
    flashesLeft = 0;
    throwPending = false;
}

void ZombieDeathBehaviour::HandleKilled(const Damage::ZombieDamageInfo& info) {
    // Dropped before any early return, so a second kill signal cannot restart the animation or the
    // delay.
    killSubscriptions.Clear();
    ZombieRig* rig = zombieRig.Get();
    if (rig == nullptr) return;
    ZombieLogic* logic = rig->Logic();
    if (logic != nullptr) {
        // The visual moves under the rig before the logic's object is switched off; left below
        // that object, it would vanish with it and there would be no corpse to see.
        if (ZombieVisual* visual = logic->Visual()) visual->GetTransform()->SetParent(rig->GetTransform());
        logic->GetTrellin()->SetActive(false);
    }

    // An action that brings its own way of dying (a lunge, a climb) ends in that one instead.
    if (Animation::AnimationGroup* custom = CustomDeathOfCurrentAction(*rig)) {
        rig->PlayAnimation(layer, custom);
        corpseDelayLeft = REMOVE_CORPSE_DELAY;
        return;
    }
    // A forced kill carries the torso only so the pool listeners have a part to read; nothing hit
    // the zombie, so it falls as a blast victim does.
    const DeathAnimation* death = &baseDeathAnimation;
    if (info.BodyPart != nullptr && info.DamageSource != nullptr) {
        // A handful of parts: the first death listed for the part is found in the list itself,
        // which a zombie waking in the middle of a fight then has no look-up to build.
        const Damage::BodyPartType part = info.BodyPart->BodyPartType();
        const auto own = std::find_if(deathAnimations.begin(), deathAnimations.end(),
                                      [part](const DeathAnimation& d) { return d.bodyPartType == part; });
        if (own != deathAnimations.end()) death = &*own;
    }
    rig->PlayAnimation(layer, death->animationID);
    death->sfxEvent.Post(rig->GetTrellin());
    // Negative means that no delay runs, so a delay of 0 or less is stored as 0: it still counts
    // as running, and the next Update moves on to the blinking. A stored -1 would leave the corpse
    // lying there.
    corpseDelayLeft = death->removeCorpseDelay > 0.0f ? death->removeCorpseDelay : 0.0f;
}

// Has to be asked before the death starts to play: where `layer` is the action layer, the new
// animation would replace the one whose data is read here. No action layer, or nothing playing on
// it, means no custom death.
Animation::AnimationGroup* ZombieDeathBehaviour::CustomDeathOfCurrentAction(const ZombieRig& rig) {
    Animation::AnimationSystem* animation = rig.AnimationSystem();
    Animation::AnimationLayer* action =
        animation != nullptr ? animation->FindLayer(Config::Identifiers::ZombieAnimationLayers::ACTION_LAYER)
                             : nullptr;
    const Animation::AnimationData* playing = action != nullptr ? action->CurrentAnimationData() : nullptr;
    return playing != nullptr ? playing->customAnimationDeathGroup.Get() : nullptr;
}

void ZombieDeathBehaviour::HandlePlayerLeft() {
    // A switched-off zombie ignores the signal but stays subscribed, so a later one can still
    // reach it.
    if (!Enabled() || !GetTrellin()->ActiveInHierarchy()) return;
    leftSubscriptions.Clear();
    if (IsCorpseDelayRunning()) FinishCorpseDelay();
}

void ZombieDeathBehaviour::FinishCorpseDelay() {
    corpseDelayLeft = -1.0f;
    if (Obstacle* avoid = obstacle.Get()) avoid->SetEnabled(false);
    flashesLeft = TOTAL_FLASHES;
    flashTime = 0.0f;
}

void ZombieDeathBehaviour::HandleExploded(Damage::ExplosionImpactInfo& info) {
    ZombieRig* rig = zombieRig.Get();
    if (rig == nullptr) return;
    if (rig->PlayAnimation(layer, Config::Identifiers::ZombieAnimations::KILL_EXPLOSION) == nullptr) return;
    Smeltry::Transform* rigTransform = rig->GetTransform();
    glm::vec3 towards = info.ExplosionPosition - GetTransform()->Position();
    // Dropping the height keeps the zombie upright: a blast 2 to the side and 1 up gives (2, 0,
    // 0), and one straight overhead counts as having no direction.
    towards.y = 0.0f;
    // A blast at the zombie's own feet has no direction to face: it keeps its heading.
    if (glm::dot(towards, towards) > 1e-8f)
        rigTransform->SetRotation(Smeltry::Quaternion::LookRotation(towards));
    if (ZombieRootMotionControl* rootMotion = zombieRootMotionControl.Get()) rootMotion->SetEnabled(false);
    blastPosition = info.ExplosionPosition;
    blastForce = info.Force;
    // With the default multiplier of 2, an OuterRadius of 4 becomes a push radius of 8.
    blastRadius = explosionRadiusMultiplier * info.OuterRadius;
    blastLift = info.UpwardsModifier;
    blastFrame = Smeltry::Time::frameCount();
    throwPending = true;
}

// Hands the body over to physics. Rotation is frozen so it keeps the heading HandleExploded gave
// it, and the flying state is set even on a rig without a rigidbody.
void ZombieDeathBehaviour::Throw() {
    ZombieRig* rig = zombieRig.Get();
    if (rig == nullptr) return;
    if (Smeltry::Rigidbody* body = rig->Rigidbody()) {
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
        body->SetDrag(FLYING_DRAG);
        body->SetConstraints(Smeltry::RigidbodyConstraints::FreezeRotation);
        body->AddExplosionForce(blastForce, blastPosition, blastRadius, blastLift,
                                Smeltry::ForceMode::VelocityChange);
    }
    rig->Data().SetIsFlying(true);
}

void ZombieDeathBehaviour::Update() {
    if (throwPending) {
        // The thrown animation takes hold for a frame before the body leaves the ground.
        if (Smeltry::Time::frameCount() > blastFrame) {
            throwPending = false;
            Throw();
        }
    }
    // When the delay runs out, this sets up the flashes and returns, so the first flash starts a
    // frame later.
    if (IsCorpseDelayRunning()) {
        corpseDelayLeft -= TimeService::PlayerDeltaTime();
        if (corpseDelayLeft <= 0.0f) FinishCorpseDelay();
        return;
    }
    if (flashesLeft <= 0) return;
    ZombieRig* rig = zombieRig.Get();
    ZombieVisual* visual = rig != nullptr ? rig->Visual() : nullptr;
    Smeltry::Trellin* shown = visual != nullptr ? visual->RootReference() : nullptr;
    // A flash is shown below 0.05 s and hidden until 0.09 s. With frames of 0.02 s the clock reads
    // 0.02 and 0.04 (shown), then 0.06, 0.08 and 0.10 (hidden), where the flash ends and the extra
    // 0.01 is dropped. Five flashes then take 25 frames.
    flashTime += Smeltry::Time::unscaledDeltaTime();
    if (shown != nullptr) shown->SetActive(flashTime < FLASH_SHOWN_SECONDS);
    if (flashTime < FLASH_SHOWN_SECONDS + FLASH_HIDDEN_SECONDS) return;
    flashTime = 0.0f;
    // The last flash ends on its hidden part, so the rig goes without being seen again.
    if (--flashesLeft > 0) return;
    if (rig != nullptr) rig->GetTrellin()->SetActive(false);
}

}  // namespace Grimhollow::Gameplay::Enemies
