#include <CLI/CLI.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>

#include "core/startup/headless_runner.h"
#include "engine/runtime/debug.h"

int main(int argc, char** argv) {
    CLI::App cli{"Grimhollow, run headlessly"};
    Grimhollow::RunOptions options;
    std::optional<int> frames;
    std::string logLevel = "info";
    cli.add_option("--frames", frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", options.seed, "Seed of the engine's random generator");
    cli.add_option("--log-level", logLevel, "Lowest level printed: info, warning, error or none")
        ->check(CLI::IsMember({"info", "warning", "error", "none"}));
    cli.add_option("--input,--input-script", options.inputScript,
                   "Drive the XR devices from this input script (docs/input-script.md)");
    cli.add_option("--content", options.contentPath, "Read the game's content from this directory")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--data", options.dataPath,
                   "Keep the player's save in this directory (default: $XDG_DATA_HOME/grimhollow, "
                   "else ~/.local/share/grimhollow)");
    cli.add_option("--scene", options.firstScene, "Open this scene first instead of the bootstrap scene");
    cli.add_flag("--realtime", options.realtime, "Pace the frames to the wall clock");
    CLI11_PARSE(cli, argc, argv);

    Smeltry::LogLevel level{};
    Smeltry::Debug::ParseLevel(logLevel, level);
    Smeltry::Debug::SetPrintLevel(level);

    options.frames = frames;
    if (!options.contentPath.empty()) options.contentPath = std::filesystem::absolute(options.contentPath).string();
    return Grimhollow::RunHeadless(options);
}
