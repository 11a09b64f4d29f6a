#pragma once

#include <glm/vec3.hpp>

namespace Grimhollow::Gameplay {

namespace Enemies {
class ZombieRig;
}

// Where the scripted player shoots a zombie whose body is special, before its head: the glowing weak
// spot of a pumpkin head while it is still there (its head is armoured by the pumpkin, and the spot is
// where it dies), else the head wherever it lies, so a crawler's is aimed for low on the ground.
// False, touching nothing, for a zombie with neither.
bool SpecialMark(const Enemies::ZombieRig& rig, glm::vec3& point);

}  // namespace Grimhollow::Gameplay
