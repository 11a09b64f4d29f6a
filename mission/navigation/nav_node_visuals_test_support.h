#pragma once

// Builds a node's visual set in code (ring, disc, connection template, guide line) the way the
// node templates lay it out; for tests and benchmarks, which make their routes without content.

#include <string>

#include "engine/render/line_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "mission/navigation/nav_node.h"
#include "mission/navigation/nav_node_bendy_line.h"
#include "mission/navigation/nav_node_connection_visualizer.h"
#include "mission/navigation/nav_node_ring.h"
#include "mission/navigation/nav_node_visualizer.h"

namespace Grimhollow::Gameplay::NavNodes::Building {

inline Smeltry::Trellin* Child(Smeltry::Trellin* parent, const std::string& name) {
    return Smeltry::Trellin::Create(name, parent->GetTransform());
}

// Adds the visualizer under `object` and hands it to `node`; returns the "Visualizer" object, for
// the parts a caller adds of its own.
inline Smeltry::Trellin* AddVisuals(Smeltry::Trellin* object, NavNode* node) {
    Smeltry::Trellin* visuals = Child(object, "Visualizer");
    auto* visualizer = visuals->AddComponent<NavNodeVisualizer>();
    visualizer->navNode = node;
    auto* ring = Child(visuals, "Ring")->AddComponent<NavNodeRing>();
    ring->meshRenderer = ring->GetTrellin()->AddComponent<Smeltry::Renderer>();
    visualizer->ring = ring;
    visualizer->disc = Child(visuals, "Disc")->GetTransform();
    Smeltry::Trellin* lineTemplate = Child(visuals, "Connection");
    auto* connection = lineTemplate->AddComponent<NavNodeConnectionVisualizer>();
    connection->line = Child(lineTemplate, "Line")->GetTransform();
    visualizer->connectionTemplate = connection;
    Smeltry::Trellin* guide = Child(visuals, "BendyLine");
    auto* bendy = guide->AddComponent<NavNodeBendyLine>();
    bendy->originNode = node;
    bendy->lineRenderer = guide->AddComponent<Smeltry::LineRenderer>();
    bendy->arrowRenderer =
        Child(Child(guide, "ArrowHolder"), "Arrow")->AddComponent<Smeltry::SpriteRenderer>();
    visualizer->navNodeBendyLine = bendy;
    node->navNodeVisualizer = visualizer;
    return visuals;
}

}  // namespace Grimhollow::Gameplay::NavNodes::Building
