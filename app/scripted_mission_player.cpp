#include "app/scripted_mission_player.h"

#include <limits>
#include <string>

#include <glm/geometric.hpp>

#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_rig.h"
#include "combat/enemies/zombie_visual.h"
#include "combat/guns/gun.h"
#include "combat/guns/gun_holdable.h"
#include "combat/guns/single_cartridge_gun.h"
#include "combat/weapons/bullet_target.h"
#include "core/config/content_library.h"
#include "core/input/hand_input.h"
#include "core/loading/scene_loader.h"
#include "core/startup/core_scene.h"
#include "core/vr/vr_interactor.h"
#include "engine/math/quaternion.h"
#include "engine/object/debug.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/xr/tracked_pose_driver.h"
#include "engine/xr/xr_device_layer.h"
#include "foundation/di/dependency_container.h"
#include "mission/flow/combat_service.h"
#include "mission/level/sequential_level_controller.h"
#include "mission/navigation/nav_node.h"
#include "mission/navigation/player_movement_service.h"
#include "mission/player/gameplay_hand.h"
#include "mission/session/game_session.h"

namespace Grimhollow::Gameplay {

namespace {

// Above the tracking floor.
constexpr float kAimHeight = 1.7f;

Enemies::ZombieHealth* HealthOf(Enemies::ZombieRig* rig) {
    return rig != nullptr ? rig->GetTrellin()->GetComponentInChildren<Enemies::ZombieHealth>(true) : nullptr;
}

bool IsLiving(Enemies::ZombieRig* rig) {
    const Enemies::ZombieHealth* health = HealthOf(rig);
    return health != nullptr && rig->GetTrellin()->ActiveInHierarchy() && health->CurrentHealth() > 0.0f;
}

// The middle of the zombie's first head target, where its hits count as head hits.
bool HeadPoint(Enemies::ZombieRig* rig, glm::vec3& point) {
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
    if (auto* single = dynamic_cast<Weapons::SingleCartridgeGun*>(gun); single != nullptr) {
        if (Smeltry::Transform* launch = single->bulletLaunchPoint.Get()) return launch;
    }
    return gun->GetTransform();
}

Weapons::Gun* HeldGun(const GameplayHand& hand) {
    const auto* holdable = dynamic_cast<const Weapons::GunHoldable*>(hand.CurrentHeldItem());
    return holdable != nullptr ? holdable->gun.Get() : nullptr;
}

// The tracked controller that carries `pointer`: the pause space has a rig of its own beside the
// mission's, so it is looked for among the pointer's parents first.
const Smeltry::TrackedPoseDriver* ControllerOf(Smeltry::XRNode node, const Smeltry::Transform& pointer) {
    for (const Smeltry::Transform* at = &pointer; at != nullptr; at = at->Parent()) {
        const auto* driver = at->GetTrellin()->GetComponent<Smeltry::TrackedPoseDriver>();
        if (driver != nullptr && driver->node == node) return driver;
    }
    for (const Smeltry::TrackedPoseDriver* driver :
         Smeltry::FindObjectsOfType<Smeltry::TrackedPoseDriver>()) {
        if (driver->node == node) return driver;
    }
    return nullptr;
}

// Turns the hand's controller on the device so that the pointer it carries (a muzzle, a UI ray)
// points at `target`: the hands follow their tracked controllers every frame, so a turn of the gun
// itself would be undone before the next shot leaves. `raise` lifts the controller to the eyes.
void AimController(Smeltry::XRDeviceFeed& feed, Smeltry::XRNode node, const Smeltry::Transform& pointer,
                   const glm::vec3& target, bool raise) {
    const glm::vec3 toTarget = target - pointer.Position();
    if (glm::length(toTarget) < 1e-4f) return;
    const Smeltry::TrackedPoseDriver* driver = ControllerOf(node, pointer);
    if (driver == nullptr || !driver->trackRotation) return;
    const Smeltry::Transform* controller = driver->GetTransform();
    const Smeltry::Transform* space = controller->Parent();
    const glm::quat spaceRotation = space != nullptr ? space->Rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::quat turn = Smeltry::Quaternion::FromToRotation(pointer.Forward(), glm::normalize(toTarget));
    const glm::quat local = glm::normalize(glm::inverse(spaceRotation) * turn * controller->Rotation());
    feed.SetFeature(node, Smeltry::CommonUsages::deviceRotation.name, local);
    // Raised to the eyes, as a player aims, so the round clears cover the height of a man's chest.
    glm::vec3 position{0.0f};
    if (raise &&
        Smeltry::InputDevices::GetDeviceAtXRNode(node).TryGetFeatureValue(
            Smeltry::CommonUsages::devicePosition, position) &&
        position.y < kAimHeight) {
        position.y = kAimHeight;
        feed.SetFeature(node, Smeltry::CommonUsages::devicePosition.name, position);
    }
}

GameSession* MissionSession() {
    const auto* controller = Smeltry::FindObjectOfType<SequentialLevelController>();
    return controller != nullptr ? controller->Session() : nullptr;
}

// The hand of the mission rig that the controller at `node` moves.
GameplayHand* FindHand(Smeltry::XRNode node) {
    const Platform::HandType type =
        node == Smeltry::XRNode::LeftHand ? Platform::HandType::Left : Platform::HandType::Right;
    for (GameplayHand* hand : Smeltry::FindObjectsOfType<GameplayHand>()) {
        const Core::Input::HandInput* input = hand->handInput.Get();
        if (input != nullptr && input->IsHandType(type)) return hand;
    }
    return nullptr;
}

// The active object at `path`: the first segment names a root object, the rest the path below it.
Smeltry::Trellin* FindActive(const std::string& path) {
    const std::size_t slash = path.find('/');
    Smeltry::Trellin* root = Smeltry::Trellin::Find(path.substr(0, slash));
    if (root == nullptr || slash == std::string::npos) return root;
    Smeltry::Transform* below = root->GetTransform()->Find(path.substr(slash + 1));
    return below != nullptr && below->GetTrellin()->ActiveInHierarchy() ? below->GetTrellin() : nullptr;
}

}  // namespace

GameplayHand* ScriptedMissionPlayer::HandAt(Smeltry::XRNode node) {
    Smeltry::Ref<GameplayHand>& hand = node == Smeltry::XRNode::LeftHand ? leftHand : rightHand;
    // A new mission brings a new rig: the old hands are gone with it.
    if (hand.Get() == nullptr) hand = FindHand(node);
    return hand.Get();
}

bool ScriptedMissionPlayer::PointAt(Smeltry::XRNode node, const std::string& path,
                                    Smeltry::XRDeviceFeed& feed) {
    const Smeltry::Trellin* target = FindActive(path);
    if (target == nullptr) return false;
    // The UI ray leaves from the main interactor's event camera when this hand is it.
    const Smeltry::Transform* pointer = nullptr;
    const Core::VR::Rig::VrInteractor* interactor = Core::VR::Rig::VrInteractor::MainInteractor();
    const Core::Input::HandInput* input = interactor != nullptr ? interactor->HandInput() : nullptr;
    const Platform::HandType type =
        node == Smeltry::XRNode::LeftHand ? Platform::HandType::Left : Platform::HandType::Right;
    if (input != nullptr && input->IsHandType(type) && interactor->GetTrellin()->ActiveInHierarchy() &&
        interactor->EventCamera() != nullptr)
        pointer = interactor->EventCamera()->GetTransform();
    // Otherwise what the hand holds points: a gun along its barrel, an empty hand along the controller.
    if (pointer == nullptr) {
        GameplayHand* hand = HandAt(node);
        if (hand == nullptr) return false;
        Weapons::Gun* gun = HeldGun(*hand);
        pointer = gun != nullptr ? Muzzle(gun) : hand->GetTransform();
    }
    AimController(feed, node, *pointer, target->GetTransform()->Position(), false);
    return true;
}

bool ScriptedMissionPlayer::Aim(Smeltry::XRNode node, Smeltry::XRDeviceFeed& feed) {
    GameSession* session = MissionSession();
    auto* combat =
        session != nullptr ? session->DependencyContainer().GetDependency<CombatService>() : nullptr;
    GameplayHand* hand = HandAt(node);
    if (combat == nullptr || hand == nullptr) return false;
    // What the hand holds points: a gun along its barrel, an empty hand along the controller.
    Weapons::Gun* gun = HeldGun(*hand);
    const Smeltry::Transform* pointer = gun != nullptr ? Muzzle(gun) : hand->GetTransform();

    Enemies::ZombieRig* nearest = nullptr;
    glm::vec3 head{0.0f};
    float best = std::numeric_limits<float>::max();
    for (const auto& zombie : combat->EnemiesInCombat()) {
        Enemies::ZombieRig* candidate = zombie.Get();
        glm::vec3 point{0.0f};
        if (!IsLiving(candidate) || !HeadPoint(candidate, point)) continue;
        const float distance = glm::distance(point, pointer->Position());
        if (distance < best) {
            best = distance;
            nearest = candidate;
            head = point;
        }
    }
    if (nearest == nullptr) return false;
    if (nearest != target.Get()) {
        target = nearest;
        Smeltry::Debug::Log("The scripted player aims at " + nearest->GetTrellin()->Name());
    }
    AimController(feed, node, *pointer, head, true);
    return true;
}

void ScriptedMissionPlayer::Tick() {
    GameSession* session = MissionSession();
    auto* combat =
        session != nullptr ? session->DependencyContainer().GetDependency<CombatService>() : nullptr;
    auto* movement =
        session != nullptr ? session->DependencyContainer().GetDependency<PlayerMovementService>() : nullptr;
    if (combat == nullptr) {
        fightNode.clear();
        return;
    }
    if (!combat->EnemiesInCombat().empty()) {
        const NavNodes::NavNode* node = movement != nullptr ? movement->CurrentNode() : nullptr;
        if (fightNode.empty()) fightNode = node != nullptr ? node->GetTrellin()->Name() : std::string("?");
        return;
    }
    if (fightNode.empty()) return;
    Smeltry::Debug::Log("The fight at " + fightNode + " is cleared");
    fightNode.clear();
}

bool ScriptedMissionPlayer::IsSummaryReached() {
    const Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    const Tarsk::SceneMagic::SceneConfig* summary =
        library != nullptr ? library->LevelSummarySceneConfig() : nullptr;
    if (summary == nullptr || summary->Scenes().empty() || Core::Loading::SceneLoader::IsChangingScene())
        return false;
    return Smeltry::SceneManager::GetSceneByPath(summary->ActiveScene().ScenePath()).IsValid();
}

}  // namespace Grimhollow::Gameplay
