#pragma once

#include <glm/vec3.hpp>

namespace Grimhollow::Gameplay {

namespace Enemies {
class ZombieRig;
}

// Where the scripted player shoots a zombie whose body is special, before its head: the glowing weak
// spot of a pumpkin head while it is still there (its head is armoured by the pumpkin, and the spot is
// where it dies). False, touching nothing, for a zombie without one, whose head is aimed at wherever
// it lies (a crawler's low on the ground).
bool SpecialMark(const Enemies::ZombieRig& rig, glm::vec3& point);

// The middle of the zombie's first enabled head target, where its hits count as head hits. False,
// touching nothing, when it has none.
bool HeadMark(const Enemies::ZombieRig& rig, glm::vec3& point);

}  // namespace Grimhollow::Gameplay
