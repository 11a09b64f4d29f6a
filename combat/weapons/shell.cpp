/*
 * Fires a load of pellets as one shot and reports a single result for it. HandleDetonation
 * launches the pellets with one shared detonation id and gives each a callback into
 * HandlePelletStopped, which counts them down and raises OnStopFlying once. ResetTransform puts
 * the case and the pellets back and shows the unfired visual again.
 */
#include "combat/weapons/shell.h"

#include "combat/weapons/bullet.h"
#include "combat/weapons/bullet_helper.h"
#include "engine/math/quaternion.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/renderer.h"
#include "engine/scene/transform.h"
#include "foundation/game_utils/rigidbody_extension.h"

namespace Grimhollow::Gameplay::Weapons {

void Shell::Describe(Smeltry::TypeBuilder<Shell>& t) {
    t.Field("pellets", &Shell::pellets);
    t.Field("shellRigidbody", &Shell::shellRigidbody);
    t.Field("shellVisualBefore", &Shell::shellVisualBefore);
    t.Field("shellVisualAfter", &Shell::shellVisualAfter);
    t.Field("spreadAngle", &Shell::spreadAngle);
}

void Shell::Init() {
    Ammo::Init();
    for (const auto& pellet : pellets) {
        if (Bullet* b = pellet.Get()) b->Init();
    }
    ShowVisual(false);
}

void Shell::ResetTransform(Smeltry::Transform* parent) {
    Ammo::ResetTransform(parent);
    // The body is attached to the same parent that the transform has just been put under.
    if (Smeltry::Rigidbody* body = shellRigidbody.Get()) Utils::RigidbodyExtension::Attach(body, parent);
    for (const auto& pellet : pellets) {
        if (Bullet* b = pellet.Get()) b->ResetTransform(GetTransform());
    }
    ShowVisual(false);
}

bool Shell::IsValid() const {
    for (const auto& pellet : pellets) {
        // One empty slot makes the shell invalid, while an empty list counts as valid.
        if (pellet.Get() == nullptr) return false;
    }
    return true;
}

Smeltry::Renderer* Shell::CaseRenderer() const {
    Smeltry::Renderer* before = shellVisualBefore.Get();
    if (before != nullptr && before->Enabled()) return before;
    return shellVisualAfter.Get();
}

void Shell::HandleDetonation(Gun* gun) {
    // The count is set before the first launch, so a pellet that stops at once already finds it.
    totalFlyingPellets = static_cast<int>(pellets.size());
    detonationID = BulletHelper::NextDetonateID();
    const float bonus = GetBonusDamageMultiplier();
    for (const auto& pellet : pellets) {
        Bullet* b = pellet.Get();
        if (b == nullptr) continue;
        // Each pellet draws its own pitch and yaw from spreadAngle, by default -1.5 to 1.5
        // degrees, without roll.
        b->GetTransform()->SetLocalRotation(
            Smeltry::Quaternion::Euler({spreadAngle.Random(), spreadAngle.Random(), 0.0f}));
        b->Launch(gun, detonationID, bonus, [self = Smeltry::Ref<Shell>(this)](bool isHit) {
            if (Shell* shell = self.Get()) shell->HandlePelletStopped(isHit);
        });
    }
    ShowVisual(true);
}

void Shell::HandlePelletStopped(bool isHit) {
    // A hit sets the count to 0, so later stops end here. With 8 pellets, two misses and then a
    // hit give one true event, and the other five are ignored.
    if (totalFlyingPellets <= 0) return;
    if (isHit) {
        totalFlyingPellets = 0;
        OnStopFlying.Invoke(this, true);
        return;
    }
    if (--totalFlyingPellets == 0) OnStopFlying.Invoke(this, false);
}

void Shell::ShowVisual(bool fired) {
    if (Smeltry::Renderer* before = shellVisualBefore.Get()) before->SetEnabled(!fired);
    if (Smeltry::Renderer* after = shellVisualAfter.Get()) after->SetEnabled(fired);
}

}  // namespace Grimhollow::Gameplay::Weapons
