#pragma once

#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "engine/xr/input_device.h"

namespace Grimhollow::Gameplay {

namespace Enemies {
class ZombieRig;
}

// What the runner's scripted player does besides its input script: a marksman with the rig's
// primary gun. Each frame of a fight it turns the gun to the head of the nearest living zombie and
// works the primary hand's trigger on the device (pressed one frame, released the next), so real
// rounds kill the zombies; an emptied gun is reloaded from the belt. Also tells when the level
// summary has faded in.
class ScriptedMissionPlayer {
  public:
    // Once a frame, after the frame has run.
    void Tick();
    static bool IsSummaryReached();

  private:
    void ReleaseTrigger();

    Smeltry::Ref<Enemies::ZombieRig> target;
    Smeltry::XRNode triggerHand = Smeltry::XRNode::RightHand;
    bool triggerPressed = false;
};

}  // namespace Grimhollow::Gameplay
