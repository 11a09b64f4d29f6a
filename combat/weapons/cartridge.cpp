/*
 * Wraps a single bullet as a round: Init and ResetTransform make both ready for use, detonation
 * launches the bullet, and the bullet's stop comes back as the round's OnStopFlying. The ids it
 * reports are the bullet's, or 0 without one.
 */
#include "combat/weapons/cartridge.h"

#include "combat/weapons/bullet.h"
#include "combat/weapons/bullet_helper.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/renderer.h"

namespace Grimhollow::Gameplay::Weapons {

void Cartridge::Describe(Smeltry::TypeBuilder<Cartridge>& t) {
    t.Field("bullet", &Cartridge::bullet);
    t.Field("caseRenderer", &Cartridge::caseRenderer);
}

void Cartridge::Init() {
    Ammo::Init();
    if (Weapons::Bullet* b = bullet.Get()) b->Init();
    isLoaded = false;
}

void Cartridge::ResetTransform(Smeltry::Transform* parent) {
    Ammo::ResetTransform(parent);
    // The bullet is put back under the cartridge after the cartridge itself has been placed.
    if (Weapons::Bullet* b = bullet.Get()) b->ResetTransform(GetTransform());
    isLoaded = false;
}

std::uint32_t Cartridge::GetBulletId() const {
    const Weapons::Bullet* b = bullet.Get();
    return b != nullptr ? b->ID() : 0;
}

std::uint32_t Cartridge::GetDetonationId() const {
    const Weapons::Bullet* b = bullet.Get();
    return b != nullptr ? b->DetonationID() : 0;
}

void Cartridge::HandleDetonation(Gun* gun) {
    Weapons::Bullet* b = bullet.Get();
    // Without a bullet nothing is launched, and no stop is ever reported for this round.
    if (b == nullptr) return;
    // The bullet flies on its own and may stop after its cartridge is gone with its magazine.
    const Smeltry::Ref<Cartridge> self(this);
    b->Launch(gun, BulletHelper::NextDetonateID(), GetBonusDamageMultiplier(), [self](bool isHit) {
        if (Cartridge* cartridge = self.Get()) cartridge->OnStopFlying.Invoke(cartridge, isHit);
    });
}

}  // namespace Grimhollow::Gameplay::Weapons
