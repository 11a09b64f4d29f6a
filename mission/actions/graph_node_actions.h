#pragma once

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/transform.h"
#include "foundation/actions/i_action.h"
#include "foundation/di/i_dependency_destruction_handler.h"
#include "mission/navigation/move_mode.h"

namespace Grimhollow::Gameplay {
class MissionConfigAccessService;
class NavNodeVisualizationService;
class PlayerMovementService;
}  // namespace Grimhollow::Gameplay

namespace Grimhollow::Gameplay::NavNodes {
class NavNode;
class PlayerActionIcon;
}  // namespace Grimhollow::Gameplay::NavNodes

// The node actions that drive the route itself: moving on, the route's checkpoint node, what the
// route shows and where the player must look.
namespace Grimhollow::Gameplay::NavNodes::Actions {

using Tarsk::Utils::AsyncActions::ActionContext;

// Carries the player to the node's first active next node once the node's work is done: after a
// real-time delay, and once the player has looked at that node without a break for a moment.
class MoveToNextNode : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAsyncAction {
    SMELTRY_TYPE(MoveToNextNode, Smeltry::Cogwork)

  public:
    static constexpr const char* kSeveralNextNodesMessage =
        "This encounter is configured to auto navigate after completed, but it has more than 1 \"Next "
        "Node\". It "
        "will navigate to the first one in the list";

    static void Describe(Smeltry::TypeBuilder<MoveToNextNode>& t);
    Smeltry::Task<> Exec(ActionContext context) override;

    float delay = 0.65f;
    float focusTimeRequired = 0.1f;
    float focusTimeElapsed = 0.0f;
    Smeltry::Ref<NavNode> nextNode;

  protected:
    void Update() override;
};

class MoveToNodeAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(MoveToNodeAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<MoveToNodeAction>& t);
    void Exec(ActionContext& context) override;

    Smeltry::Ref<NavNode> node;
    MoveMode moveMode = MoveMode::FancyTeleport;
};

// Slides the node the player stands on, with the player, to a place.
class MovePlayerAction : public Smeltry::Cogwork,
                         public Tarsk::Utils::AsyncActions::IAsyncAction,
                         public Sockwell::IDependencyDestructionHandler {
    SMELTRY_TYPE(MovePlayerAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<MovePlayerAction>& t);
    Smeltry::Task<> Exec(ActionContext context) override;
    void HandleDependenciesDestroyed() override;

    Smeltry::Ref<PlayerMovementService> playerMovementService;
    Smeltry::Ref<Smeltry::Transform> newPositionTransform;
    float delay = 0.3f;
    float moveDuration = 0.5f;
    bool waitUntilArrived = false;
};

// Stores the node the next attempt starts from when the player dies after it.
class SetEntryNodeAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(SetEntryNodeAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<SetEntryNodeAction>& t);
    void Exec(ActionContext& context) override;

    Smeltry::Ref<MissionConfigAccessService> missionConfigAccessService;
    bool currentNode = true;
    Smeltry::Ref<NavNode> targetNode;
};

class SetNetworkVisibility : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(SetNetworkVisibility, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<SetNetworkVisibility>& t);
    void Exec(ActionContext& context) override;

    Smeltry::Ref<NavNodeVisualizationService> navNodeVisualizationService;
    bool isVisible = true;
    bool instant = true;
};

class EnableConnectionRenderingAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(EnableConnectionRenderingAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<EnableConnectionRenderingAction>& t);
    void Exec(ActionContext& context) override;

    bool isEnabled = true;
};

class EnableNextFocusabilityAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(EnableNextFocusabilityAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<EnableNextFocusabilityAction>& t);
    void Exec(ActionContext& context) override;

    bool isFocusable = true;
};

// Holds the node's actions until the player has looked at its action icon for long enough.
class LookAtPlayerActionIconAction : public Smeltry::Cogwork,
                                     public Tarsk::Utils::AsyncActions::IAsyncAction {
    SMELTRY_TYPE(LookAtPlayerActionIconAction, Smeltry::Cogwork)

  public:
    static constexpr const char* kNoIconMessage =
        "This node does not have a PlayerActionIcon set on it's NavNodeVisualizer";

    static void Describe(Smeltry::TypeBuilder<LookAtPlayerActionIconAction>& t);
    Smeltry::Task<> Exec(ActionContext context) override;

    Smeltry::Ref<Smeltry::Transform> overrideLookTarget;
    float lookAngleThreshold = 20.0f;
    float lookTimeRequired = 1.0f;
    Smeltry::Ref<PlayerActionIcon> playerActionIcon;
    float dotThreshold = 0.0f;
    float lookTimeElapsed = 0.0f;
    bool isActive = false;

  protected:
    void Awake() override;
    void Update() override;
};

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
