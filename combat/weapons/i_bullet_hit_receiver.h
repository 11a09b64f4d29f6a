#pragma once

namespace Smeltry {
struct RaycastHit;
}

namespace Grimhollow::Gameplay::Weapons {

class Bullet;

class IBulletHitReceiver {
  public:
    virtual ~IBulletHitReceiver() = default;
    virtual void HandleBulletHit(Bullet* bullet, const Smeltry::RaycastHit& hit) = 0;
};

}  // namespace Grimhollow::Gameplay::Weapons
