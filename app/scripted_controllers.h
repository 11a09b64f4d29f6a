#pragma once

#include <glm/vec3.hpp>

#include "engine/xr/input_device.h"

namespace Smeltry {
class Transform;
class TrackedPoseDriver;
class XRDeviceFeed;
}  // namespace Smeltry

namespace Grimhollow::Gameplay {
class GameplayHand;
namespace Weapons {
class Gun;
}

// What every rule of the scripted player reads of its hands and moves them by: the hands follow
// their tracked controllers every frame, so a rule steers the controller on the device, never the
// hand or the gun itself. Each look-up walks the loaded components with no list built, since the
// rules ask every frame.

// The mission rig's hand that the controller at `node` moves; null without one.
GameplayHand* ScriptedHandAt(Smeltry::XRNode node);
// The gun `hand` holds; null when it holds none, or something else.
Weapons::Gun* ScriptedHeldGun(const GameplayHand& hand);
// Where the gun's rounds leave from, along its forward axis.
Smeltry::Transform* ScriptedMuzzle(Weapons::Gun& gun);
// The tracked controller at `node` that carries `tool`: the pause space has a rig of its own beside
// the mission's, so it is looked for among the tool's parents first, then anywhere.
const Smeltry::TrackedPoseDriver* ScriptedControllerOf(Smeltry::XRNode node, const Smeltry::Transform& tool);
// Where the controller at `node` must go, in its tracking space, for `tool` (a point the hand
// carries: the gun's magazine well, the hand's reach) to land on `goal`. False without a controller
// that tracks its position.
bool ScriptedControllerPositionFor(Smeltry::XRNode node, const Smeltry::Transform& tool,
                                   const glm::vec3& goal, glm::vec3& local);
// Turns the controller at `node` on the device so that `pointer`, which the hand carries (a muzzle,
// a UI ray), points at `target`. False, touching nothing, without a controller that tracks its
// rotation or with the target at the pointer.
bool ScriptedTurnController(Smeltry::XRDeviceFeed& feed, Smeltry::XRNode node,
                            const Smeltry::Transform& pointer, const glm::vec3& target);

}  // namespace Grimhollow::Gameplay
