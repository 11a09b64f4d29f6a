#pragma once

namespace Smeltry {
class Transform;
}

namespace Grimhollow::Gameplay {

// A session service that knows where the player is. The gameplay scenes' sessions register the
// player access services that implement it once the session room is built; until then, only
// this seam exists, so sound and sensors can be written against it.
class IPlayerTransformAccessService {
  public:
    virtual ~IPlayerTransformAccessService() = default;
    // The player's transform; null while there is no player.
    virtual Smeltry::Transform* PlayerTransform() const = 0;
};

}  // namespace Grimhollow::Gameplay
