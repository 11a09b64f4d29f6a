#pragma once

namespace Grimhollow::Save {
class ILoadout;
}

namespace Grimhollow::Gameplay {

// The loadout the session plays with; perks are asked through it.
class ILoadoutService {
  public:
    virtual ~ILoadoutService() = default;
    virtual Save::ILoadout* CurrentLoadout() const = 0;
};

}  // namespace Grimhollow::Gameplay
