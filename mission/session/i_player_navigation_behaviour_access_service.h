#pragma once

namespace Grimhollow::Gameplay {

class PlayerNavigationBehaviour;

// The mission rig's component that turns gaze and the action button into moves between nodes.
class IPlayerNavigationBehaviourAccessService {
  public:
    virtual ~IPlayerNavigationBehaviourAccessService() = default;
    virtual Gameplay::PlayerNavigationBehaviour* PlayerNavigationBehaviour() const = 0;
};

}  // namespace Grimhollow::Gameplay
