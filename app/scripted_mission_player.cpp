#include "app/scripted_mission_player.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>

#include <glm/geometric.hpp>

#include "app/scripted_arcade_lessons.h"
#include "app/scripted_boss_change.h"
#include "app/scripted_controllers.h"
#include "app/scripted_dunderkin.h"
#include "app/scripted_gun_reload.h"
#include "app/scripted_icon_prompt.h"
#include "app/scripted_special_marks.h"
#include "app/scripted_target_props.h"
#include "combat/damage/body_part.h"
#include "combat/damage/zombie_damage_info.h"
#include "combat/enemies/zombie_attack_behaviour.h"
#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_rig.h"
#include "combat/enemies/zombie_visual.h"
#include "combat/guns/gun.h"
#include "combat/guns/gun_holdable.h"
#include "combat/guns/magazine_reloader.h"
#include "combat/guns/magazine_scanner.h"
#include "combat/guns/single_cartridge_gun.h"
#include "combat/weapons/bullet.h"
#include "combat/weapons/bullet_target.h"
#include "core/cameras/headset_camera.h"
#include "core/config/content_library.h"
#include "core/input/hand_input.h"
#include "core/loading/scene_loader.h"
#include "core/save/player_stats.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "core/vr/vr_interactor.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/object/debug.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/xr/tracked_pose_driver.h"
#include "engine/xr/xr_device_layer.h"
#include "foundation/di/dependency_container.h"
#include "mission/flow/combat_service.h"
#include "mission/flow/end_mission_service.h"
#include "mission/flow/player_health_service.h"
#include "mission/level/sequential_level_controller.h"
#include "mission/navigation/nav_node.h"
#include "mission/navigation/player_movement_service.h"
#include "mission/player/abstract_player_gun_behaviour.h"
#include "mission/player/gameplay_hand.h"
#include "mission/player/holdable_sensor.h"
#include "mission/session/game_session.h"
#include "scoring/stats/accuracy_service.h"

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

// Turns the hand's controller on the device so that the pointer it carries (a muzzle, a UI ray)
// points at `target`: the hands follow their tracked controllers every frame, so a turn of the gun
// itself would be undone before the next shot leaves. `raise` lifts the controller to the eyes.
void AimController(Smeltry::XRDeviceFeed& feed, Smeltry::XRNode node, const Smeltry::Transform& pointer,
                   const glm::vec3& target, bool raise) {
    if (!ScriptedTurnController(feed, node, pointer, target)) return;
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

// The active object at `path`: the first segment names a root object, the rest the path below it.
Smeltry::Trellin* FindActive(const std::string& path) {
    // The path's two parts go into room kept from the last look-up: the player points at its mark
    // every frame, and the runner's own look-ups should not show in the game's allocation figures.
    thread_local std::string rootName;
    thread_local std::string belowPath;
    const std::size_t slash = path.find('/');
    rootName.assign(path, 0, slash);
    Smeltry::Trellin* root = Smeltry::Trellin::Find(rootName);
    if (root == nullptr || slash == std::string::npos) return root;
    belowPath.assign(path, slash + 1);
    Smeltry::Transform* below = root->GetTransform()->Find(belowPath);
    return below != nullptr && below->GetTrellin()->ActiveInHierarchy() ? below->GetTrellin() : nullptr;
}

template <class T>
T* SessionService() {
    GameSession* session = MissionSession();
    return session != nullptr ? session->DependencyContainer().GetDependency<T>() : nullptr;
}

// A zombie in its attack swings again and again until it leaves it: the one to stop first.
bool IsAboutToSwing(Enemies::ZombieRig* rig) {
    const auto* attack = rig->GetTrellin()->GetComponentInChildren<Enemies::ZombieAttackBehaviour>(true);
    return attack != nullptr && attack->IsAttacking();
}

bool HasAmmo(const Weapons::Gun* gun) {
    if (gun == nullptr) return false;
    const Weapons::MagazineReloader* reloader = gun->Reloader();
    return gun->RemainingAmmo() > 0 || (reloader != nullptr && reloader->HasAmmoLeft());
}

// How much nearer than the mark in hand another zombie must be to take its place.
constexpr float kKeepMarkMetres = 1.0f;
// A muzzle this close to the line to its mark sends the round there: no pull before.
constexpr float kOnTargetDegrees = 2.0f;
// How near its aiming place the hand must be back from the belt or the holster before it shoots.
constexpr float kAtRestMetres = 0.02f;
// Frames the action button is held for one press, and frames to wait for the move it asks for
// before pressing again.
constexpr int kActionHeldFrames = 3;
constexpr int kActionCooldownFrames = 36;

}  // namespace

GameplayHand* ScriptedMissionPlayer::HandAt(Smeltry::XRNode node) {
    Smeltry::Ref<GameplayHand>& hand = node == Smeltry::XRNode::LeftHand ? leftHand : rightHand;
    // A new mission brings a new rig: the old hands are gone with it.
    if (hand.Get() == nullptr) hand = ScriptedHandAt(node);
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
        Weapons::Gun* gun = ScriptedHeldGun(*hand);
        pointer = gun != nullptr ? ScriptedMuzzle(*gun) : hand->GetTransform();
    }
    AimController(feed, node, *pointer, target->GetTransform()->Position(), false);
    return true;
}

bool ScriptedMissionPlayer::TurnHeadTo(const glm::vec3& point, Smeltry::XRDeviceFeed& feed) {
    const Smeltry::Camera* camera = Core::Cameras::HeadsetCamera::CurrentCamera();
    const Smeltry::TrackedPoseDriver* head =
        camera != nullptr ? ScriptedControllerOf(Smeltry::XRNode::Head, *camera->GetTransform()) : nullptr;
    if (head == nullptr || !head->trackRotation) return false;
    const glm::vec3 look = point - camera->GetTransform()->Position();
    if (glm::length(look) < 1e-4f) return false;
    const Smeltry::Transform* space = head->GetTransform()->Parent();
    const glm::quat spaceRotation = space != nullptr ? space->Rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::quat world =
        Smeltry::Quaternion::LookRotation(glm::normalize(look), glm::vec3(0.0f, 1.0f, 0.0f));
    feed.SetFeature(Smeltry::XRNode::Head, Smeltry::CommonUsages::deviceRotation.name,
                    glm::normalize(glm::inverse(spaceRotation) * world));
    return true;
}

bool ScriptedMissionPlayer::LookAt(const std::string& path, Smeltry::XRDeviceFeed& feed) {
    const Smeltry::Trellin* target = FindActive(path);
    return target != nullptr && TurnHeadTo(target->GetTransform()->Position(), feed);
}

ScriptedMissionPlayer::ScriptedMissionPlayer() = default;
ScriptedMissionPlayer::~ScriptedMissionPlayer() = default;

Enemies::ZombieRig* ScriptedMissionPlayer::ChooseTarget(
    std::span<const Smeltry::Ref<Enemies::ZombieRig>> zombies, const glm::vec3& from, glm::vec3& head,
    const Enemies::ZombieRig* current) {
    Enemies::ZombieRig* best = nullptr;
    bool bestSwings = false;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& zombie : zombies) {
        Enemies::ZombieRig* candidate = zombie.Get();
        glm::vec3 point{0.0f};
        if (!IsLiving(candidate) || !(SpecialMark(*candidate, point) || HeadMark(*candidate, point)))
            continue;
        const bool swings = IsAboutToSwing(candidate);
        // Two walkers side by side do not pull the gun to and fro: the mark in hand counts as nearer.
        const float distance = glm::distance(point, from) - (candidate == current ? kKeepMarkMetres : 0.0f);
        if (best != nullptr && (bestSwings && !swings)) continue;
        if (best != nullptr && bestSwings == swings && distance >= bestDistance) continue;
        best = candidate;
        bestSwings = swings;
        bestDistance = distance;
        head = point;
    }
    return best;
}

bool ScriptedMissionPlayer::Aim(Smeltry::XRNode node, Smeltry::XRDeviceFeed& feed) {
    auto* combat = SessionService<CombatService>();
    GameplayHand* hand = HandAt(node);
    if (combat == nullptr || hand == nullptr) return false;
    // What the hand holds points: a gun along its barrel, an empty hand along the controller.
    Weapons::Gun* gun = ScriptedHeldGun(*hand);
    const Smeltry::Transform* pointer = gun != nullptr ? ScriptedMuzzle(*gun) : hand->GetTransform();

    glm::vec3 head{0.0f};
    Enemies::ZombieRig* chosen =
        ChooseTarget(combat->EnemiesInCombat(), pointer->Position(), head, target.Get());
    if (chosen == nullptr) return false;
    if (chosen != target.Get()) {
        target = chosen;
        Smeltry::Debug::Log(
            logLine.assign("The scripted player aims at ").append(chosen->GetTrellin()->Name()));
    }
    AimController(feed, node, *pointer, head, true);
    return true;
}

void ScriptedMissionPlayer::Fight(Smeltry::XRNode node, Smeltry::XRDeviceFeed& feed) {
    // The action button's press comes up on time, also when the mission it moved on from is gone.
    if (actionHeld > 0 && --actionHeld == 0)
        feed.SetFeature(actionHand, Smeltry::CommonUsages::trigger.name, 0.0f);
    auto* combat = SessionService<CombatService>();
    const auto* guns = Smeltry::FindObjectOfType<AbstractPlayerGunBehaviour>();
    GameplayHand* hand = HandAt(node);
    if (combat == nullptr || guns == nullptr || hand == nullptr) return;
    Weapons::Gun* gun = ScriptedHeldGun(*hand);
    const Smeltry::Transform* pointer = gun != nullptr ? ScriptedMuzzle(*gun) : nullptr;
    glm::vec3 head{0.0f};
    // Specials come first: a projectile flying at the player, then a screamer about to call the rest.
    if (pointer != nullptr && specials.UrgentMark(combat->EnemiesInCombat(), pointer->Position(), head)) {
        WorkGun(*hand, *guns, node, feed, head);
        return;
    }
    // A Dunderkin about to swing is shot, whatever it costs.
    if (pointer != nullptr && ChooseScriptedDunderkinMark(pointer->Position(), head)) {
        WorkGun(*hand, *guns, node, feed, head);
        return;
    }
    Enemies::ZombieRig* chosen =
        pointer != nullptr ? ChooseTarget(combat->EnemiesInCombat(), pointer->Position(), head, target.Get())
                           : nullptr;
    // A boss changing form is let be until his second form opens.
    if (pointer != nullptr && ScriptedBossIsChangingForm(combat->EnemiesInCombat())) {
        if (triggerDown) feed.SetFeature(node, Smeltry::CommonUsages::trigger.name, 0.0f);
        triggerDown = false;
        return;
    }
    // A boss and the trophies are marks of their own: a boss's standees wait for his fight's moment.
    if (pointer != nullptr &&
        bossFight.Choose(combat->EnemiesInCombat(), pointer->Position(), chosen, head)) {
        WorkGun(*hand, *guns, node, feed, head);
        return;
    }
    // A barrel among walkers, a standee or loot a shot collects comes before the next walker.
    if (pointer != nullptr && ChooseScriptedPropMark(combat->EnemiesInCombat(), pointer->Position(), head)) {
        WorkGun(*hand, *guns, node, feed, head);
        return;
    }
    if (chosen != nullptr && pointer != nullptr)
        chosen = ChooseTarget(combat->EnemiesInCombat(), pointer->Position(), head, target.Get());
    if (chosen == nullptr) {
        if (triggerDown) {
            feed.SetFeature(node, Smeltry::CommonUsages::trigger.name, 0.0f);
            triggerDown = false;
        }
        if (gun != nullptr && gun == guns->PrimaryGun() && ArcadeLessonWantsTheSecondaryDrawn()) {
            WorkGun(*hand, *guns, node, feed, pointer->Position());
            return;
        }
        const LullReload reload = gun != nullptr && combat->EnemiesInCombat().empty()
                                      ? ArcadeLessonLullReload(*gun, *guns, LullReloadOf(*gun))
                                      : LullReload::None;
        if (reload == LullReload::Reload) WorkGun(*hand, *guns, node, feed, pointer->Position());
        if (reload == LullReload::Eject) {
            feed.SetFeature(node, Smeltry::CommonUsages::primaryButton.name, !ejectDown);
            ejectDown = !ejectDown;
        }
        if (reload != LullReload::None) return;
        MoveOn(node, feed);
        return;
    }
    if (chosen != target.Get()) {
        target = chosen;
        Smeltry::Debug::Log(
            logLine.assign("The scripted player aims at ").append(chosen->GetTrellin()->Name()));
    }
    WorkGun(*hand, *guns, node, feed, head);
}

void ScriptedMissionPlayer::WorkGun(GameplayHand& hand, const AbstractPlayerGunBehaviour& guns,
                                    Smeltry::XRNode node, Smeltry::XRDeviceFeed& feed,
                                    const glm::vec3& goal) {
    namespace Usages = Smeltry::CommonUsages;
    // What this player pressed last frame comes up first, so each press is one edge.
    if (ejectDown) {
        feed.SetFeature(node, Usages::primaryButton.name, false);
        ejectDown = false;
    }
    const bool pulledLastFrame = triggerDown;
    if (triggerDown) {
        feed.SetFeature(node, Usages::trigger.name, 0.0f);
        triggerDown = false;
    }
    // A grab under way (the secondary gun flying into the hand) is waited for.
    if (hand.CurrentGrabbingItem() != nullptr) return;
    Weapons::Gun* gun = ScriptedHeldGun(hand);
    if (gun == nullptr) return;
    glm::vec3 position{0.0f};
    const bool tracked =
        Smeltry::InputDevices::GetDeviceAtXRNode(node).TryGetFeatureValue(Usages::devicePosition, position);
    if (!hasRest && tracked) {
        hasRest = true;
        rest = position;
        rest.y = std::max(rest.y, kAimHeight);
    }
    // The secondary gun stays drawn for as long as the grip holds it.
    const Weapons::Gun* secondary = guns.SecondaryGun();
    if (gun == secondary && gripDown && ArcadeLessonsDone()) {
        feed.SetFeature(node, Usages::grip.name, 0.0f);
        gripDown = false;
        return;
    }
    if (gun == secondary && !gripDown && !ArcadeLessonsDone()) {
        feed.SetFeature(node, Usages::grip.name, 1.0f);
        gripDown = true;
    }

    if (gun->IsReloading()) {
        // The magazine is out and the next waits on the belt: the gun's well goes to it.
        const Weapons::MagazineReloader* reloader = gun->Reloader();
        const Weapons::MagazineScanner* scanner = gun->MagazineScanner();
        if (gun->CanBeReloaded() && reloader != nullptr && reloader->IsShown() && scanner != nullptr &&
            reloader->reloadCollider.Get() != nullptr) {
            glm::vec3 local{0.0f};
            if (ScriptedControllerPositionFor(node, *scanner->GetTransform(),
                                              reloader->reloadCollider->bounds().center, local))
                feed.SetFeature(node, Usages::devicePosition.name, local);
        }
        return;
    }
    // An arcade lesson has the secondary gun drawn while the primary still has rounds.
    const bool lessonDraw = gun == guns.PrimaryGun() && ArcadeLessonWantsTheSecondaryDrawn();
    if (gun->RemainingAmmo() <= 0 || lessonDraw) {
        const Weapons::MagazineReloader* reloader = gun->Reloader();
        if (!lessonDraw && reloader != nullptr && reloader->HasAmmoLeft()) {
            if (!gun->LockedMagazineEjection) {
                feed.SetFeature(node, Usages::primaryButton.name, true);
                ejectDown = true;
            }
            return;
        }
        if (gun == guns.PrimaryGun() && HasAmmo(secondary)) {
            // Dry, and nothing left on the belt: the hand takes the secondary gun from the holster.
            const HoldableSensor* reach = hand.HoldableSensor();
            if (reach == nullptr) return;
            glm::vec3 local{0.0f};
            if (ScriptedControllerPositionFor(node, *reach->GetTransform(),
                                              secondary->GetTransform()->Position(), local))
                feed.SetFeature(node, Usages::devicePosition.name, local);
            const IHoldableItem* holdable = secondary->GunHoldable();
            if (gripDown) {
                feed.SetFeature(node, Usages::grip.name, 0.0f);
                gripDown = false;
            } else if (holdable != nullptr && reach->CurrentFocussedGrabbable() == holdable) {
                feed.SetFeature(node, Usages::grip.name, 1.0f);
                gripDown = true;
            }
            return;
        }
        // Nothing left to fire anywhere: the gun still follows the mark.
    }

    // Back to where the hand aims from, the muzzle on the mark, and a pull once the gun is ready.
    if (hasRest && tracked && glm::distance(position, rest) > 1e-4f)
        feed.SetFeature(node, Usages::devicePosition.name, rest);
    const Smeltry::Transform* muzzle = ScriptedMuzzle(*gun);
    AimController(feed, node, *muzzle, goal, false);
    const glm::vec3 toGoal = goal - muzzle->Position();
    const bool onTarget =
        glm::length(toGoal) > 1e-4f && Smeltry::Vector3::Angle(muzzle->Forward(), toGoal) <= kOnTargetDegrees;
    const bool atRest = !hasRest || !tracked || glm::distance(position, rest) <= kAtRestMetres;
    if (!pulledLastFrame && onTarget && atRest && gun->IsReadyToFire()) {
        feed.SetFeature(node, Usages::trigger.name, 1.0f);
        triggerDown = true;
    }
}

void ScriptedMissionPlayer::MoveOn(Smeltry::XRNode node, Smeltry::XRDeviceFeed& feed) {
    namespace Usages = Smeltry::CommonUsages;
    if (actionHeld > 0) return;
    if (actionCooldown > 0) --actionCooldown;
    const auto* movement = SessionService<PlayerMovementService>();
    const NavNodes::NavNode* current = movement != nullptr ? movement->CurrentNode() : nullptr;
    if (current == nullptr || movement->IsMoving()) {
        actionCooldown = 0;
        return;
    }
    // A node waiting for a look at its icon gets it before anything else.
    if (glm::vec3 prompt{0.0f}; ScriptedIconPromptPoint(*current, prompt)) {
        TurnHeadTo(prompt, feed);
        return;
    }
    const NavNodes::NavNode* way = nullptr;
    for (const auto& next : current->GetNextNodes()) {
        const NavNodes::NavNode* node = next.Get();
        if (node != nullptr && node->CanBeFocussed() && node->CanBeNavigatedViaButtonPress()) {
            way = node;
            break;
        }
    }
    if (way == nullptr) return;
    if (!way->IsFocussed()) {
        // The way on is picked by gaze: the head turns to it.
        TurnHeadTo(way->GetTransform()->Position(), feed);
        return;
    }
    if (actionCooldown > 0) return;
    // The action button is a trigger: the empty hand's, so no round leaves for it.
    const GameplayHand* other =
        HandAt(node == Smeltry::XRNode::RightHand ? Smeltry::XRNode::LeftHand : Smeltry::XRNode::RightHand);
    actionHand =
        other != nullptr && ScriptedHeldGun(*other) == nullptr
            ? (node == Smeltry::XRNode::RightHand ? Smeltry::XRNode::LeftHand : Smeltry::XRNode::RightHand)
            : node;
    feed.SetFeature(actionHand, Usages::trigger.name, 1.0f);
    actionHeld = kActionHeldFrames;
    actionCooldown = kActionCooldownFrames;
}

std::string ScriptedMissionPlayer::KillLine(const std::string& zombie, const Damage::ZombieDamageInfo& info) {
    std::string line;
    KillLine(line, zombie, info);
    return line;
}

void ScriptedMissionPlayer::KillLine(std::string& line, const std::string& zombie,
                                     const Damage::ZombieDamageInfo& info) {
    line.assign(zombie).append(" killed: ");
    if (info.BodyPart != nullptr) {
        const std::size_t partAt = line.size();
        line.append(Smeltry::TypeRegistry::Instance().EnumName(info.BodyPart->BodyPartType()));
        std::transform(line.begin() + static_cast<std::ptrdiff_t>(partAt), line.end(),
                       line.begin() + static_cast<std::ptrdiff_t>(partAt),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    } else {
        line.append("none");
    }
    const Weapons::Gun* gun = info.Bullet != nullptr ? info.Bullet->FiringGun() : nullptr;
    line.append(", ").append(gun != nullptr ? gun->GetTrellin()->Name() : std::string_view("none"));
}

std::string ScriptedMissionPlayer::RunFigures(int shots, int hitCount, int kills, int headShots, int damage) {
    const int accuracy = shots > 0 ? static_cast<int>(std::lround(100.0 * static_cast<double>(hitCount) /
                                                                  static_cast<double>(shots)))
                                   : 0;
    return "Run figures: " + std::to_string(shots) + " shots, " + std::to_string(hitCount) + " hits, " +
           std::to_string(kills) + " kills, " + std::to_string(headShots) + " head shots, accuracy " +
           std::to_string(accuracy) + "%, damage taken " + std::to_string(damage);
}

void ScriptedMissionPlayer::FollowRun() {
    auto* endService = SessionService<EndMissionService>();
    if (!following) {
        if (endService == nullptr || endService->HasMissionEnded()) return;
        // The mission has begun: its figures are what the game counts from here on.
        following = true;
        const Save::PlayerStats& stats = Save::SaveGameData::Instance()->PlayerStats();
        shotsBefore = stats.AmmoFired();
        killsBefore = stats.KilledZombies();
        headShotsBefore = stats.HeadshotsPerformed();
        hits = 0;
        damageTaken = 0;
        endMission = endService;
        playerHealth = SessionService<PlayerHealthService>();
        if (auto* accuracy = SessionService<Services::AccuracyService>()) {
            runSubscriptions.Add(
                accuracy->OnHit.Add(accuracy, [this](bool isHit) { hits += isHit ? 1 : 0; }));
        }
    }
    if (const PlayerHealthService* health = playerHealth.Get())
        damageTaken = PlayerHealthService::STARTING_HITPOINTS - health->CurrentHitPoints();
    if (auto* combat = SessionService<CombatService>()) {
        for (const auto& zombie : combat->EnemiesInCombat()) {
            Enemies::ZombieRig* rig = zombie.Get();
            if (rig == nullptr || std::any_of(followed.begin(), followed.end(),
                                              [rig](const auto& seen) { return seen.Get() == rig; }))
                continue;
            followed.emplace_back(rig);
            auto* health = HealthOf(rig);
            if (health == nullptr) continue;
            runSubscriptions.Add(health->OnKilled.Add(
                health, [this, name = rig->GetTrellin()->Name()](const Damage::ZombieDamageInfo& info) {
                    KillLine(logLine, name, info);
                    Smeltry::Debug::Log(logLine);
                }));
        }
    }
    const EndMissionService* ended = endMission.Get();
    // The session lets go of its services in the frame the mission ends: a service gone is an end.
    if (ended != nullptr && !ended->HasMissionEnded()) return;
    const Save::PlayerStats& stats = Save::SaveGameData::Instance()->PlayerStats();
    Smeltry::Debug::Log(RunFigures(stats.AmmoFired() - shotsBefore, hits, stats.KilledZombies() - killsBefore,
                                   stats.HeadshotsPerformed() - headShotsBefore, damageTaken));
    following = false;
    runSubscriptions.Clear();
    followed.clear();
    endMission = nullptr;
    playerHealth = nullptr;
}

void ScriptedMissionPlayer::Tick() {
    FollowRun();
    auto* combat = SessionService<CombatService>();
    auto* movement = SessionService<PlayerMovementService>();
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
