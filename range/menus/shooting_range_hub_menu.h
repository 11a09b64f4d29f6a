#pragma once

#include "core/config/vellum_dropdowns.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "hub/ui/abstract_hub_menu.h"

namespace Grimhollow::Gameplay {
class IPlayerHubBackInvokerAccessService;
class PlayerMovementService;
}  // namespace Grimhollow::Gameplay
namespace Grimhollow::Gameplay::NavNodes {
class NavNode;
}
namespace Grimhollow::Hub::UI {
class CanvasAnimator;
}

namespace Grimhollow::ShootingRange {

// The hub's small menu at the range node: it shows the range's entry panel and sends the player
// back to its root node on the back action.
class ShootingRangeHubMenu : public Hub::UI::AbstractHubMenu {
    SMELTRY_TYPE(ShootingRangeHubMenu, Hub::UI::AbstractHubMenu)

  public:
    static void Describe(Smeltry::TypeBuilder<ShootingRangeHubMenu>& t);

    void HubMenuActivated(bool active) override;
    void HandleBackRequested() override;
    void Show() override;
    void Hide() override;

    Smeltry::Ref<Hub::UI::CanvasAnimator> hubUi;
    Smeltry::Ref<Hub::UI::CanvasAnimator> uiElements;
    Smeltry::Ref<Gameplay::NavNodes::NavNode> rootNode;
    Utils::VellumDropdowns::WiseEvent closeSound;

  private:
    Smeltry::Ref<Gameplay::PlayerMovementService> playerMovement;
    Smeltry::Ref<Gameplay::IPlayerHubBackInvokerAccessService> backInvokerAccessService;
};

}  // namespace Grimhollow::ShootingRange
