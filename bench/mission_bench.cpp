// The sample mission from start to summary, headlessly, with the runner's scripted player: the
// boot, the landing page, the mission's load, the walk, the fight, the automatic move, the end of
// the mission and the summary's load. Reports the frames and the headless frames per second beside
// the headset's 72 Hz. The yardstick beside it is the same engine stepping its empty transit scene:
// the cost of a frame with nothing in it.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/headless_runner.h"
#include "app/scripted_mission_player.h"
#include "app/scripted_player.h"
#include "engine/app/application.h"
#include "engine/object/debug.h"

namespace {

constexpr double kHeadsetHz = 72.0;

std::filesystem::path Data(const char* name) {
    return std::filesystem::temp_directory_path() / name;
}

void Report(benchmark::State& state, int frames, double seconds) {
    const double fps = seconds > 0.0 ? frames / seconds : 0.0;
    state.counters["frames"] = frames;
    state.counters["frames_per_second"] = fps;
    state.counters["times_72Hz"] = fps / kHeadsetHz;
}

void BM_SampleMissionStartToSummary(benchmark::State& state) {
    Smeltry::Debug::SetPrintLevel(Smeltry::LogLevel::None);
    const auto data = Data("grimhollow_mission_bench");
    int frames = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(data);
        Grimhollow::RunOptions options;
        options.dataPath = data.string();
        options.mission = "Game/Configs/Missions/Quarry.asset.json";
        options.inputScript = std::string(GRIMHOLLOW_CONTENT_DIR) + "/Input/Scripts/QuarryMission.json";
        Grimhollow::App::UseRunnerInputScript(options);
        state.ResumeTiming();

        if (!Grimhollow::BeginRun(options)) {
            state.SkipWithError("the run did not start");
            break;
        }
        Grimhollow::Gameplay::ScriptedMissionPlayer player;
        bool reached = false;
        frames = 0;
        const auto start = std::chrono::steady_clock::now();
        while (!reached && frames < 72 * 120) {
            Smeltry::Application::Step();
            ++frames;
            player.Tick();
            reached = Grimhollow::Gameplay::ScriptedMissionPlayer::IsSummaryReached();
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        Grimhollow::EndRun();
        if (!reached) {
            state.SkipWithError("the summary was not reached");
            break;
        }
    }
    Report(state, frames, seconds);
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_SampleMissionStartToSummary)->Unit(benchmark::kMillisecond);

void BM_EmptySceneFrames(benchmark::State& state) {
    Smeltry::Debug::SetPrintLevel(Smeltry::LogLevel::None);
    const auto data = Data("grimhollow_empty_bench");
    constexpr int kFrames = 72 * 20;
    double seconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(data);
        Grimhollow::RunOptions options;
        options.dataPath = data.string();
        options.firstScene = "Game/Scenes/System/Empty";
        state.ResumeTiming();
        if (!Grimhollow::BeginRun(options)) {
            state.SkipWithError("the run did not start");
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) Smeltry::Application::Step();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        Grimhollow::EndRun();
    }
    Report(state, kFrames, seconds);
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_EmptySceneFrames)->Unit(benchmark::kMillisecond);

}  // namespace
