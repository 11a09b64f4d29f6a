#pragma once

#include <vector>

#include "engine/event/subscriptions.h"
#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "foundation/di/i_dependency_destruction_handler.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Gameplay::NavNodes {
class NavNode;
}

namespace Grimhollow::Gameplay {

class PlayerMovementService;

// Shows the route ahead of the node the player stands on, three steps deep, and hides all of it
// the moment the player leaves a node.
class NavNodeVisualizationService final : public Smeltry::Object,
                                          public Sockwell::IDependencyInjectionCompleteHandler,
                                          public Sockwell::IDependencyDestructionHandler {
    SMELTRY_TYPE(NavNodeVisualizationService, Smeltry::Object)

  public:
    static constexpr int kMaxDepth = 3;

    static void Describe(Smeltry::TypeBuilder<NavNodeVisualizationService>& t);

    // Takes every active node of the loaded scenes, once they are loaded.
    void Init();
    void ShowNetworkFrom(NavNodes::NavNode* navNode, bool instant);
    void HideNetworkFrom(NavNodes::NavNode* navNode, bool instant);
    void HideAllInstant();

    const std::vector<Smeltry::Ref<NavNodes::NavNode>>& CollectedNodes() const { return navNodes; }

    void HandleDependencyInjectionComplete() override;
    void HandleDependenciesDestroyed() override;

  private:
    void ShowRecursively(NavNodes::NavNode& navNode, int depth, bool instant);
    void HideRecursively(NavNodes::NavNode& navNode, int depth, bool instant);
    void HandleAboutToLeave(NavNodes::NavNode* navNode);
    void HandleAboutToArrive(NavNodes::NavNode* navNode);

    Smeltry::Ref<PlayerMovementService> playerMovementService;
    Smeltry::Subscriptions movementSubscriptions;
    int maxDepth = kMaxDepth;
    std::vector<Smeltry::Ref<NavNodes::NavNode>> navNodes;
};

}  // namespace Grimhollow::Gameplay
