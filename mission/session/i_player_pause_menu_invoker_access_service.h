#pragma once

namespace Grimhollow::Gameplay::UI::PauseMenu {
class PauseMenuInvoker;
}

namespace Grimhollow::Gameplay {

// The component of the player's rig that opens the pause menu.
class IPlayerPauseMenuInvokerAccessService {
  public:
    virtual ~IPlayerPauseMenuInvokerAccessService() = default;
    virtual UI::PauseMenu::PauseMenuInvoker* PauseMenuInvoker() const = 0;
};

}  // namespace Grimhollow::Gameplay
