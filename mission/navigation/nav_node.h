#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/actions/abstract_action_collection.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"
#include "mission/navigation/move_mode.h"

namespace Sockwell {
class DependencyContainer;
}

namespace Grimhollow::Gameplay {
class TimeService;
class PlayerHealthService;
class PlayerMovementService;
}  // namespace Grimhollow::Gameplay

namespace Grimhollow::Gameplay::Sensors {
class INodeAimFeedback;
}

namespace Grimhollow::Gameplay::NavNodes {

class NavNodeVisualizer;
class NavNodeBall;

// A place the player stands on. It knows where the player may go next, runs its authored arrival
// and leave actions (held while the game is paused or the player is dead), takes the gaze focus
// and carries the timings of the fade that ends a teleport here.
class NavNode : public Smeltry::Cogwork, public Sockwell::IDependencyInjectionCompleteHandler {
    SMELTRY_TYPE(NavNode, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<NavNode>& t);

    bool CanBeFocussed() const;
    bool CanBeNavigatedViaButtonPress() const { return isInteractable; }
    bool IsFocussed() const { return isFocussed; }
    bool AllowPausing() const { return allowPausingOnThisNode; }
    const std::string& Guid() const { return guid; }
    NavNodeVisualizer* Visualizer() const { return navNodeVisualizer.Get(); }
    NavNodeBall* Ball() const { return navNodeBall.Get(); }
    float BlackScreenShowDuration() const { return blackScreenShowDuration; }
    float BlackScreenHideDelay() const { return blackScreenHideDelay; }
    float BlackScreenHideDuration() const { return blackScreenHideDuration; }
    Tarsk::Utils::AsyncActions::ActionSequence* ArrivalActions() const { return arrivalActions.Get(); }
    Tarsk::Utils::AsyncActions::ActionSequence* LeaveActions() const { return leaveActions.Get(); }

    void SetCanBeFocussed(bool value) { canBeFocussed = value; }
    void SetInteractableState(bool value) { isInteractable = value; }
    const std::vector<Smeltry::Ref<NavNode>>& GetNextNodes() const { return nextNodes; }

    // The movement service's calls: the arrival actions start, or the arrival run is cancelled
    // and the leave actions start; OnPlayerLeft follows the last leave action.
    void NotifyArrived();
    void NotifyLeft();
    void NotifyFocus();
    void NotifyEndFocus();

    void Reposition(const glm::vec3& targetPosition);
    // The guide ball's flight from here to `targetNavNode`.
    Smeltry::Task<> AnimatePath(Smeltry::Ref<NavNode> targetNavNode);
    Smeltry::Task<> RequestNavigation(MoveMode mode);
    // A fancy teleport here that ends quietly when this node goes first.
    void RequestNavigation();

    // The continue condition of both action runs.
    bool ShouldContinueActions() const;

    void HandleDependencyInjectionComplete() override;

    Smeltry::Event<> OnReceivedFocus;
    Smeltry::Event<> OnLostFocus;
    Smeltry::Event<> OnRepositioned;
    Smeltry::Event<> OnPlayerArrived;
    Smeltry::Event<> OnPlayerLeft;

    std::string guid;
    std::vector<Smeltry::Ref<NavNode>> nextNodes;
    Smeltry::Ref<Tarsk::Utils::AsyncActions::ActionSequence> arrivalActions;
    Smeltry::Ref<Tarsk::Utils::AsyncActions::ActionSequence> leaveActions;
    Smeltry::Ref<NavNodeVisualizer> navNodeVisualizer;
    Smeltry::Ref<NavNodeBall> navNodeBall;
    bool isInteractable = false;
    bool allowPausingOnThisNode = true;
    float blackScreenShowDuration = 0.12f;
    float blackScreenHideDelay = 0.0f;
    float blackScreenHideDuration = 0.12f;
    bool canBeFocussed = false;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    // The context every run of the node's steps shares: its continue condition and the node
    // itself, made once as the node starts, so an arrival or a leaving in play builds none.
    Tarsk::Utils::AsyncActions::ActionContext MakeContext();
    Smeltry::Task<> RunLeaveActions(Tarsk::Utils::AsyncActions::ActionContext context);
    Smeltry::Task<> NavigateHere(Smeltry::CancellationToken token);
    Sensors::INodeAimFeedback* Feedback() const;

    Smeltry::Ref<TimeService> timeService;
    Smeltry::Ref<PlayerMovementService> playerMovementService;
    Smeltry::Ref<Sockwell::DependencyContainer> dependencyContainer;
    // Looked up rather than injected: the hub and the range have no player health.
    Smeltry::Ref<PlayerHealthService> playerHealthService;
    std::unique_ptr<Smeltry::CancellationTokenSource> cancellationTokenSource;
    Smeltry::Ref<Smeltry::Component> nodeFeedback;
    bool isFocussed = false;
    std::optional<Tarsk::Utils::AsyncActions::ActionContext> actionContext;
};

}  // namespace Grimhollow::Gameplay::NavNodes
