#pragma once

#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "hub/ui/abstract_hub_menu.h"

namespace Smeltry {
class Button;
}
namespace Tarsk::SceneMagic {
class SceneConfig;
}
namespace Grimhollow::Gameplay {
class IPlayerHubBackInvokerAccessService;
class PlayerMovementService;
}  // namespace Grimhollow::Gameplay
namespace Grimhollow::Gameplay::NavNodes {
class NavNode;
}
namespace Grimhollow::Hub {
class HubEntryPoint;
namespace UI {
class CanvasAnimator;
}
}  // namespace Grimhollow::Hub

namespace Grimhollow::Arcade {

// The hub's arcade entrance: its button ends the hub's session, marks the arcade as played in the
// save and loads the arcade landing page, which starts the run.
class ArcadeModeAccessGui : public Smeltry::Cogwork {
    SMELTRY_TYPE(ArcadeModeAccessGui, Smeltry::Cogwork)

  public:
    static constexpr const char* kEnteringMessage = "Entering the arcade from the hub";

    static void Describe(Smeltry::TypeBuilder<ArcadeModeAccessGui>& t);

    void LoadArcadeMode();

    Smeltry::Ref<Smeltry::Button> loadArcadeModeButton;
    Smeltry::Ref<Hub::HubEntryPoint> hubEntryPoint;
    Smeltry::Ref<Tarsk::SceneMagic::SceneConfig> arcadeModeConfig;

  protected:
    void Start() override;
    void OnDestroy() override;
};

// The hub menu at the arcade node, hosting the entrance; the hub's back action leaves for the
// root node.
class ArcadeModeHubMenu : public Hub::UI::AbstractHubMenu {
    SMELTRY_TYPE(ArcadeModeHubMenu, Hub::UI::AbstractHubMenu)

  public:
    static void Describe(Smeltry::TypeBuilder<ArcadeModeHubMenu>& t);

    void HubMenuActivated(bool active) override;
    void HandleBackRequested() override;
    void Show() override;
    void Hide() override;

    Smeltry::Ref<Gameplay::PlayerMovementService> playerMovement;
    Smeltry::Ref<Gameplay::IPlayerHubBackInvokerAccessService> backInvokerAccessService;
    Smeltry::Ref<Hub::UI::CanvasAnimator> hubUi;
    Smeltry::Ref<Hub::UI::CanvasAnimator> uiElements;
    Smeltry::Ref<Gameplay::NavNodes::NavNode> rootNode;
};

}  // namespace Grimhollow::Arcade
