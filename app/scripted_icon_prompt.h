#pragma once

#include <glm/vec3.hpp>

namespace Grimhollow::Gameplay::NavNodes {
class NavNode;
}

namespace Grimhollow::Gameplay {

// A node that holds its steps until the player has looked at its action icon (or the point the
// node names instead): while one of `node`'s waits, the point to look at goes to `point`. False,
// touching nothing, when no such wait runs on the node.
bool ScriptedIconPromptPoint(const NavNodes::NavNode& node, glm::vec3& point);

}  // namespace Grimhollow::Gameplay
