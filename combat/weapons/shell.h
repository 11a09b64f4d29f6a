#pragma once

#include <vector>

#include "combat/weapons/ammo.h"
#include "foundation/utils/ranged_value.h"

namespace Grimhollow::Gameplay::Weapons {

class Bullet;

// A round with a load of pellets. One shot is one hit or one miss: the first pellet that stops in
// a target decides it as a hit, else the last pellet's miss does.
class Shell : public Ammo {
    SMELTRY_TYPE(Shell, Ammo)

  public:
    static void Describe(Smeltry::TypeBuilder<Shell>& t);

    void Init() override;
    void ResetTransform(Smeltry::Transform* parent) override;
    bool IsValid() const override;
    Smeltry::Renderer* CaseRenderer() const override;
    std::uint32_t GetBulletId() const override { return 0; }
    std::uint32_t GetDetonationId() const override { return detonationID; }
    const std::vector<Smeltry::Ref<Bullet>>& Pellets() const { return pellets; }

    std::vector<Smeltry::Ref<Bullet>> pellets;
    Smeltry::Ref<Smeltry::Rigidbody> shellRigidbody;
    Smeltry::Ref<Smeltry::Renderer> shellVisualBefore;
    Smeltry::Ref<Smeltry::Renderer> shellVisualAfter;
    Tarsk::Utils::RangedValue spreadAngle{-1.5f, 1.5f};

  protected:
    void HandleDetonation(Gun* gun) override;

  private:
    void HandlePelletStopped(bool isHit);
    void ShowVisual(bool fired);

    std::uint32_t detonationID = 0;
    int totalFlyingPellets = 0;
};

}  // namespace Grimhollow::Gameplay::Weapons
