#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace VORN::Tween {
class AbstractAnimation;
}

namespace Grimhollow::Gameplay::NavNodes {

class NavNode;

// The straight line from one node to a next node, drawn from ring edge to ring edge.
class NavNodeConnectionVisualizer : public Smeltry::Cogwork {
    SMELTRY_TYPE(NavNodeConnectionVisualizer, Smeltry::Cogwork)

  public:
    static constexpr float kAnimationDuration = 0.4f;

    NavNodeConnectionVisualizer();
    ~NavNodeConnectionVisualizer() override;
    static void Describe(Smeltry::TypeBuilder<NavNodeConnectionVisualizer>& t);

    void Init(NavNode* from, NavNode* to);
    void Show(bool instant);
    void Hide(bool instant);

    NavNode* FromNavNode() const { return fromNavNode.Get(); }
    NavNode* ToNavNode() const { return toNavNode.Get(); }
    float NodeToNodeDistance() const { return nodeToNodeDistance; }
    // What is left of the line between the two rings' edges.
    float LineLength() const;
    // Places the line between the rings as they are now; the frame update's work.
    void Refresh();

    Smeltry::Ref<Smeltry::Transform> line;

  protected:
    void Update() override { Refresh(); }
    void OnDestroy() override;

  private:
    void AbortTweens();

    Smeltry::Ref<NavNode> fromNavNode;
    Smeltry::Ref<NavNode> toNavNode;
    float nodeToNodeDistance = 0.0f;
    std::shared_ptr<VORN::Tween::AbstractAnimation> showAnimation;
    std::shared_ptr<VORN::Tween::AbstractAnimation> hideAnimation;
    glm::vec3 lastKnownFromPosition{0.0f};
    glm::vec3 lastKnownToPosition{0.0f};
};

}  // namespace Grimhollow::Gameplay::NavNodes
