/*
 * Builds and drives the visible parts of one node. Set-up runs once, from Awake or from an earlier
 * show call that needs its results; it copies a line for each distinct next node, prepares the two
 * disc tweens and leaves everything it handles hidden. Later calls either play those tweens and
 * lines or pass straight on to the ring, icon and guide line. Each of these parts is optional, and
 * a call for one that is absent does nothing.
 */
#include "mission/navigation/nav_node_visualizer.h"

#include <algorithm>

#include "engine/object/debug.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "foundation/tween/abstract_animation.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/transform_animation_extensions.h"
#include "mission/navigation/nav_node.h"
#include "mission/navigation/nav_node_bendy_line.h"
#include "mission/navigation/nav_node_connection_visualizer.h"
#include "mission/navigation/nav_node_ring.h"
#include "mission/navigation/player_action_icon.h"

namespace Grimhollow::Gameplay::NavNodes {

using VORN::Tween::Easings::Ease;

NavNodeVisualizer::NavNodeVisualizer() = default;
NavNodeVisualizer::~NavNodeVisualizer() = default;

void NavNodeVisualizer::Describe(Smeltry::TypeBuilder<NavNodeVisualizer>& t) {
    t.Field("navNode", &NavNodeVisualizer::navNode);
    t.Field("ring", &NavNodeVisualizer::ring);
    t.Field("connectionTemplate", &NavNodeVisualizer::connectionTemplate);
    t.Field("playerActionIcon", &NavNodeVisualizer::playerActionIcon);
    t.Field("navNodeBendyLine", &NavNodeVisualizer::navNodeBendyLine);
    t.Field("disc", &NavNodeVisualizer::disc);
    t.Field("shouldRenderConnections", &NavNodeVisualizer::shouldRenderConnections);
}

void NavNodeVisualizer::Awake() {
    EnsureSetUp();
}

// The tweens work on the disc and must not run on after this component.
void NavNodeVisualizer::OnDestroy() {
    AbortDiscTweens();
}

void NavNodeVisualizer::EnsureSetUp() {
    namespace T = VORN::Tween::TransformAnimationExtensions;
    if (isSetUp) return;
    // Set before the work starts, so a call that comes back here during set-up returns at once and
    // builds no second set of lines.
    isSetUp = true;
    const NavNode* node = navNode.Get();
    const NavNodeConnectionVisualizer* lineTemplate = connectionTemplate.Get();
    // A missing node or template costs only the lines. The disc and guide line are still set up
    // below.
    if (node != nullptr && lineTemplate != nullptr) {
        for (const Smeltry::Ref<NavNode>& next : node->GetNextNodes()) {
            NavNode* target = next.Get();
            if (target == nullptr) continue;
            // A node listed twice keeps its first line; the set-up goes on for the others.
            if (ConnectionTo(target) != nullptr) {
                Smeltry::Debug::LogError("[NavNodeVisualizer] " + node->GetTrellin()->Name() +
                                         " lists the next node " + target->GetTrellin()->Name() +
                                         " more than once; it gets one line");
                continue;
            }
            // Each copy is a child of this object. It is entered in the list at once, which is how
            // the check above finds a repeat: for B, B, C the second B is refused and C still gets
            // its line.
            NavNodeConnectionVisualizer* line = Smeltry::Instantiate(lineTemplate, GetTransform());
            line->Init(navNode.Get(), target);
            connections.emplace_back(next, line);
            line->GetTrellin()->SetActive(false);
        }
    }
    // Done after the loop, so the copies are taken before the template is switched off, and
    // outside the condition, so the template is hidden even when there is no node.
    if (lineTemplate != nullptr) lineTemplate->GetTrellin()->SetActive(false);
    if (Smeltry::Transform* floorDisc = disc.Get()) {
        // The disc's present scale is taken as its full size, so this must come before HideDisc
        // below shrinks it to zero. Read afterwards, the show tween would grow the disc to
        // nothing.
        showDiscAnimation =
            T::ScaleTo(floorDisc, floorDisc->LocalScale(), kDiscAnimationDuration, &Ease::Sine::In);
        hideDiscAnimation = T::ScaleTo(floorDisc, 0.0f, kDiscAnimationDuration, &Ease::Sine::Out);
    }
    // HideDisc returns early without its tween, so it can only follow the lines that make it.
    HideDisc(true);
    HideBendyLine(true);
}

// Searches the list from the front and gives null for a node that has no line.
NavNodeConnectionVisualizer* NavNodeVisualizer::ConnectionTo(const NavNode* next) const {
    const auto it = std::find_if(connections.begin(), connections.end(),
                                 [next](const auto& entry) { return entry.first.Get() == next; });
    return it != connections.end() ? it->second.Get() : nullptr;
}

// Both tweens drive the same scale, so both are stopped before either one is played.
void NavNodeVisualizer::AbortDiscTweens() {
    if (showDiscAnimation) showDiscAnimation->Abort();
    if (hideDiscAnimation) hideDiscAnimation->Abort();
}

void NavNodeVisualizer::ShowDisc(bool instant) {
    // A caller may show the disc before Awake has run. The set-up ends with the disc hidden, so it
    // has to be finished before the disc is shown.
    EnsureSetUp();
    AbortDiscTweens();
    Smeltry::Transform* floorDisc = disc.Get();
    if (floorDisc == nullptr || !showDiscAnimation) return;
    floorDisc->GetTrellin()->SetActive(true);
    showDiscAnimation->Play();
    // Play comes first even for an instant change. Fast-forwarding then brings the started tween
    // to its end within this call.
    if (instant) showDiscAnimation->FastForward();
}

// Does not call EnsureSetUp, which itself calls this. Before set-up there is no tween to play, and
// set-up will hide the disc anyway.
void NavNodeVisualizer::HideDisc(bool instant) {
    AbortDiscTweens();
    Smeltry::Transform* floorDisc = disc.Get();
    if (floorDisc == nullptr || !hideDiscAnimation) return;
    // The callback may run 0.4 seconds later, so it holds a reference to look up then, not a bare
    // pointer or this component.
    const Smeltry::Ref<Smeltry::Trellin> object(floorDisc->GetTrellin());
    hideDiscAnimation->Play([object] {
        if (Smeltry::Trellin* o = object.Get()) o->SetActive(false);
    });
    // This also runs the callback, so an instant hide leaves the disc inactive when the call
    // returns.
    if (instant) hideDiscAnimation->FastForward();
}

void NavNodeVisualizer::ShowFullRing(bool instant) {
    if (NavNodeRing* r = ring.Get()) r->ShowFullRing(instant);
}

void NavNodeVisualizer::ShowSmallRing(bool instant) {
    if (NavNodeRing* r = ring.Get()) r->ShowSmallRing(instant);
}

void NavNodeVisualizer::HideRing(bool instant) {
    if (NavNodeRing* r = ring.Get()) r->Hide(instant);
}

void NavNodeVisualizer::ShowConnections(bool instant) {
    EnsureSetUp();
    for (const auto& [next, line] : connections) {
        const NavNode* target = next.Get();
        NavNodeConnectionVisualizer* connection = line.Get();
        // A line to an inactive next node is not shown, in step with the network walk, which skips
        // that node as well.
        if (target == nullptr || connection == nullptr || !target->GetTrellin()->ActiveSelf()) continue;
        connection->Show(instant);
    }
}

// Takes no notice of whether the next node is active, so a line shown before its node was switched
// off is still hidden.
void NavNodeVisualizer::HideConnections(bool instant) {
    for (const auto& entry : connections) {
        if (NavNodeConnectionVisualizer* connection = entry.second.Get()) connection->Hide(instant);
    }
}

void NavNodeVisualizer::ShowActionIcon(NavNode* node, bool isCurrentNode, bool instant) {
    if (NavNodes::PlayerActionIcon* icon = playerActionIcon.Get()) icon->Show(node, isCurrentNode, instant);
}

void NavNodeVisualizer::HideActionIcon(bool instant) {
    if (NavNodes::PlayerActionIcon* icon = playerActionIcon.Get()) icon->Hide(instant);
}

void NavNodeVisualizer::ShowBendyLine(bool instant) {
    if (NavNodeBendyLine* line = navNodeBendyLine.Get()) line->Show(instant);
}

void NavNodeVisualizer::HideBendyLine(bool instant) {
    if (NavNodeBendyLine* line = navNodeBendyLine.Get()) line->Hide(instant);
}

}  // namespace Grimhollow::Gameplay::NavNodes
