#pragma once

#include "core/startup/headless_runner.h"

namespace Grimhollow::App {

inline constexpr const char* kSampleMission = "Game/Configs/Missions/Quarry.asset.json";
// Inside the content directory.
inline constexpr const char* kSampleInput = "Input/Scripts/QuarryMission.json";

// The sample mission played through: once the landing page is reached the mission starts as
// mission select starts it, the bundled input script looks ahead and presses the action button, a
// marksman shoots each zombie of a fight with the rig's gun, and the run quits once the level
// summary has faded in. Gives the exit code.
int RunScriptedPlayer(RunOptions options);

}  // namespace Grimhollow::App
