#pragma once

namespace Smeltry {
class Transform;
}

namespace Grimhollow::Gameplay {

// A session service that knows where the player is.
class IPlayerTransformAccessService {
  public:
    virtual ~IPlayerTransformAccessService() = default;
    // The player's transform; null while there is no player.
    virtual Smeltry::Transform* PlayerTransform() const = 0;
};

}  // namespace Grimhollow::Gameplay
