#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/headless_runner.h"

namespace Grimhollow::App {

// What the runner was asked to do, read from its command line.
struct RunnerCommand {
    RunOptions options;
    std::string logLevel = "info";
    // The sample mission with the scripted player: asked for, or what a run plays when no option
    // says what to play instead (--scene, --mission, --input).
    bool scriptedPlayer = false;
};

// Reads the runner's options from `args` (the program's name first), with paths made absolute where
// they were typed; the game's own switches stay in `commandLineArgs`. Gives the exit code when the
// command line ends the run before it starts (--help, a refused option, with the parser's message
// printed), else nothing.
std::optional<int> ParseCommandLine(const std::vector<std::string>& args, RunnerCommand& command);

}  // namespace Grimhollow::App
