#pragma once

#include <span>

#include <glm/vec3.hpp>

#include "engine/object/ref.h"

namespace Smeltry {
class Transform;
}

namespace Grimhollow::Gameplay {

namespace Enemies {
class ZombieRig;
}

// The stage's props the scripted player shoots before it fights on, as a player would: an explosive
// barrel with two or more of `zombies` within its blast while the gun at `from` stands outside it, a
// standee not yet shot, then loot that only a shot collects (a collectible, or a pickup that lies
// still) once no zombie of the fight is left standing. Each only when the round from `from` would
// reach it first, and none while a zombie is about to swing. The point to shoot goes to `mark`; the
// first time a prop is chosen its name is logged. False, touching nothing, without such a prop.
// A round fired from `from` at `point`, no farther than `reach` metres, meets `target` or an object
// below it before anything else.
bool ScriptedRoundMeetsFirst(const Smeltry::Transform& target, const glm::vec3& from, const glm::vec3& point,
                             float reach);

bool ChooseScriptedPropMark(std::span<const Smeltry::Ref<Enemies::ZombieRig>> zombies, const glm::vec3& from,
                            glm::vec3& mark);

}  // namespace Grimhollow::Gameplay
