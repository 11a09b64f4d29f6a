/*
 * Turns a wish about a carried tool, to reach a point or to face one, into a pose for the
 * controller that carries it. Both solvers find that controller through ScriptedControllerOf,
 * measure the tool's error in world space, give the controller the same correction and express the
 * result in its parent's space. The position solver hands its answer back for the caller to feed
 * to the device, while the rotation solver writes to the feed itself.
 */
#include "app/scripted_controllers.h"

#include <glm/geometric.hpp>

#include "combat/guns/gun.h"
#include "combat/guns/gun_holdable.h"
#include "combat/guns/single_cartridge_gun.h"
#include "core/input/hand_input.h"
#include "engine/math/quaternion.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/xr/tracked_pose_driver.h"
#include "engine/xr/xr_device_layer.h"
#include "mission/player/gameplay_hand.h"

namespace Grimhollow::Gameplay {

GameplayHand* ScriptedHandAt(Smeltry::XRNode node) {
    const Platform::HandType type =
        node == Smeltry::XRNode::LeftHand ? Platform::HandType::Left : Platform::HandType::Right;
    GameplayHand* found = nullptr;
    // After the first match the callback ignores the remaining components, so the walk's order
    // decides between several hands of one type.
    Smeltry::ForEachLoadedComponent(false, [&found, type](Smeltry::Component* component) {
        if (found != nullptr) return;
        auto* hand = dynamic_cast<GameplayHand*>(component);
        const Core::Input::HandInput* input = hand != nullptr ? hand->handInput.Get() : nullptr;
        if (input != nullptr && input->IsHandType(type)) found = hand;
    });
    return found;
}

Weapons::Gun* ScriptedHeldGun(const GameplayHand& hand) {
    const auto* holdable = dynamic_cast<const Weapons::GunHoldable*>(hand.CurrentHeldItem());
    return holdable != nullptr ? holdable->gun.Get() : nullptr;
}

Smeltry::Transform* ScriptedMuzzle(Weapons::Gun& gun) {
    // A single-cartridge gun without a launch point falls through to the gun's own transform, so
    // the result is never null for want of one.
    if (auto* single = dynamic_cast<Weapons::SingleCartridgeGun*>(&gun); single != nullptr) {
        if (Smeltry::Transform* launch = single->bulletLaunchPoint.Get()) return launch;
    }
    return gun.GetTransform();
}

const Smeltry::TrackedPoseDriver* ScriptedControllerOf(Smeltry::XRNode node, const Smeltry::Transform& tool) {
    for (const Smeltry::Transform* at = &tool; at != nullptr; at = at->Parent()) {
        const auto* driver = at->GetTrellin()->GetComponent<Smeltry::TrackedPoseDriver>();
        if (driver != nullptr && driver->node == node) return driver;
    }
    // No parent of the tool carries a driver for this node, so the first loaded one stands in,
    // even if it belongs to another rig.
    const Smeltry::TrackedPoseDriver* found = nullptr;
    Smeltry::ForEachLoadedComponent(false, [&found, node](Smeltry::Component* component) {
        const auto* driver = dynamic_cast<const Smeltry::TrackedPoseDriver*>(component);
        if (found == nullptr && driver != nullptr && driver->node == node) found = driver;
    });
    return found;
}

bool ScriptedControllerPositionFor(Smeltry::XRNode node, const Smeltry::Transform& tool,
                                   const glm::vec3& goal, glm::vec3& local) {
    const Smeltry::TrackedPoseDriver* driver = ScriptedControllerOf(node, tool);
    if (driver == nullptr || !driver->trackPosition) return false;
    const Smeltry::Transform* controller = driver->GetTransform();
    // The tool is taken to shift exactly as the controller does, which holds while the controller
    // keeps its rotation. With the tool at height 1.0 and the goal at 1.2, the controller rises
    // 0.2 from wherever it is.
    const glm::vec3 world = controller->Position() + (goal - tool.Position());
    const Smeltry::Transform* space = controller->Parent();
    local = space != nullptr ? space->InverseTransformPoint(world) : world;
    return true;
}

bool ScriptedTurnController(Smeltry::XRDeviceFeed& feed, Smeltry::XRNode node,
                            const Smeltry::Transform& pointer, const glm::vec3& target) {
    const glm::vec3 toTarget = target - pointer.Position();
    // Normalizing a direction this short would divide by almost zero.
    if (glm::length(toTarget) < 1e-4f) return false;
    const Smeltry::TrackedPoseDriver* driver = ScriptedControllerOf(node, pointer);
    if (driver == nullptr || !driver->trackRotation) return false;
    const Smeltry::Transform* controller = driver->GetTransform();
    const Smeltry::Transform* space = controller->Parent();
    const glm::quat spaceRotation = space != nullptr ? space->Rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // The turn is a world rotation, so it multiplies the controller's world rotation from the
    // left, and the inverse of the parent's rotation then makes the result local. A pointer 10
    // degrees off turns the controller by 10 degrees. A pointer held away from the controller also
    // shifts as it turns, so repeated calls close the remaining error.
    const glm::quat turn = Smeltry::Quaternion::FromToRotation(pointer.Forward(), glm::normalize(toTarget));
    feed.SetFeature(node, Smeltry::CommonUsages::deviceRotation.name,
                    glm::normalize(glm::inverse(spaceRotation) * turn * controller->Rotation()));
    return true;
}

}  // namespace Grimhollow::Gameplay
