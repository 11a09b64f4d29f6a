/*
 * Fights a mission by writing to the XR device feed instead of calling the gun to fire. Each Tick
 * reaches the session, gun and hand through the level controller, keeps or picks a target, turns
 * the hand's controller towards its head and then changes the trigger. The target, the pressed
 * state and the hand that was pressed carry over from one Tick to the next. IsSummaryReached uses
 * none of that state and asks only about the library and the loaded scenes.
 */
#include "mission/level/scripted_mission_player.h"

#include <limits>
#include <string>

#include <glm/geometric.hpp>

#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_rig.h"
#include "combat/enemies/zombie_visual.h"
#include "combat/guns/gun.h"
#include "combat/guns/single_cartridge_gun.h"
#include "combat/weapons/bullet_target.h"
#include "core/config/content_library.h"
#include "core/input/hand_input.h"
#include "core/loading/scene_loader.h"
#include "core/startup/core_scene.h"
#include "engine/math/quaternion.h"
#include "engine/object/debug.h"
#include "engine/physics/collider.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/xr/tracked_pose_driver.h"
#include "engine/xr/xr_device_layer.h"
#include "foundation/di/dependency_container.h"
#include "mission/flow/combat_service.h"
#include "mission/level/sequential_level_controller.h"
#include "mission/player/abstract_player_gun_behaviour.h"
#include "mission/player/gameplay_hand.h"
#include "mission/player/gameplay_player_rig.h"
#include "mission/session/game_session.h"

namespace Grimhollow::Gameplay {

namespace {

// Above the tracking floor.
constexpr float kAimHeight = 1.7f;

Enemies::ZombieHealth* HealthOf(Enemies::ZombieRig* rig) {
    return rig != nullptr ? rig->GetTrellin()->GetComponentInChildren<Enemies::ZombieHealth>(true) : nullptr;
}

// Accepts null, so it also answers for an empty target. A zombie whose object is inactive counts
// as not living even if it has health left.
bool IsLiving(Enemies::ZombieRig* rig) {
    const Enemies::ZombieHealth* health = HealthOf(rig);
    return health != nullptr && rig->GetTrellin()->ActiveInHierarchy() && health->CurrentHealth() > 0.0f;
}

// The middle of the zombie's first head target, where its hits count as head hits.
bool HeadPoint(Enemies::ZombieRig* rig, glm::vec3& point) {
    // On each false return the caller's point is left as it was: no visual, no head entry, or no
    // head target with an enabled collider.
    const Enemies::ZombieVisual* visual = rig->Visual();
    if (visual == nullptr) return false;
    const auto head = visual->BulletTargetLookUp().find(Damage::BodyPartType::Head);
    if (head == visual->BulletTargetLookUp().end()) return false;
    for (const auto& target : head->second) {
        const auto* collider = target.Get() != nullptr ? target->GetComponent<Smeltry::Collider>() : nullptr;
        if (collider == nullptr || !collider->Enabled()) continue;
        point = collider->bounds().center;
        return true;
    }
    return false;
}

// Where the gun's rounds leave from, along its forward axis.
Smeltry::Transform* Muzzle(Weapons::Gun* gun) {
    // A single-cartridge gun without a launch point falls through to the gun's own transform, so
    // the result is never null for a gun that has one.
    if (auto* single = dynamic_cast<Weapons::SingleCartridgeGun*>(gun); single != nullptr) {
        if (Smeltry::Transform* launch = single->bulletLaunchPoint.Get()) return launch;
    }
    return gun->GetTransform();
}

// Turns the hand's controller on the device so that the muzzle, which the hand carries along, points
// at the head: the hands follow their tracked controllers every frame, so a turn of the gun itself
// would be undone before the next shot leaves.
void AimController(Smeltry::XRNode node, const Smeltry::Transform& muzzle, const glm::vec3& head) {
    const glm::vec3 toHead = head - muzzle.Position();
    // A head practically at the muzzle gives no direction, and normalising a zero vector would
    // yield invalid numbers, so the controller keeps its pose.
    if (glm::length(toHead) < 1e-4f) return;
    for (const Smeltry::TrackedPoseDriver* driver :
         Smeltry::FindObjectsOfType<Smeltry::TrackedPoseDriver>()) {
        // A driver that does not track rotation would ignore the value written below, so the
        // search goes on to the next one for this hand.
        if (driver->node != node || !driver->trackRotation) continue;
        const Smeltry::Transform* controller = driver->GetTransform();
        const Smeltry::Transform* space = controller->Parent();
        const glm::quat spaceRotation =
            space != nullptr ? space->Rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        const glm::quat turn = Smeltry::Quaternion::FromToRotation(muzzle.Forward(), glm::normalize(toHead));
        // The turn is worked out in world space, but the device reports rotation relative to the
        // tracking space, so the parent's rotation is taken off. For example, with the space yawed
        // 90 degrees, the controller at 90 in the world and 10 more needed about the same axis,
        // the new world yaw is 100 and the value written is 10.
        const glm::quat local = glm::normalize(glm::inverse(spaceRotation) * turn * controller->Rotation());
        Smeltry::XRDeviceLayer::Feed().SetFeature(node, Smeltry::CommonUsages::deviceRotation.name, local);
        // Raised to the eyes, as a player aims, so the round clears cover the height of a man's chest.
        glm::vec3 position{0.0f};
        if (Smeltry::InputDevices::GetDeviceAtXRNode(node).TryGetFeatureValue(
                Smeltry::CommonUsages::devicePosition, position) &&
            position.y < kAimHeight) {
            // Only the height changes: a hand at 1.2 goes to 1.7, while one at 1.8 fails the test
            // and stays. Without a position from the device nothing is raised.
            position.y = kAimHeight;
            Smeltry::XRDeviceLayer::Feed().SetFeature(node, Smeltry::CommonUsages::devicePosition.name,
                                                      position);
        }
        return;
    }
}

}  // namespace

// Expects to run once per frame, because each call makes at most one trigger change. Whenever
// there is no gun, hand, combat service or visible head to aim at, it lets go of the trigger and
// stops, so a press never outlasts the fight.
void ScriptedMissionPlayer::Tick() {
    const auto* controller = Smeltry::FindObjectOfType<SequentialLevelController>();
    GameSession* session = controller != nullptr ? controller->Session() : nullptr;
    auto* combat =
        session != nullptr ? session->DependencyContainer().GetDependency<CombatService>() : nullptr;
    const GameplayPlayerRig* rig = controller != nullptr ? controller->PlayerRig() : nullptr;
    const AbstractPlayerGunBehaviour* behaviour = rig != nullptr ? rig->GunBehaviour() : nullptr;
    Weapons::Gun* gun = behaviour != nullptr ? behaviour->PrimaryGun() : nullptr;
    const GameplayHand* hand = behaviour != nullptr ? behaviour->PrimaryHand() : nullptr;
    if (combat == nullptr || gun == nullptr || hand == nullptr) {
        ReleaseTrigger();
        return;
    }

    // The target is kept until it stops living, and only then is the nearest one sought. If the
    // target stands 8 away and another zombie comes within 3, the aim stays on the first, which
    // keeps the gun from swinging between them.
    if (!IsLiving(target.Get())) {
        target = nullptr;
        float nearest = std::numeric_limits<float>::max();
        for (const auto& zombie : combat->EnemiesInCombat()) {
            Enemies::ZombieRig* candidate = zombie.Get();
            if (!IsLiving(candidate)) continue;
            const float distance =
                glm::distance(candidate->GetTransform()->Position(), gun->GetTransform()->Position());
            // Strictly nearer, so of two zombies at the same distance the earlier one in the list
            // wins.
            if (distance < nearest) {
                nearest = distance;
                target = candidate;
            }
        }
        if (target.Get() != nullptr)
            Smeltry::Debug::Log("The scripted player aims at " + target->GetTrellin()->Name());
    }
    glm::vec3 head{0.0f};
    if (target.Get() == nullptr || !HeadPoint(target.Get(), head)) {
        ReleaseTrigger();
        return;
    }

    const Core::Input::HandInput* input = hand->handInput.Get();
    // Without a hand input the right hand is assumed.
    const Smeltry::XRNode node = input != nullptr && input->IsHandType(Platform::HandType::Left)
                                     ? Smeltry::XRNode::LeftHand
                                     : Smeltry::XRNode::RightHand;
    // The pose is written before the trigger, so a press is never sent with the aim of the
    // previous frame.
    AimController(node, *Muzzle(gun), head);

    if (gun->RemainingAmmo() == 0 && !gun->IsReloading()) gun->ForceReload({});
    // Presses and releases alternate: pressed on one Tick, released on the next, pressed again on
    // the third, which makes one pull for every two Ticks.
    if (triggerPressed) {
        ReleaseTrigger();
        return;
    }
    // Remembered so that the release goes to the hand that was pressed, even if the primary hand
    // has changed since. If SetFeature returns false, the press counts as not made and is tried
    // again on the next Tick.
    triggerHand = node;
    triggerPressed =
        Smeltry::XRDeviceLayer::Feed().SetFeature(triggerHand, Smeltry::CommonUsages::trigger.name, 1.0f);
}

void ScriptedMissionPlayer::ReleaseTrigger() {
    // Makes repeated calls harmless: a zero is written only after a press that counted.
    if (!triggerPressed) return;
    Smeltry::XRDeviceLayer::Feed().SetFeature(triggerHand, Smeltry::CommonUsages::trigger.name, 0.0f);
    triggerPressed = false;
}

bool ScriptedMissionPlayer::IsSummaryReached() {
    const Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    const Tarsk::SceneMagic::SceneConfig* summary =
        library != nullptr ? library->LevelSummarySceneConfig() : nullptr;
    // While a scene change runs the answer is false even if the summary scene is already loaded,
    // so true means that the change to it has finished.
    if (summary == nullptr || summary->Scenes().empty() || Core::Loading::SceneLoader::IsChangingScene())
        return false;
    return Smeltry::SceneManager::GetSceneByPath(summary->ActiveScene().ScenePath()).IsValid();
}

}  // namespace Grimhollow::Gameplay
