#pragma once

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/update/distributive_update_list.h"
#include "foundation/update/distributive_update_system.h"

namespace Grimhollow::Core::Input {
class InputConsumer;
}

namespace Grimhollow::Gameplay::NavNodes {
class NavNode;
}

namespace Grimhollow::Gameplay {

class PlayerMovementService;

// On the mission rig: works out which next node the player looks at, and moves there when the
// action button is let go.
class PlayerNavigationBehaviour : public Smeltry::Cogwork,
                                  public Tarsk::Utils::DistributiveUpdate::IDistributedUpdateReceiver {
    SMELTRY_TYPE(PlayerNavigationBehaviour, Smeltry::Cogwork)

  public:
    using Rank = Tarsk::Utils::DistributiveUpdate::DistributiveUpdateSystem::Rank;

    static void Describe(Smeltry::TypeBuilder<PlayerNavigationBehaviour>& t);

    // The next node with the gaze focus, or null.
    NavNodes::NavNode* LookAtNode() const { return lookAtNode.Get(); }
    float DotThreshold() const { return dotThreshold; }

    // The gaze check, once per period of the rank.
    void DistributedUpdate() override;

    float angleThreshold = 30.0f;
    Rank updateRank = Rank::Normal;
    Smeltry::Ref<Core::Input::InputConsumer> inputConsumer;

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    Smeltry::Ref<PlayerMovementService> playerMovementService;
    Smeltry::Ref<NavNodes::NavNode> lookAtNode;
    float dotThreshold = 0.0f;
    bool registered = false;
};

}  // namespace Grimhollow::Gameplay
