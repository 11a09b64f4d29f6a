#include "app/scripted_gun_handling.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "combat/guns/gun.h"
#include "combat/guns/gun_holdable.h"
#include "combat/guns/gun_stabilizer.h"
#include "combat/guns/single_cartridge_gun.h"
#include "core/input/hand_input.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/object/debug.h"
#include "engine/physics/collider.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/xr/tracked_pose_driver.h"
#include "engine/xr/xr_device_layer.h"
#include "mission/player/gameplay_hand.h"
#include "mission/player/holdable_sensor.h"
#include "range/quickdraw_shooting_range_course.h"
#include "range/targets/shooting_range_practice_dummy.h"

namespace Grimhollow::App {

namespace {

namespace Usages = Smeltry::CommonUsages;
using Gameplay::GameplayHand;
using Gameplay::Weapons::Gun;

// A player's moment between seeing the target rise and closing the hand on the gun, and the swing
// from the holster out to the aim, in the runner's frames of 1/72 s.
constexpr int kDrawReactionFrames = 22;
constexpr int kDrawSwingFrames = 18;
// A finger's pace on the trigger: a revolver is ready again as soon as its trigger is let go, but its
// hammer still has to fall for the round to leave.
constexpr int kDrawPullGapFrames = 18;
// Where the drawing hand holds the gun out, in its tracking space: at chest height, a little to
// its own side.
constexpr float kDrawAimSide = 0.2f;
constexpr float kDrawAimHeight = 1.2f;
constexpr float kDrawAimReach = 0.3f;
// A muzzle this close to the line to the dummy sends the round there.
constexpr float kDrawOnTargetDegrees = 2.0f;
// How near the holster the gun must be before the hand lets go of it.
constexpr float kHolsteredMetres = 0.02f;

GameplayHand* HandlingHand(Smeltry::XRNode node) {
    const Platform::HandType type =
        node == Smeltry::XRNode::LeftHand ? Platform::HandType::Left : Platform::HandType::Right;
    GameplayHand* found = nullptr;
    Smeltry::ForEachLoadedComponent(false, [&found, type](Smeltry::Component* component) {
        auto* hand = dynamic_cast<GameplayHand*>(component);
        const Core::Input::HandInput* input = hand != nullptr ? hand->handInput.Get() : nullptr;
        if (found == nullptr && input != nullptr && input->IsHandType(type)) found = hand;
    });
    return found;
}

Gun* HandlingHeldGun(const GameplayHand& hand) {
    const auto* holdable = dynamic_cast<const Gameplay::Weapons::GunHoldable*>(hand.CurrentHeldItem());
    return holdable != nullptr ? holdable->gun.Get() : nullptr;
}

const Smeltry::Transform* HandlingMuzzle(Gun& gun) {
    if (auto* single = dynamic_cast<Gameplay::Weapons::SingleCartridgeGun*>(&gun); single != nullptr) {
        if (Smeltry::Transform* launch = single->bulletLaunchPoint.Get()) return launch;
    }
    return gun.GetTransform();
}

// The tracked controller at `node` that carries `tool`: among its parents, else the rig's own one
// that the hand follows.
const Smeltry::TrackedPoseDriver* HandlingController(Smeltry::XRNode node, const Smeltry::Transform& tool) {
    for (const Smeltry::Transform* at = &tool; at != nullptr; at = at->Parent()) {
        const auto* driver = at->GetTrellin()->GetComponent<Smeltry::TrackedPoseDriver>();
        if (driver != nullptr && driver->node == node) return driver;
    }
    const Smeltry::TrackedPoseDriver* found = nullptr;
    Smeltry::ForEachLoadedComponent(false, [&found, node](Smeltry::Component* component) {
        const auto* driver = dynamic_cast<const Smeltry::TrackedPoseDriver*>(component);
        if (found == nullptr && driver != nullptr && driver->node == node) found = driver;
    });
    return found;
}

// Moves the controller at `node` so that `tool`, a point the hand carries, lands on `goal`.
void HandlingMoveTo(Smeltry::XRDeviceFeed& feed, Smeltry::XRNode node, const Smeltry::Transform& tool,
                    const glm::vec3& goal) {
    const Smeltry::TrackedPoseDriver* driver = HandlingController(node, tool);
    if (driver == nullptr || !driver->trackPosition) return;
    const Smeltry::Transform* controller = driver->GetTransform();
    const glm::vec3 world = controller->Position() + (goal - tool.Position());
    const Smeltry::Transform* space = controller->Parent();
    feed.SetFeature(node, Usages::devicePosition.name,
                    space != nullptr ? space->InverseTransformPoint(world) : world);
}

// Turns the controller at `node` so that `pointer`, which the hand carries, points at `target`.
void HandlingTurnTo(Smeltry::XRDeviceFeed& feed, Smeltry::XRNode node, const Smeltry::Transform& pointer,
                    const glm::vec3& target) {
    const glm::vec3 toTarget = target - pointer.Position();
    if (glm::length(toTarget) < 1e-4f) return;
    const Smeltry::TrackedPoseDriver* driver = HandlingController(node, pointer);
    if (driver == nullptr || !driver->trackRotation) return;
    const Smeltry::Transform* controller = driver->GetTransform();
    const Smeltry::Transform* space = controller->Parent();
    const glm::quat spaceRotation = space != nullptr ? space->Rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::quat turn = Smeltry::Quaternion::FromToRotation(pointer.Forward(), glm::normalize(toTarget));
    feed.SetFeature(node, Usages::deviceRotation.name,
                    glm::normalize(glm::inverse(spaceRotation) * turn * controller->Rotation()));
}

// The middle of the standing dummy of the group under way; false when none stands.
bool StandingDummy(glm::vec3& middle) {
    bool found = false;
    Smeltry::ForEachLoadedComponent(false, [&found, &middle](Smeltry::Component* component) {
        const auto* dummy = dynamic_cast<const ShootingRange::ShootingRangePracticeDummy*>(component);
        if (found || dummy == nullptr || dummy->IsFinished() || dummy->IsDunderkin()) return;
        const Smeltry::Collider* body = dummy->collider.Get();
        if (body == nullptr || !body->Enabled() || !body->GetTrellin()->ActiveInHierarchy()) return;
        middle = body->bounds().center;
        found = true;
    });
    return found;
}

}  // namespace

bool ScriptedGunHandling::HoldForeGrip(Smeltry::XRNode node, Smeltry::XRDeviceFeed& feed) {
    GameplayHand* hand = HandlingHand(node);
    GameplayHand* other = HandlingHand(node == Smeltry::XRNode::LeftHand ? Smeltry::XRNode::RightHand
                                                                         : Smeltry::XRNode::LeftHand);
    Gun* gun = other != nullptr ? HandlingHeldGun(*other) : nullptr;
    Gameplay::Weapons::GunStabilizer* grip = gun != nullptr ? gun->Stabilizer() : nullptr;
    const Gameplay::HoldableSensor* reach = hand != nullptr ? hand->HoldableSensor() : nullptr;
    if (grip == nullptr || reach == nullptr) return false;
    if (heardGrip.Get() != grip) {
        heardGrip = grip;
        gripSubscriptions.Clear();
        const std::string name = gun->GetTrellin()->Name();
        gripSubscriptions.Add(grip->OnGrabbed.Add(grip, [name](GameplayHand*) {
            Smeltry::Debug::Log("The scripted player steadies the " + name + " by its fore-grip");
        }));
        gripSubscriptions.Add(grip->OnReleased.Add(grip, [name](GameplayHand*) {
            Smeltry::Debug::Log("The scripted player lets go of the " + name + "'s fore-grip");
        }));
    }
    // The hand follows the grip as the gun aims and kicks.
    HandlingMoveTo(feed, node, *reach->GetTransform(), grip->GetTransform()->Position());
    return true;
}

void ScriptedGunHandling::Quickdraw(Smeltry::XRNode node, Smeltry::XRDeviceFeed& feed) {
    // What was pulled last frame comes up first, so each pull is one edge.
    const bool pulledLastFrame = triggerDown;
    if (triggerDown) {
        feed.SetFeature(node, Usages::trigger.name, 0.0f);
        triggerDown = false;
    }
    const auto* course = Smeltry::FindObjectOfType<ShootingRange::QuickdrawShootingRangeCourse>();
    Gun* gun = course != nullptr ? course->CurrentGun() : nullptr;
    GameplayHand* hand = HandlingHand(node);
    const Gameplay::AbstractHoldable* holdable = gun != nullptr ? gun->GunHoldable() : nullptr;
    const Gameplay::HoldableSensor* reach = hand != nullptr ? hand->HoldableSensor() : nullptr;
    if (holdable == nullptr || reach == nullptr) {
        // The course is over and took its gun: the hand opens.
        if (gripDown) feed.SetFeature(node, Usages::grip.name, 0.0f);
        gripDown = false;
        offeredFrames = 0;
        return;
    }
    if (hand->CurrentGrabbingItem() != nullptr) return;

    if (hand->CurrentHeldItem() != static_cast<const Gameplay::IHoldableItem*>(holdable)) {
        swingFrames = 0;
        holster = gun->GetTransform()->Position();
        hasHolster = true;
        if (gripDown) {
            feed.SetFeature(node, Usages::grip.name, 0.0f);
            gripDown = false;
            return;
        }
        // The hand waits on the gun in its holster; the course lets it be taken once a group rises.
        HandlingMoveTo(feed, node, *reach->GetTransform(), holster);
        if (!holdable->CanBeGrabbed()) {
            offeredFrames = 0;
            return;
        }
        if (++offeredFrames >= kDrawReactionFrames && reach->CurrentFocussedGrabbable() == holdable) {
            feed.SetFeature(node, Usages::grip.name, 1.0f);
            gripDown = true;
        }
        return;
    }
    offeredFrames = 0;

    glm::vec3 middle{0.0f};
    if (!StandingDummy(middle)) {
        // The dummy is down: the gun goes back in the holster, and the hand lets go of it there.
        swingFrames = 0;
        if (hasHolster) HandlingMoveTo(feed, node, *gun->GetTransform(), holster);
        if (!hasHolster || glm::distance(gun->GetTransform()->Position(), holster) <= kHolsteredMetres) {
            feed.SetFeature(node, Usages::grip.name, 0.0f);
            gripDown = false;
        }
        return;
    }
    glm::vec3 position{0.0f};
    if (!Smeltry::InputDevices::GetDeviceAtXRNode(node).TryGetFeatureValue(Usages::devicePosition, position))
        return;
    if (swingFrames == 0) swingFrom = position;
    swingFrames = std::min(swingFrames + 1, kDrawSwingFrames);
    const float side = node == Smeltry::XRNode::LeftHand ? -kDrawAimSide : kDrawAimSide;
    const glm::vec3 aim{side, kDrawAimHeight, kDrawAimReach};
    const float t = static_cast<float>(swingFrames) / static_cast<float>(kDrawSwingFrames);
    feed.SetFeature(node, Usages::devicePosition.name, swingFrom + (aim - swingFrom) * t);
    const Smeltry::Transform* muzzle = HandlingMuzzle(*gun);
    HandlingTurnTo(feed, node, *muzzle, middle);
    const glm::vec3 toDummy = middle - muzzle->Position();
    const bool onTarget = glm::length(toDummy) > 1e-4f &&
                          Smeltry::Vector3::Angle(muzzle->Forward(), toDummy) <= kDrawOnTargetDegrees;
    if (framesSincePull < kDrawPullGapFrames) ++framesSincePull;
    if (swingFrames >= kDrawSwingFrames && !pulledLastFrame && framesSincePull >= kDrawPullGapFrames &&
        onTarget && gun->IsReadyToFire()) {
        feed.SetFeature(node, Usages::trigger.name, 1.0f);
        triggerDown = true;
        framesSincePull = 0;
    }
}

}  // namespace Grimhollow::App
