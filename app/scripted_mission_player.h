#pragma once

#include <span>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "app/scripted_boss_fight.h"
#include "app/scripted_specials.h"
#include "engine/event/event.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/xr/input_device.h"

namespace Smeltry {
class Trellin;
class XRDeviceFeed;
}  // namespace Smeltry

namespace Grimhollow::Gameplay {

class AbstractPlayerGunBehaviour;
class EndMissionService;
class GameplayHand;
class PlayerHealthService;

namespace Damage {
class ZombieDamageInfo;
}

namespace Enemies {
class ZombieRig;
}

// What the runner's scripted player reads of the game through its services: where to point a hand
// so that the gun it holds aims at the head of the zombie to shoot first, or its pointer or its gun
// at a named object; how to fight a fight as a player would (aim, fire as the gun becomes ready,
// reload at the belt, draw the secondary gun, move on once the fight is cleared); when a fight is
// cleared, each kill and the run's figures; and when the level summary has faded in.
class ScriptedMissionPlayer {
  public:
    ScriptedMissionPlayer();
    ~ScriptedMissionPlayer();
    ScriptedMissionPlayer(const ScriptedMissionPlayer&) = delete;
    ScriptedMissionPlayer& operator=(const ScriptedMissionPlayer&) = delete;

    // Turns the controller at `hand` on the feed so that the muzzle of the gun the hand holds (or the
    // empty hand itself) points at the head of the zombie of the current fight to shoot first, and
    // raises it to the eyes. Logs each new mark. False, touching nothing, without a living zombie.
    bool Aim(Smeltry::XRNode hand, Smeltry::XRDeviceFeed& feed);
    // Turns the controller at `hand` so that its pointer points at the active object at `path`
    // ("PauseMenu/Holder/Panel/Options"): the UI ray when the hand is the active main interactor (a
    // menu is open), else the muzzle of the gun the hand holds, else the hand. False, touching
    // nothing, when there is no such object.
    bool PointAt(Smeltry::XRNode hand, const std::string& path, Smeltry::XRDeviceFeed& feed);
    // Turns the head on the feed so that the headset camera looks at the active object at `path`.
    // False, touching nothing, when there is no such object or the head does not turn.
    bool LookAt(const std::string& path, Smeltry::XRDeviceFeed& feed);
    // Once a frame in the input poll: in a fight, the hand at `hand` aims at the zombie to shoot
    // first and works its gun (WorkGun); between fights the player looks at the way on and presses
    // the action button (a trigger: the empty hand's when there is one). Outside a mission, nothing.
    void Fight(Smeltry::XRNode hand, Smeltry::XRDeviceFeed& feed);
    // Works the gun `hand` holds as a player would, aiming at `target`: pulls the trigger as the gun
    // becomes ready and lets it go on the next frame; an empty magazine is ejected and the next one
    // taken at the belt (the gun's magazine well brought to its reloader's collider); a primary gun
    // with nothing left in it or on the belt is swapped for the secondary gun in the holster.
    void WorkGun(GameplayHand& hand, const AbstractPlayerGunBehaviour& guns, Smeltry::XRNode node,
                 Smeltry::XRDeviceFeed& feed, const glm::vec3& target);
    // Once a frame, after the frame has run: logs each fight as it is cleared, each kill of a zombie
    // of a fight (KillLine) and, at the mission's end, the run's figures (RunFigures).
    void Tick();
    static bool IsSummaryReached();

    // The living zombie of `zombies` to shoot first, with the middle of its head in `head`: one about
    // to swing at the player (in its attack) before any other, then the nearest to `from`, where
    // `current` (the mark in hand) keeps its place unless another is a metre nearer. Null without a
    // living zombie that has a head to aim at.
    static Enemies::ZombieRig* ChooseTarget(std::span<const Smeltry::Ref<Enemies::ZombieRig>> zombies,
                                            const glm::vec3& from, glm::vec3& head,
                                            const Enemies::ZombieRig* current = nullptr);
    // "WalkerC killed: head, B250": the zombie, the body part the killing blow hit in lower case
    // ("none" for a blast) and the name of the gun that fired it ("none" without a bullet).
    static std::string KillLine(const std::string& zombie, const Damage::ZombieDamageInfo& info);
    // The same written into `line`, which keeps its room from one kill to the next.
    static void KillLine(std::string& line, const std::string& zombie, const Damage::ZombieDamageInfo& info);
    // "Run figures: 41 shots, 35 hits, 8 kills, 6 head shots, accuracy 85%, damage taken 0".
    static std::string RunFigures(int shots, int hits, int kills, int headShots, int damageTaken);

  private:
    GameplayHand* HandAt(Smeltry::XRNode node);
    void MoveOn(Smeltry::XRNode hand, Smeltry::XRDeviceFeed& feed);
    // The gaze: the head turned so the headset camera faces `point`.
    static bool TurnHeadTo(const glm::vec3& point, Smeltry::XRDeviceFeed& feed);
    void FollowRun();

    Smeltry::Ref<Enemies::ZombieRig> target;
    ScriptedBossFight bossFight;
    ScriptedSpecials specials;
    Smeltry::Ref<GameplayHand> leftHand;
    Smeltry::Ref<GameplayHand> rightHand;
    std::string pointedPath;
    // The text of the player's own log lines, kept from line to line.
    std::string logLine;
    Smeltry::Ref<Smeltry::Trellin> pointedAt;
    // The node of the fight under way, by name; empty between fights.
    std::string fightNode;

    // The fighting hand's controls this player holds down, let go on a later frame so that each
    // press is one edge.
    bool triggerDown = false;
    bool ejectDown = false;
    bool gripDown = false;
    // Where the fighting hand aims from, in its tracking space: where it was when it first fought,
    // raised to the eyes. Trips to the belt and the holster come back here.
    bool hasRest = false;
    glm::vec3 rest{0.0f};
    // The action button's press to move on: frames it is still held, and frames to wait before the
    // next one while the move has not begun.
    Smeltry::XRNode actionHand = Smeltry::XRNode::LeftHand;
    int actionHeld = 0;
    int actionCooldown = 0;

    // The run as the game counts it: the save's lifetime counters when the mission began, the
    // rounds that hit, the hit points lost, and every zombie of a fight whose death is logged.
    bool following = false;
    int shotsBefore = 0;
    int killsBefore = 0;
    int headShotsBefore = 0;
    int hits = 0;
    int damageTaken = 0;
    Smeltry::Ref<EndMissionService> endMission;
    Smeltry::Ref<PlayerHealthService> playerHealth;
    // The hits and each followed zombie's death, heard until the mission's end.
    Smeltry::Subscriptions runSubscriptions;
    std::vector<Smeltry::Ref<Enemies::ZombieRig>> followed;
};

}  // namespace Grimhollow::Gameplay
