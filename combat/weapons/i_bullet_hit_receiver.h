#pragma once

namespace Smeltry {
struct RaycastHit;
}

namespace Grimhollow::Gameplay::Weapons {

class Bullet;

// Anything that wants to know that a bullet struck it (body parts, barrels, targets, loot).
class IBulletHitReceiver {
  public:
    virtual ~IBulletHitReceiver() = default;
    virtual void HandleBulletHit(Bullet* bullet, const Smeltry::RaycastHit& hit) = 0;
};

}  // namespace Grimhollow::Gameplay::Weapons
