#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/event/event.h"
#include "engine/event/subscriptions.h"
#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "foundation/di/i_dependency_destruction_handler.h"
#include "mission/navigation/move_mode.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace VORN::Tween {
class SequencedAnimation;
}

namespace Sockwell {
class DependencyContainer;
}

namespace Grimhollow::Gameplay::NavNodes {
class NavNode;
}

namespace Grimhollow::Gameplay {

class IPlayerTransformAccessService;
class IPlayerPauseMenuInvokerAccessService;

// Owns the node the player stands on and carries the player from node to node. Pausing is not
// allowed while a move runs; afterwards the target node decides. A request made while a move runs
// is dropped.
class PlayerMovementService final : public Smeltry::Object, public Sockwell::IDependencyDestructionHandler {
    SMELTRY_TYPE(PlayerMovementService, Smeltry::Object)

  public:
    static constexpr const char* kNoCurrentNodeMessage =
        "A fancy teleport flies the guide ball from the current node: the player stands on none yet";

    PlayerMovementService();
    ~PlayerMovementService() override;
    static void Describe(Smeltry::TypeBuilder<PlayerMovementService>& t);

    NavNodes::NavNode* CurrentNode() const { return currentNode.Get(); }
    bool IsMoving() const { return isMoving; }

    // The move itself is the service's own flow, so it ends whole even when the asker goes; `token`
    // only ends the asker's wait for it.
    Smeltry::Task<> RequestNavigation(Smeltry::Ref<NavNodes::NavNode> navNode, MoveMode mode,
                                      Smeltry::CancellationToken token = {});
    // Slides the current node, and the player on it, to `destination`; completes on the first frame
    // the slide no longer plays.
    Smeltry::Task<> MoveWithCurrentNode(glm::vec3 destination, float duration, float delay);
    void StopMovingWithCurrentNode();

    void HandleDependenciesDestroyed() override;

    Smeltry::Event<> OnLeft;
    Smeltry::Event<> OnArrived;
    Smeltry::Event<> OnRepositioned;
    Smeltry::Event<bool> OnMovingWithNode;
    Smeltry::Event<NavNodes::NavNode*> OnAboutToLeave;
    Smeltry::Event<NavNodes::NavNode*> OnAboutToArrive;

  private:
    Smeltry::Task<> Move(Smeltry::Ref<NavNodes::NavNode> navNode, MoveMode mode);
    Smeltry::Task<> Teleport(Smeltry::Ref<NavNodes::NavNode> navNode);
    Smeltry::Task<> FancyTeleport(Smeltry::Ref<NavNodes::NavNode> navNode);
    void InstantMove(NavNodes::NavNode& navNode);
    void FinishMove(const Smeltry::Ref<NavNodes::NavNode>& navNode);
    void HandleCurrentNodeRepositioned();
    void SetAllowPause(bool allow) const;

    Smeltry::Ref<NavNodes::NavNode> currentNode;
    Smeltry::Subscriptions currentNodeSubscriptions;
    Smeltry::Ref<IPlayerTransformAccessService> playerTransformAccessService;
    Smeltry::Ref<Sockwell::DependencyContainer> dependencyContainer;
    bool isMoving = false;
    std::shared_ptr<VORN::Tween::SequencedAnimation> moveAnimation;
};

}  // namespace Grimhollow::Gameplay
