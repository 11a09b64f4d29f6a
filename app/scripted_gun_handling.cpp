#include "app/scripted_gun_handling.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "app/scripted_controllers.h"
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

// Moves the controller at `node` so that `tool`, a point the hand carries, lands on `goal`.
void HandlingMoveTo(Smeltry::XRDeviceFeed& feed, Smeltry::XRNode node, const Smeltry::Transform& tool,
                    const glm::vec3& goal) {
    glm::vec3 local{0.0f};
    if (Gameplay::ScriptedControllerPositionFor(node, tool, goal, local))
        feed.SetFeature(node, Usages::devicePosition.name, local);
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
    GameplayHand* hand = Gameplay::ScriptedHandAt(node);
    GameplayHand* other = Gameplay::ScriptedHandAt(
        node == Smeltry::XRNode::LeftHand ? Smeltry::XRNode::RightHand : Smeltry::XRNode::LeftHand);
    Gun* gun = other != nullptr ? Gameplay::ScriptedHeldGun(*other) : nullptr;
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
    GameplayHand* hand = Gameplay::ScriptedHandAt(node);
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
    const Smeltry::Transform* muzzle = Gameplay::ScriptedMuzzle(*gun);
    Gameplay::ScriptedTurnController(feed, node, *muzzle, middle);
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
