#pragma once

#include <span>

#include <glm/vec3.hpp>

#include "engine/object/ref.h"

namespace Grimhollow::Gameplay {

namespace Enemies {
class ZombieRig;
}

// Whether a boss among `zombies` is between his last broken armour and the moment his second form
// opens its weak points. Shots then only wear down the health his second form is there to take, so
// the scripted player holds fire until the change is through. False for a boss whose rig has no weak
// points to wait for.
bool ScriptedBossIsChangingForm(std::span<const Smeltry::Ref<Enemies::ZombieRig>> zombies);

// Where to shoot a boss whose head or armour is open: in his second form the first of his open weak
// points, which take the whole of a hit, else his head. False, touching nothing, with neither.
bool ScriptedBossOpenMark(const Enemies::ZombieRig& boss, glm::vec3& point);

}  // namespace Grimhollow::Gameplay
