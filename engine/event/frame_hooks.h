#pragma once

#include <functional>

#include "engine/event/event.h"

namespace Smeltry {

// Where, within a frame, a piece of engine work runs. Frames go: input providers poll → Start for
// newly active components → fixed steps (FixedUpdate, then after-physics waits) → Update, then
// update-phase continuations → LateUpdate → end-of-frame waits → deferred destroys.
enum class FramePhase { Input, AfterFixedUpdate, AfterUpdate, EndOfFrame };

// The frame loop's hooks, kept below the rooms that hook into them (the scheduler, the sound
// engine, the device providers, asset loads); the application runs them and raises the quit.
class FrameHooks {
  public:
    static Subscription Add(FramePhase phase, std::function<void()> hook);
    static void Run(FramePhase phase);
    // Raised once as the application shuts down, before scenes are destroyed.
    static Event<>& Quitting();
};

}  // namespace Smeltry
