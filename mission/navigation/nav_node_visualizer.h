/*
 * Declares the component that owns a node's lines and disc tweens and refers to its other parts.
 * The public references are filled in from outside and read by a set-up that runs once, so the
 * node, the line template and the disc have to be in place before it. Show and hide calls come in
 * pairs and take a flag that skips the animation.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace VORN::Tween {
// Held through shared pointers alone, so a declaration is enough here.
class AbstractAnimation;
}

namespace Grimhollow::Gameplay::NavNodes {

class NavNode;
class NavNodeRing;
class NavNodeConnectionVisualizer;
class NavNodeBendyLine;
class PlayerActionIcon;

// The pieces that show one node on the route: its floor disc, its ring, a line to each next node,
// its action icon and its guide line. The network display decides which of them show.
class NavNodeVisualizer : public Smeltry::Cogwork {
    SMELTRY_TYPE(NavNodeVisualizer, Smeltry::Cogwork)

  public:
    // In seconds. The ring has its own constant of the same value, so changing the pace of both
    // means changing both.
    static constexpr float kDiscAnimationDuration = 0.4f;

    NavNodeVisualizer();
    ~NavNodeVisualizer() override;
    static void Describe(Smeltry::TypeBuilder<NavNodeVisualizer>& t);

    NavNodeRing* Ring() const { return ring.Get(); }
    // The method has the same name as the type. Inside this class the plain name means the method,
    // so the type has to be written with its namespace.
    NavNodes::PlayerActionIcon* PlayerActionIcon() const { return playerActionIcon.Get(); }
    NavNodeBendyLine* BendyLine() const { return navNodeBendyLine.Get(); }
    bool ShouldRenderConnections() const { return shouldRenderConnections; }
    // Changes nothing on view. The network walk reads it the next time it shows the route.
    void SetShouldRenderConnections(bool value) { shouldRenderConnections = value; }
    // One line per next node, in the order the node lists them.
    const std::vector<std::pair<Smeltry::Ref<NavNode>, Smeltry::Ref<NavNodeConnectionVisualizer>>>&
    Connections() const {
        return connections;
    }
    NavNodeConnectionVisualizer* ConnectionTo(const NavNode* next) const;

    void ShowDisc(bool instant);
    void HideDisc(bool instant);
    void ShowFullRing(bool instant);
    void ShowSmallRing(bool instant);
    void HideRing(bool instant);
    void ShowConnections(bool instant);
    void HideConnections(bool instant);
    void ShowActionIcon(NavNode* navNode, bool isCurrentNode, bool instant);
    void HideActionIcon(bool instant);
    void ShowBendyLine(bool instant);
    void HideBendyLine(bool instant);

    Smeltry::Ref<NavNode> navNode;
    Smeltry::Ref<NavNodeRing> ring;
    // The pattern the lines are copied from. It is switched off by the set-up and not used as a
    // line itself.
    Smeltry::Ref<NavNodeConnectionVisualizer> connectionTemplate;
    Smeltry::Ref<NavNodes::PlayerActionIcon> playerActionIcon;
    Smeltry::Ref<NavNodeBendyLine> navNodeBendyLine;
    Smeltry::Ref<Smeltry::Transform> disc;
    bool shouldRenderConnections = true;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void EnsureSetUp();
    void AbortDiscTweens();

    // Filled once by the set-up, so links added to the node afterwards get no line. Either half of
    // a pair can be null when read and is checked before use.
    std::vector<std::pair<Smeltry::Ref<NavNode>, Smeltry::Ref<NavNodeConnectionVisualizer>>> connections;
    // Both stay null when there is no disc, and the disc calls then do nothing.
    std::shared_ptr<VORN::Tween::AbstractAnimation> showDiscAnimation;
    std::shared_ptr<VORN::Tween::AbstractAnimation> hideDiscAnimation;
    bool isSetUp = false;
};

}  // namespace Grimhollow::Gameplay::NavNodes
