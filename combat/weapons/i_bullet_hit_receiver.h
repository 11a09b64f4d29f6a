#pragma once

#include "engine/physics/raycast_hit.h"

namespace Grimhollow::Gameplay::Weapons {

class Bullet;

// Something a bullet's ray can hit that wants to know.
class IBulletHitReceiver {
  public:
    virtual ~IBulletHitReceiver() = default;
    virtual void HandleBulletHit(Bullet* bullet, const Smeltry::RaycastHit& hit) = 0;
};

}  // namespace Grimhollow::Gameplay::Weapons
