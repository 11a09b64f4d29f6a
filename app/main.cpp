#include <CLI/CLI.hpp>

#include <cstdint>
#include <exception>
#include <iostream>
#include <optional>

#include "engine/reflect/type_registry.h"
#include "engine/runtime/application.h"
#include "engine/runtime/debug.h"
#include "engine/runtime/scene_manager.h"
#include "core/register_types.h"
#include "foundation/register_types.h"

int main(int argc, char** argv) {
    CLI::App cli{"Grimhollow, run headlessly"};
    std::optional<int> frames;
    std::uint32_t seed = 0;
    std::string logLevel = "info";
    std::string inputScript;
    cli.add_option("--frames", frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", seed, "Seed of the engine's random generator");
    cli.add_option("--log-level", logLevel, "Lowest level printed: info, warning, error or none")
        ->check(CLI::IsMember({"info", "warning", "error", "none"}));
    cli.add_option("--input-script", inputScript, "Drive the XR devices from this input script (docs/input-script.md)");
    CLI11_PARSE(cli, argc, argv);

    Smeltry::LogLevel level{};
    Smeltry::Debug::ParseLevel(logLevel, level);
    Smeltry::Debug::SetPrintLevel(level);

    try {
        Smeltry::RegisterEngineTypes();
        Grimhollow::RegisterFoundationTypes();
        Grimhollow::RegisterCoreTypes();
        Smeltry::ApplicationSettings settings;
        settings.seed = seed;
        settings.xr.inputScriptPath = inputScript;
        Smeltry::Application::Initialize(settings);
        Smeltry::SceneManager::CreateScene("Boot", Smeltry::LoadSceneMode::Single);
        const int ran = Smeltry::Application::Run(frames);
        Smeltry::Debug::Log("Ran " + std::to_string(ran) + " frames");
        Smeltry::Application::Shutdown();
    } catch (const std::exception& e) {
        Smeltry::Debug::LogException(e);
        return 1;
    }
    return 0;
}
