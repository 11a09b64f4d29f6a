#pragma once

#include <optional>

#include "app/frame_stats.h"
#include "app/headless_runner.h"

namespace Grimhollow::App {

inline constexpr const char* kSampleMission = "Game/Configs/Missions/Quarry.asset.json";
// Inside the content directory.
inline constexpr const char* kSampleInput = "Input/Scripts/QuarryMission.json";

// Hands the options' input script to the runner's own reader (its aim steps included) instead of
// the engine's; nothing without a script.
void UseRunnerInputScript(RunOptions& options);

// The sample mission played through: where the landing page goes on (its questions answered as the
// road answers them) the mission starts as mission select starts it, and from its scene's opening
// the bundled input script plays the player: it looks ahead, presses
// the action button and pulls the trigger while its aim step keeps the gun on the nearest living
// zombie's head. Each fight cleared is logged, and the run quits once the level summary has faded
// in. Gives the exit code.
int RunScriptedPlayer(RunOptions options);

// A scripted run's end, the mission's or the road's: the --stats figures taken (if counted), the run
// ended, the figures and (with --report-types) the types content never made printed on stderr.
// Gives 1 when the player gave up, else the run's own code.
int EndScriptedRun(const RunOptions& options, std::optional<FrameStats>& stats, bool gaveUp);

}  // namespace Grimhollow::App
