#pragma once

namespace Grimhollow::Gameplay::Damage {

class ExplosionImpactInfo;

// Anything a blast reaches through an explosion target.
class IExplosionReceiver {
  public:
    virtual ~IExplosionReceiver() = default;
    // Each receiver gets a copy of its own.
    virtual void ReceiveExplosion(ExplosionImpactInfo info) = 0;
};

}  // namespace Grimhollow::Gameplay::Damage
