#pragma once

#include <glm/vec3.hpp>

#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/xr/input_device.h"

namespace Smeltry {
class XRDeviceFeed;
}

namespace Grimhollow::Gameplay::Weapons {
class GunStabilizer;
}

namespace Grimhollow::App {

// Two ways the scripted player handles a gun with both hands, as a player would.
class ScriptedGunHandling {
  public:
    // Brings the empty hand at `hand` to the fore-grip of the gun the other hand holds, and keeps it
    // there as the gun moves: the grip is taken as the hand's reach finds it. Logs the grip taken and
    // let go. False, touching nothing, when the other hand holds no gun with a fore-grip.
    bool HoldForeGrip(Smeltry::XRNode hand, Smeltry::XRDeviceFeed& feed);
    // Plays the quickdraw course with the hand at `hand`: waits at the holster until a group is
    // released, draws after a player's moment of reaction, swings the gun out, fires at the dummy
    // until it bursts, and puts the gun back in the holster for the next group.
    void Quickdraw(Smeltry::XRNode hand, Smeltry::XRDeviceFeed& feed);

  private:
    static constexpr int kPullGapStart = 1000;

    // The fore-grip whose taking and letting go are logged.
    Smeltry::Ref<Gameplay::Weapons::GunStabilizer> heardGrip;
    Smeltry::Subscriptions gripSubscriptions;

    // The quickdraw hand's controls held down, and how long the gun has been there to take.
    bool gripDown = false;
    bool triggerDown = false;
    int offeredFrames = 0;
    // The swing out from the holster: frames into it, and where the controller began it.
    int swingFrames = 0;
    // Frames since the last pull of the trigger.
    int framesSincePull = kPullGapStart;
    glm::vec3 swingFrom{0.0f};
    // Where the gun sat in the holster, in the world, so it goes back there.
    bool hasHolster = false;
    glm::vec3 holster{0.0f};
};

}  // namespace Grimhollow::App
