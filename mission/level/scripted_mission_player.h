#pragma once

#include <unordered_map>

#include "engine/object/object.h"

namespace Grimhollow::Gameplay {

// What the runner's scripted player does besides its input script, until the guns fire bullets:
// each zombie of a fight is downed a second after it woke. Also tells when the level summary has
// faded in.
class ScriptedMissionPlayer {
  public:
    static constexpr float kReactionTime = 1.0f;

    // Once a frame, after the frame has run.
    void Tick();
    static bool IsSummaryReached();

  private:
    std::unordered_map<Smeltry::InstanceId, float> wokenAt;
};

}  // namespace Grimhollow::Gameplay
