#include <string>
#include <vector>

#include "app/headless_runner.h"
#include "app/runner_command_line.h"
#include "app/scripted_player.h"
#include "app/scripted_road.h"
#include "engine/object/debug.h"

int main(int argc, char** argv) {
    Grimhollow::App::RunnerCommand command;
    if (const auto ended =
            Grimhollow::App::ParseCommandLine(std::vector<std::string>(argv, argv + argc), command))
        return *ended;

    Smeltry::LogLevel level{};
    Smeltry::Debug::ParseLevel(command.logLevel, level);
    Smeltry::Debug::SetPrintLevel(level);

    if (command.scriptedPlayer) {
        // Only the road starts at the front door; a mission or a script of one's own plays as before.
        if (command.options.mission.empty() && command.options.inputScript.empty())
            return Grimhollow::App::RunScriptedRoad(command.options);
        return Grimhollow::App::RunScriptedPlayer(command.options);
    }
    Grimhollow::App::UseRunnerInputScript(command.options);
    return Grimhollow::RunHeadless(command.options);
}
