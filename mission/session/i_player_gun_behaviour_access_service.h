#pragma once

namespace Grimhollow::Gameplay {

class AbstractPlayerGunBehaviour;

// The mission rig's gun behaviour: the player's guns and their shots.
class IPlayerGunBehaviourAccessService {
  public:
    virtual ~IPlayerGunBehaviourAccessService() = default;
    virtual Gameplay::AbstractPlayerGunBehaviour* GunBehaviour() const = 0;
};

}  // namespace Grimhollow::Gameplay
