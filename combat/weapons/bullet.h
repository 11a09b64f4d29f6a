#pragma once

namespace Grimhollow::Gameplay::Weapons {

// One shot in flight.
class Bullet {
  public:
    virtual ~Bullet() = default;
};

}  // namespace Grimhollow::Gameplay::Weapons
