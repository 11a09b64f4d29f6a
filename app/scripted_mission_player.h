#pragma once

#include <string>

#include "engine/object/ref.h"
#include "engine/xr/input_device.h"

namespace Smeltry {
class Trellin;
class XRDeviceFeed;
}  // namespace Smeltry

namespace Grimhollow::Gameplay {

class GameplayHand;

namespace Enemies {
class ZombieRig;
}

// What the runner's scripted player reads of the game through its services: where to point a hand
// so that the gun it holds aims at the head of the nearest living zombie of the fight, or its pointer
// or its gun at a named object, when a fight is cleared, and when the level summary has faded in.
class ScriptedMissionPlayer {
  public:
    // Turns the controller at `hand` on the feed so that the muzzle of the gun the hand holds (or the
    // empty hand itself) points at the head of the nearest living zombie of the current fight, and
    // raises it to the eyes. Logs each new mark. False, touching nothing, without a living zombie.
    bool Aim(Smeltry::XRNode hand, Smeltry::XRDeviceFeed& feed);
    // Turns the controller at `hand` so that its pointer points at the active object at `path`
    // ("PauseMenu/Holder/Panel/Options"): the UI ray when the hand is the active main interactor (a
    // menu is open), else the muzzle of the gun the hand holds, else the hand. False, touching
    // nothing, when there is no such object.
    bool PointAt(Smeltry::XRNode hand, const std::string& path, Smeltry::XRDeviceFeed& feed);
    // Once a frame, after the frame has run: logs each fight as it is cleared.
    void Tick();
    static bool IsSummaryReached();

  private:
    GameplayHand* HandAt(Smeltry::XRNode node);

    Smeltry::Ref<Enemies::ZombieRig> target;
    Smeltry::Ref<GameplayHand> leftHand;
    Smeltry::Ref<GameplayHand> rightHand;
    std::string pointedPath;
    Smeltry::Ref<Smeltry::Trellin> pointedAt;
    // The node of the fight under way, by name; empty between fights.
    std::string fightNode;
};

}  // namespace Grimhollow::Gameplay
