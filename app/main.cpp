#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>

#include "core/startup/headless_runner.h"
#include "engine/runtime/debug.h"

int main(int argc, char** argv) {
    CLI::App cli{"Grimhollow, run headlessly"};
    std::optional<int> frames;
    std::uint32_t seed = 0;
    std::string logLevel = "info";
    std::string inputScript;
    std::string dataPath;
    cli.add_option("--frames", frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", seed, "Seed of the engine's random generator");
    cli.add_option("--log-level", logLevel, "Lowest level printed: info, warning, error or none")
        ->check(CLI::IsMember({"info", "warning", "error", "none"}));
    cli.add_option("--input-script", inputScript, "Drive the XR devices from this input script (docs/input-script.md)");
    cli.add_option("--data", dataPath, "Keep the player's save in this directory (none: no save)");
    CLI11_PARSE(cli, argc, argv);

    Smeltry::LogLevel level{};
    Smeltry::Debug::ParseLevel(logLevel, level);
    Smeltry::Debug::SetPrintLevel(level);

    Grimhollow::RunOptions options;
    options.frames = frames;
    options.seed = seed;
    options.inputScript = inputScript;
    options.dataPath = dataPath;
    return Grimhollow::RunHeadless(options);
}
