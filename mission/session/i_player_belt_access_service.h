#pragma once

namespace Grimhollow::Gameplay {

class PlayerBelt;

// The mission rig's belt with its magazine reloaders and holster.
class IPlayerBeltAccessService {
  public:
    virtual ~IPlayerBeltAccessService() = default;
    virtual Gameplay::PlayerBelt* Belt() const = 0;
};

}  // namespace Grimhollow::Gameplay
