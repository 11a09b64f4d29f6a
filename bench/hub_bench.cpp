// The hub: the change into it from a running hub (the old hub's clean-up, the load, the rig, the
// session and the scene's injection, up to the loading screen having gone) and an idle frame of it
// with the player at the entrance. The yardstick is the same engine stepping its empty transit
// scene: the cost of a frame with nothing in it.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "app/headless_runner.h"
#include "core/loading/landing_page_scene.h"
#include "core/loading/scene_loader.h"
#include "engine/app/application.h"
#include "engine/object/debug.h"
#include "engine/object/ref.h"
#include "engine/scene/object_queries.h"
#include "foundation/di/dependency_container.h"
#include "hub/hub_entry_point.h"
#include "mission/session/end_session_service.h"
#include "mission/session/game_session.h"
#include "yardstick_report.h"

namespace {

constexpr double kHeadsetHz = 72.0;
// Twenty seconds of play at 72 frames a second, 1,440 frames. The hub and the empty scene both
// step this many, so their rates compare like with like.
constexpr int kIdleFrames = 72 * 20;

// Only builds the path and creates nothing. Each benchmark passes its own name, so no two share
// saved data.
std::filesystem::path HubData(const char* name) {
    return std::filesystem::temp_directory_path() / name;
}

// Works from the caller's own clock, not the benchmark's timer. For example, 1,440 frames in 2 s
// give 720 frames per second and a times_72Hz of 10; zero seconds give a rate of 0 instead of a
// division by zero.
void ReportFrames(benchmark::State& state, int frames, double seconds) {
    const double fps = seconds > 0.0 ? frames / seconds : 0.0;
    state.counters["frames"] = frames;
    state.counters["frames_per_second"] = fps;
    state.counters["times_72Hz"] = fps / kHeadsetHz;
}

// Steps until `done`, at most `limit` frames; the frames it took, or -1.
int StepUntil(const std::function<bool()>& done, int limit) {
    // The condition is tested before each step, so one that already holds returns 0 without a
    // frame being run.
    for (int frames = 0; frames < limit; ++frames) {
        if (done()) return frames;
        Smeltry::Application::Step();
    }
    // The last permitted step may be the one that fulfils the condition, so it is tested once
    // more: with a limit of 3, success after the third step returns 3, not -1.
    return done() ? limit : -1;
}

// The entry point can exist before its session does, and both can exist while the scene change is
// still running, so all three are checked.
bool HubIsUp() {
    const Grimhollow::Hub::HubEntryPoint* hub = Smeltry::FindObjectOfType<Grimhollow::Hub::HubEntryPoint>();
    return hub != nullptr && hub->Session() != nullptr &&
           !Grimhollow::Core::Loading::SceneLoader::IsChangingScene();
}

// The hub opened on its own, up and settled.
bool BeginInHub(const std::filesystem::path& data) {
    // Data left by an earlier iteration would change what the hub loads, so every run starts from
    // an empty directory.
    std::filesystem::remove_all(data);
    Grimhollow::RunOptions options;
    options.dataPath = data.string();
    options.firstScene = "Game/Scenes/Hub/Hub";
    if (!Grimhollow::BeginRun(options)) return false;
    if (StepUntil(&HubIsUp, 72 * 30) < 0) return false;
    // One more second of frames after the hub is up, so that work left over from opening stays out
    // of the measurement.
    for (int i = 0; i < 72; ++i) Smeltry::Application::Step();
    return true;
}

void BM_ChangeIntoTheHub(benchmark::State& state) {
    Smeltry::Debug::SetPrintLevel(Smeltry::LogLevel::None);
    const auto data = HubData("grimhollow_hub_change_bench");
    int frames = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!BeginInHub(data)) {
            // SkipWithError does not leave a range-based loop by itself, hence the break.
            state.SkipWithError("the hub did not open");
            break;
        }
        Grimhollow::Hub::HubEntryPoint* old = Smeltry::FindObjectOfType<Grimhollow::Hub::HubEntryPoint>();
        state.ResumeTiming();

        // As a way out of the hub leaves it: the session ended first, the clean-up handed over.
        old->Session()
            ->DependencyContainer()
            .GetDependency<Grimhollow::Gameplay::EndSessionService>()
            ->RequestEndSession();
        // The callback runs during the load, when the old hub may already be gone, so it holds a
        // Ref and tests it instead of keeping the raw pointer.
        const Smeltry::Ref<Grimhollow::Hub::HubEntryPoint> leaving(old);
        const Smeltry::SharedTask<> change = Grimhollow::Core::Loading::HubScene::LoadAsync([leaving] {
            if (Grimhollow::Hub::HubEntryPoint* hub = leaving.Get()) hub->HubCleanupHandler();
        });
        const auto start = std::chrono::steady_clock::now();
        // The load advances only as frames are stepped. It gets 2,160 frames, 30 s of play, before
        // counting as failed.
        frames = StepUntil([&change] { return change.IsCompleted(); }, 72 * 30);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Ends the run before the result is checked, so a timed-out change is closed down too. The
        // seconds are already taken and exclude this.
        Grimhollow::EndRun();
        if (frames < 0) {
            state.SkipWithError("the change did not end");
            break;
        }
    }
    ReportFrames(state, frames, seconds);
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_ChangeIntoTheHub)->Unit(benchmark::kMillisecond);

void BM_IdleHubFrames(benchmark::State& state) {
    Smeltry::Debug::SetPrintLevel(Smeltry::LogLevel::None);
    const auto data = HubData("grimhollow_hub_idle_bench");
    double seconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!BeginInHub(data)) {
            state.SkipWithError("the hub did not open");
            break;
        }
        state.ResumeTiming();
        // This clock covers the frames alone, whereas the benchmark's own time also includes
        // EndRun.
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kIdleFrames; ++i) Smeltry::Application::Step();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        Grimhollow::EndRun();
    }
    ReportFrames(state, kIdleFrames, seconds);
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_IdleHubFrames)->Unit(benchmark::kMillisecond);

void BM_EmptySceneIdleFrames(benchmark::State& state) {
    Smeltry::Debug::SetPrintLevel(Smeltry::LogLevel::None);
    const auto data = HubData("grimhollow_hub_empty_bench");
    double seconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(data);
        Grimhollow::RunOptions options;
        options.dataPath = data.string();
        options.firstScene = "Game/Scenes/System/Empty";
        state.ResumeTiming();
        // Start-up falls within the benchmark's time here, unlike in the hub benchmark, so the two
        // are compared by frames_per_second, whose clock starts afterwards.
        if (!Grimhollow::BeginRun(options)) {
            state.SkipWithError("the run did not start");
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kIdleFrames; ++i) Smeltry::Application::Step();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        Grimhollow::EndRun();
    }
    ReportFrames(state, kIdleFrames, seconds);
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_EmptySceneIdleFrames)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Pairs a benchmark with its yardstick and the counter to compare. The strings must match the
    // registered function names and the key set in ReportFrames.
    Grimhollow::Bench::YardstickReporter reporter(
        {{"BM_IdleHubFrames", "BM_EmptySceneIdleFrames", "frames_per_second"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
