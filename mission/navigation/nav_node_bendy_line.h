#pragma once

#include <glm/vec3.hpp>

#include "engine/math/animation_curve.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"

namespace Smeltry {
class LineRenderer;
class SpriteRenderer;
}  // namespace Smeltry

namespace Grimhollow::Gameplay {
class IPlayerNavigationBehaviourAccessService;
class PlayerNavigationBehaviour;
}  // namespace Grimhollow::Gameplay

namespace Grimhollow::Gameplay::NavNodes {

class NavNode;

// The guide line from the node the player stands on towards the next node they look at: it starts
// near the eyes while the gaze is elsewhere and settles into an arc between the nodes as the gaze
// turns along the route, with an arrow floating ahead of the eyes.
class NavNodeBendyLine : public Smeltry::Cogwork, public Sockwell::IDependencyInjectionCompleteHandler {
    SMELTRY_TYPE(NavNodeBendyLine, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<NavNodeBendyLine>& t);

    void Show(bool instant);
    void Hide(bool instant);
    // The frame's work: follow the gaze and redraw the curve.
    void Refresh();
    void BuildCurve();

    NavNode* NextNode() const { return nextNode.Get(); }
    const glm::vec3& ControlPointA() const { return controlPointA; }
    const glm::vec3& ControlPointB() const { return controlPointB; }

    void HandleDependencyInjectionComplete() override;

    Smeltry::Ref<NavNode> originNode;
    Smeltry::Ref<Smeltry::LineRenderer> lineRenderer;
    Smeltry::Ref<Smeltry::SpriteRenderer> arrowRenderer;
    int positionCount = 10;
    float controlPointYOffset = 0.1f;
    float cameraForwardDistance = 3.0f;
    float cameraUpDistance = 1.0f;
    Smeltry::AnimationCurve lineAlphaDotProductCurve;
    Smeltry::AnimationCurve arrowAlphaDotProductCurve;
    float arrowDistance = 1.0f;
    float arrowLookatYOffset = 1.0f;

  protected:
    void Update() override { Refresh(); }

  private:
    Smeltry::Ref<IPlayerNavigationBehaviourAccessService> playerNavigationBehaviourAccessService;
    glm::vec3 start{0.0f};
    glm::vec3 end{0.0f};
    glm::vec3 controlPointA{0.0f};
    glm::vec3 controlPointB{0.0f};
    Smeltry::Ref<Smeltry::Transform> cameraTransform;
    Smeltry::Ref<NavNode> nextNode;
    Smeltry::Ref<PlayerNavigationBehaviour> playerNavigationBehaviour;
};

}  // namespace Grimhollow::Gameplay::NavNodes
