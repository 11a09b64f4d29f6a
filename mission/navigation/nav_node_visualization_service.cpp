/*
 * Turns the player's moves into what is seen of the node graph. Once injected, the service listens
 * to the movement service: a coming departure hides every collected node at once, and a coming
 * arrival walks the graph from the new node and shows it. Showing follows the links between nodes,
 * while the hide on departure uses the flat list made by Init, so Init has to run before the first
 * departure. How each piece appears is left to the node's visualizer.
 */
#include "mission/navigation/nav_node_visualization_service.h"

#include "engine/reflect/type_registry.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/trellin.h"
#include "mission/navigation/nav_node.h"
#include "mission/navigation/nav_node_visualizer.h"
#include "mission/navigation/player_movement_service.h"

namespace Grimhollow::Gameplay {

using NavNodes::NavNode;
using NavNodes::NavNodeVisualizer;

void NavNodeVisualizationService::Describe(Smeltry::TypeBuilder<NavNodeVisualizationService>& t) {
    t.Inject("playerMovementService", &NavNodeVisualizationService::playerMovementService);
}

void NavNodeVisualizationService::HandleDependencyInjectionComplete() {
    // Without a movement service nothing is subscribed, and the network changes only through
    // direct calls.
    if (PlayerMovementService* movement = playerMovementService.Get()) {
        movementSubscriptions.Add(
            movement->OnAboutToLeave.Subscribe(this, &NavNodeVisualizationService::HandleAboutToLeave));
        movementSubscriptions.Add(
            movement->OnAboutToArrive.Subscribe(this, &NavNodeVisualizationService::HandleAboutToArrive));
    }
}

void NavNodeVisualizationService::HandleDependenciesDestroyed() {
    // The subscriptions call back into this object, so they end together with the dependencies
    // they were made on.
    movementSubscriptions.Clear();
}

void NavNodeVisualizationService::Init() {
    // A second Init replaces the list and does not add to it.
    navNodes.clear();
    for (NavNode* node : Smeltry::FindObjectsOfType<NavNode>()) navNodes.emplace_back(node);
}

void NavNodeVisualizationService::HandleAboutToLeave(NavNode* /*navNode*/) {
    HideAllInstant();
}

void NavNodeVisualizationService::HandleAboutToArrive(NavNode* navNode) {
    ShowNetworkFrom(navNode, true);
}

// Nothing shown earlier is hidden here. On a normal move the departure has already cleared it.
void NavNodeVisualizationService::ShowNetworkFrom(NavNode* navNode, bool instant) {
    if (navNode == nullptr) return;
    // The node stood on gets its disc and an icon marked as current, but no ring.
    if (NavNodeVisualizer* visualizer = navNode->Visualizer()) {
        visualizer->ShowDisc(instant);
        visualizer->ShowActionIcon(navNode, true, instant);
    }
    ShowRecursively(*navNode, 0, instant);
}

// For a chain A, B, C, D, E started at A with a depth of 3: A shows its guide line and B a full
// ring, B shows its lines and C a small ring, C shows its lines and D a small ring. The call for D
// has depth 3 and returns, so D draws no lines and E stays hidden. The depth limit is also what
// ends the walk when links form a loop.
void NavNodeVisualizationService::ShowRecursively(NavNode& navNode, int depth, bool instant) {
    NavNodeVisualizer* visualizer = navNode.Visualizer();
    // A node without a visualizer, or with its connections switched off, ends the branch: the
    // nodes behind it are not visited from here.
    if (depth >= maxDepth || visualizer == nullptr || !visualizer->ShouldRenderConnections()) return;
    if (depth == 0) {
        visualizer->ShowBendyLine(instant);
    } else {
        visualizer->ShowConnections(instant);
    }
    for (const Smeltry::Ref<NavNode>& nextRef : navNode.GetNextNodes()) {
        NavNode* next = nextRef.Get();
        // Skipping an inactive node also skips all that is reached through it.
        if (next == nullptr || !next->GetTrellin()->ActiveSelf()) continue;
        if (NavNodeVisualizer* nextVisualizer = next->Visualizer()) {
            if (depth == 0) {
                nextVisualizer->ShowFullRing(instant);
                nextVisualizer->ShowDisc(instant);
                nextVisualizer->ShowActionIcon(next, false, instant);
            } else {
                nextVisualizer->ShowSmallRing(instant);
            }
        }
        ShowRecursively(*next, depth + 1, instant);
    }
}

void NavNodeVisualizationService::HideNetworkFrom(NavNode* navNode, bool instant) {
    if (navNode == nullptr) return;
    if (NavNodeVisualizer* visualizer = navNode->Visualizer()) {
        visualizer->HideDisc(instant);
        // The start node may still carry a ring from the time it was a next node, so the ring goes
        // too.
        visualizer->HideRing(instant);
        visualizer->HideActionIcon(instant);
        visualizer->HideBendyLine(instant);
    }
    HideRecursively(*navNode, 0, instant);
}

// Unlike the show walk, this one does not stop at inactive nodes, at nodes without a visualizer or
// at switched-off connections. Such a state may have changed since the network was shown, and the
// pieces behind it must still be hidden.
void NavNodeVisualizationService::HideRecursively(NavNode& navNode, int depth, bool instant) {
    if (depth >= maxDepth) return;
    if (NavNodeVisualizer* visualizer = navNode.Visualizer()) visualizer->HideConnections(instant);
    for (const Smeltry::Ref<NavNode>& nextRef : navNode.GetNextNodes()) {
        NavNode* next = nextRef.Get();
        if (next == nullptr) continue;
        if (NavNodeVisualizer* nextVisualizer = next->Visualizer()) {
            nextVisualizer->HideRing(instant);
            nextVisualizer->HideDisc(instant);
            nextVisualizer->HideActionIcon(instant);
        }
        HideRecursively(*next, depth + 1, instant);
    }
}

void NavNodeVisualizationService::HideAllInstant() {
    for (const Smeltry::Ref<NavNode>& nodeRef : navNodes) {
        NavNode* node = nodeRef.Get();
        NavNodeVisualizer* visualizer = node != nullptr ? node->Visualizer() : nullptr;
        if (visualizer == nullptr) continue;
        visualizer->HideRing(true);
        visualizer->HideConnections(true);
        visualizer->HideDisc(true);
        visualizer->HideActionIcon(true);
        visualizer->HideBendyLine(true);
    }
}

}  // namespace Grimhollow::Gameplay
