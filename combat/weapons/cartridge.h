/*
 * Declares the round that holds exactly one bullet and answers the questions asked of any ammo
 * from it.
 */
#pragma once

#include "combat/weapons/ammo.h"

namespace Grimhollow::Gameplay::Weapons {

class Bullet;

// A round with one bullet.
class Cartridge : public Ammo {
    SMELTRY_TYPE(Cartridge, Ammo)

  public:
    static void Describe(Smeltry::TypeBuilder<Cartridge>& t);

    void Init() override;
    void ResetTransform(Smeltry::Transform* parent) override;
    bool IsValid() const override { return bullet.Get() != nullptr; }
    Smeltry::Renderer* CaseRenderer() const override { return caseRenderer.Get(); }
    std::uint32_t GetBulletId() const override;
    std::uint32_t GetDetonationId() const override;
    // Inside this class the plain name Bullet means this method, so the type has to be written
    // Weapons::Bullet.
    Weapons::Bullet* Bullet() const { return bullet.Get(); }

    Smeltry::Ref<Weapons::Bullet> bullet;
    Smeltry::Ref<Smeltry::Renderer> caseRenderer;

  protected:
    void HandleDetonation(Gun* gun) override;
};

}  // namespace Grimhollow::Gameplay::Weapons
