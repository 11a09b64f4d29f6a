/*
 * Detects the landing of a thrown zombie by casting a small sphere downwards. Start stores the
 * blast animation and takes the flying callback in the rig's data, which switches this component
 * on and off. Once the body has stopped rising, the first contact in Update clears the flying flag
 * and lets the stored animation continue.
 */
#include "combat/enemies/zombie_flying_collision.h"

#include "combat/animation/animation_system.h"
#include "combat/enemies/zombie_rig.h"
#include "core/config/identifiers.h"
#include "engine/math/vector3.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Enemies {

namespace Ids = Config::Identifiers;

void ZombieFlyingCollision::Describe(Smeltry::TypeBuilder<ZombieFlyingCollision>& t) {
    t.Field("sensorRadius", &ZombieFlyingCollision::sensorRadius);
    t.Field("sensorDistance", &ZombieFlyingCollision::sensorDistance);
    t.Field("collideableLayerMask", &ZombieFlyingCollision::collideableLayerMask);
}

void ZombieFlyingCollision::Start() {
    zombieRig = GetComponentInParent<ZombieRig>(true);
    ZombieRig* rig = zombieRig.Get();
    if (rig == nullptr) return;
    explosionAnimationGroup = rig->GetAnimationGroup(Ids::ZombieAnimations::KILL_EXPLOSION);
    // The callback holds a Ref instead of a bare this, so a call that comes after the component is
    // gone finds null and does nothing.
    Smeltry::Ref<ZombieFlyingCollision> self(this);
    rig->Data().OnFlyingChanged = [self](bool flying) {
        if (ZombieFlyingCollision* sensor = self.Get()) sensor->HandleFlyingChanged(flying);
    };
    // The zombie may already be flying by now, a change the callback was too late to hear.
    SetEnabled(rig->Data().IsFlying());
}

void ZombieFlyingCollision::OnDestroy() {
    if (ZombieRig* rig = zombieRig.Get()) rig->Data().OnFlyingChanged = nullptr;
}

void ZombieFlyingCollision::HandleFlyingChanged(bool flying) {
    SetEnabled(flying);
}

void ZombieFlyingCollision::Update() {
    ZombieRig* rig = zombieRig.Get();
    if (rig == nullptr || !rig->Data().IsFlying()) return;
    // Without a rigidbody the rising test is skipped and the cast alone decides.
    const Smeltry::Rigidbody* body = rig->Rigidbody();
    // Still rising: it cannot have landed yet.
    if (body != nullptr && body->velocity().y > 0.0f) return;
    const int count = Smeltry::Physics::SphereCastNonAlloc(
        GetTransform()->Position(), sensorRadius, Smeltry::Vector3::down(), collisionHits, sensorDistance,
        collideableLayerMask, Smeltry::QueryTriggerInteraction::Ignore);
    // The hits themselves are not read; their number is enough to tell a landing.
    if (count <= 0) return;
    rig->Data().SetIsFlying(false);
    if (Animation::AnimationSystem* system = rig->AnimationSystem()) {
        if (Animation::AnimationLayer* layer = system->FindLayer(Ids::ZombieAnimationLayers::ACTION_LAYER))
            layer->ContinueAnimation(explosionAnimationGroup.Get());
    }
}

}  // namespace Grimhollow::Gameplay::Enemies
