/*
 * Stretches a line object between two nodes and animates it in and out. Init ties it to its nodes,
 * sets the first pose and builds both animations, so it comes before Show and Hide. Refresh, run
 * by Update, then trims the line to the current ring edges and follows nodes that move. The
 * animations scale this object, while the length goes into the child's scale, so the two multiply
 * instead of overwriting each other.
 */
#include "mission/navigation/nav_node_connection_visualizer.h"

#include <glm/geometric.hpp>

#include "engine/math/quaternion.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "foundation/tween/abstract_animation.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/paralleled_animation.h"
#include "foundation/tween/transform_animation_extensions.h"
#include "mission/navigation/nav_node.h"
#include "mission/navigation/nav_node_ring.h"
#include "mission/navigation/nav_node_visualizer.h"

namespace Grimhollow::Gameplay::NavNodes {

namespace {

// A missing node, visualizer or ring counts as radius 0, so the line then runs to the node's
// centre.
float RingRadiusOf(const NavNode* node) {
    const NavNodeVisualizer* visualizer = node != nullptr ? node->Visualizer() : nullptr;
    const NavNodeRing* ring = visualizer != nullptr ? visualizer->Ring() : nullptr;
    return ring != nullptr ? ring->CurrentRadius() : 0.0f;
}

}  // namespace

NavNodeConnectionVisualizer::NavNodeConnectionVisualizer() = default;
NavNodeConnectionVisualizer::~NavNodeConnectionVisualizer() = default;

void NavNodeConnectionVisualizer::Describe(Smeltry::TypeBuilder<NavNodeConnectionVisualizer>& t) {
    t.Field("line", &NavNodeConnectionVisualizer::line);
}

// Both nodes must be non-null.
void NavNodeConnectionVisualizer::Init(NavNode* from, NavNode* to) {
    namespace Build = VORN::Tween::AnimationCollectionExtensions;
    fromNavNode = from;
    toNavNode = to;
    const glm::vec3 a = from->GetTransform()->Position();
    const glm::vec3 b = to->GetTransform()->Position();
    Smeltry::Transform* self = GetTransform();
    self->SetPosition(a);
    if (glm::length(b - a) > 0.0f) self->SetRotation(Smeltry::Quaternion::LookRotation(b - a));
    nodeToNodeDistance = glm::distance(a, b);
    if (Smeltry::Transform* stretched = line.Get()) {
        glm::vec3 scale = stretched->LocalScale();
        scale.z = nodeToNodeDistance;
        stretched->SetLocalScale(scale);
        stretched->SetPosition((a + b) * 0.5f);
    }
    // Stops the animations of an earlier Init before their pointers are replaced; otherwise they
    // could go on scaling the same transform with no way to reach them.
    AbortTweens();
    showAnimation = VORN::Tween::TransformAnimationExtensions::ScaleZ(self, 0.0f, 1.0f, kAnimationDuration);
    auto hide = std::make_shared<VORN::Tween::ParalleledAnimation>();
    Build::ScaleZ(*hide, self, 1.0f, 0.0f, kAnimationDuration);
    Build::Move(*hide, self, a, b, kAnimationDuration);
    hideAnimation = hide;
    // Recorded here so that the first Refresh sees no move and keeps the rotation set above,
    // unless a node has moved since.
    lastKnownFromPosition = a;
    lastKnownToPosition = b;
}

void NavNodeConnectionVisualizer::AbortTweens() {
    if (showAnimation) showAnimation->Abort();
    if (hideAnimation) hideAnimation->Abort();
}

void NavNodeConnectionVisualizer::OnDestroy() {
    AbortTweens();
}

void NavNodeConnectionVisualizer::Show(bool instant) {
    AbortTweens();
    GetTrellin()->SetActive(true);
    // Before Init there is nothing to play, and the object is simply switched on.
    if (!showAnimation) return;
    showAnimation->Play();
    if (instant) showAnimation->FastForward();
}

void NavNodeConnectionVisualizer::Hide(bool instant) {
    AbortTweens();
    if (!hideAnimation) {
        GetTrellin()->SetActive(false);
        return;
    }
    // The object has to stay active while the hide plays, and it may be destroyed before the end,
    // so the callback holds a Ref and checks it.
    const Smeltry::Ref<Smeltry::Trellin> object(GetTrellin());
    hideAnimation->Play([object] {
        if (Smeltry::Trellin* o = object.Get()) o->SetActive(false);
    });
    if (instant) hideAnimation->FastForward();
}

float NavNodeConnectionVisualizer::LineLength() const {
    // Nodes 5 apart with ring radii 1 and 0.5 leave 3.5. The distance is the stored one, while the
    // radii are read at the call.
    return nodeToNodeDistance - (RingRadiusOf(fromNavNode.Get()) + RingRadiusOf(toNavNode.Get()));
}

void NavNodeConnectionVisualizer::Refresh() {
    const NavNode* from = fromNavNode.Get();
    const NavNode* to = toNavNode.Get();
    if (from == nullptr || to == nullptr) return;
    // Read on each call because a ring's radius changes while it animates, even when both nodes
    // stand still.
    const float rf = RingRadiusOf(from);
    const float rt = RingRadiusOf(to);
    const glm::vec3 a = from->GetTransform()->Position();
    const glm::vec3 b = to->GetTransform()->Position();
    bool moved = false;
    if (a != lastKnownFromPosition || b != lastKnownToPosition) {
        lastKnownFromPosition = a;
        lastKnownToPosition = b;
        nodeToNodeDistance = glm::distance(a, b);
        moved = true;
    }
    const float d = nodeToNodeDistance;
    // Both ring offsets below divide by d, so nodes at the same spot leave the line as it was.
    if (d <= 0.0f) return;
    Smeltry::Transform* self = GetTransform();
    // The origin sits on the from ring's edge: with d = 5 and rf = 1 it lies a fifth of the way to
    // b.
    self->SetPosition(a + (b - a) * (rf / d));
    // A changing radius only slides the edges along the same straight line, so the direction is
    // recomputed only after a node has moved.
    if (moved) {
        const glm::vec3 target = b - (b - a) * (rt / d);
        const glm::vec3 direction = target - self->Position();
        if (glm::length(direction) > 0.0f) self->SetRotation(Smeltry::Quaternion::LookRotation(direction));
    }
    if (Smeltry::Transform* stretched = line.Get()) {
        const float length = d - (rf + rt);
        glm::vec3 scale = stretched->LocalScale();
        scale.z = length;
        stretched->SetLocalScale(scale);
        // Half the length ahead puts the near end of a centred child at this object's origin: a
        // length of 3.5 gives 1.75.
        stretched->SetLocalPosition({0.0f, 0.0f, length * 0.5f});
    }
}

}  // namespace Grimhollow::Gameplay::NavNodes
