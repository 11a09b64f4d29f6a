#pragma once

namespace Smeltry {
class Transform;
}

namespace Grimhollow::Gameplay {

// The player's tracked head, where sounds aimed at the player are posted.
class IPlayerHeadAccessService {
  public:
    virtual ~IPlayerHeadAccessService() = default;
    virtual Smeltry::Transform* PlayerHead() const = 0;
};

}  // namespace Grimhollow::Gameplay
