/*
 * Keeps the grip's held state, its trigger collider and its sounds in step with the hand that
 * takes it. Update only measures the distance and asks the hand to let go; the grab and release
 * callbacks change the state.
 */
#include "combat/guns/gun_stabilizer.h"

#include <glm/geometric.hpp>

#include "combat/weapons/weapon_sounds.h"
#include "engine/audio/audio_engine.h"
#include "engine/physics/collider.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "mission/player/gameplay_hand.h"
#include "mission/player/holdable_sensor.h"

namespace Grimhollow::Gameplay::Weapons {

GunStabilizer::GunStabilizer() {
    // It stays on the gun and is taken by any free hand that reaches it.
    SetCanBePickedUp(false);
    SetCanBeReleased(false);
    SetAutoGrab(true);
}

void GunStabilizer::Describe(Smeltry::TypeBuilder<GunStabilizer>& t) {
    t.Field("releaseDistance", &GunStabilizer::releaseDistance);
    t.Field("reGrabCooldown", &GunStabilizer::reGrabCooldown);
    t.Field("trigger", &GunStabilizer::trigger);
}

// Goes through the hand so that both sides end the hold. Does nothing when no hand holds the grip.
void GunStabilizer::Release() {
    if (GameplayHand* hand = CurrentHand()) hand->Release();
}

void GunStabilizer::Update() {
    const GameplayHand* hand = CurrentHand();
    if (hand == nullptr) return;
    const HoldableSensor* sensor = hand->HoldableSensor();
    const glm::vec3 reach =
        sensor != nullptr ? sensor->GetTransform()->Position() : hand->GetTransform()->Position();
    // Reaching the limit exactly already releases: at 0.25 a hand 0.24 away keeps hold.
    if (glm::distance(GetTransform()->Position(), reach) >= releaseDistance) Release();
}

void GunStabilizer::OnItemGrabbed(GameplayHand*) {
    isStabilized = true;
    // A cooldown still running would otherwise switch the trigger back on while the grip is held.
    cooldownTimer.Stop();
    if (Smeltry::Collider* grip = trigger.Get()) grip->SetEnabled(false);
    Smeltry::AudioEngine::PostEvent(WeaponSounds::PLAY_SFX_UI_PLR_HAND_STABLE_GRAB, GetTrellin());
}

void GunStabilizer::OnItemReleased(GameplayHand*) {
    isStabilized = false;
    cooldownTimer.Start(reGrabCooldown, [this] {
        if (Smeltry::Collider* grip = trigger.Get()) grip->SetEnabled(true);
    });
    Smeltry::AudioEngine::PostEvent(WeaponSounds::PLAY_SFX_UI_PLR_HAND_STABLE_RELEASE, GetTrellin());
}

void GunStabilizer::OnDestroy() {
    // The pending callback captures this object, so it must not outlive it.
    cooldownTimer.Stop();
    AbstractHoldable::OnDestroy();
}

}  // namespace Grimhollow::Gameplay::Weapons
