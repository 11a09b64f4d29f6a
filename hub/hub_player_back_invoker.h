#pragma once

#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay {
class PlayerMovementService;
}
namespace Grimhollow::Gameplay::NavNodes {
class NavNode;
}

namespace Grimhollow::Hub {

// The hub's back action: the pointing hand's cancel button. It stays silent at the root node (the
// entrance, where there is nothing to go back from) and while locked (a mission is being launched).
// Menus listen while the player stands at their node.
class HubPlayerBackInvoker : public Smeltry::Cogwork {
    SMELTRY_TYPE(HubPlayerBackInvoker, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<HubPlayerBackInvoker>& t);

    bool IsLocked() const { return isLocked; }
    void SetIsLocked(bool locked) { isLocked = locked; }
    void SetRootNode(Gameplay::NavNodes::NavNode* node);
    Gameplay::NavNodes::NavNode* RootNode() const { return rootNode.Get(); }

    Smeltry::Event<> OnBack;

  protected:
    void Update() override;

  private:
    Smeltry::Ref<Gameplay::PlayerMovementService> movementService;
    Smeltry::Ref<Gameplay::NavNodes::NavNode> rootNode;
    bool isLocked = false;
};

}  // namespace Grimhollow::Hub
