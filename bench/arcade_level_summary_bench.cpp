// The arcade's between-levels summary after a completed first level with a bonus: the frames of its
// animated script (the lines, the counters and the sounds, from the screen's first frame to the
// continue button being offered) with their heap allocations, beside the same screen standing idle
// once the script is done, and the engine stepping its empty transit scene (the plain yardstick).
// Each case's time is that of one of its frames.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/headless_runner.h"
#include "arcade/arcade_level_summary_sequence.h"
#include "arcade/arcade_mission_summary_info.h"
#include "bench/yardstick_report.h"
#include "core/config/content_library.h"
#include "core/loading/scene_loader.h"
#include "core/save/current_session_data.h"
#include "core/save/mission_summary_info.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "engine/app/application.h"
#include "engine/async/shared_task.h"
#include "engine/object/debug.h"
#include "engine/scene/object_queries.h"
#include "engine/testing/allocation_counter.h"
#include "engine/ui/button.h"
#include "foundation/di/dependency_container.h"
#include "hub/hub_entry_point.h"
#include "ingame_ui/summary/level_summary_scene.h"
#include "mission/actions/session_exit.h"
#include "mission/session/end_session_service.h"
#include "mission/session/game_session.h"

namespace {

using Grimhollow::Arcade::ArcadeLevelSummarySequence;

// Ten seconds at 72 frames a second. Both idle cases divide by this same count, which keeps their
// per-frame figures comparable.
constexpr int kIdleFrames = 720;
// A cap of 2160 frames, so a script that never finishes ends the loop instead of hanging the
// benchmark.
constexpr int kMaxScriptFrames = 72 * 30;

// Each case passes its own name, so no case reads or deletes another's save data.
std::filesystem::path Data(const char* name) {
    return std::filesystem::temp_directory_path() / name;
}

// The session is part of the test because BeginAtTheSummary dereferences it straight after.
// Waiting for the loader to come to rest keeps the next scene load from starting in the middle of
// this one.
bool HubIsUp() {
    const auto* hub = Smeltry::FindObjectOfType<Grimhollow::Hub::HubEntryPoint>();
    return hub != nullptr && hub->Session() != nullptr &&
           !Grimhollow::Core::Loading::SceneLoader::IsChangingScene();
}

// A run whose first level was just completed with 42.5 s left and a 150 % bonus, its summary shown
// as the end of the level shows it: the hub opened, its session ended, the between-levels scene
// loaded. The screen, its script just begun; none when the scene did not come up.
ArcadeLevelSummarySequence* BeginAtTheSummary(const std::filesystem::path& data) {
    // Every iteration starts from an empty data directory, so nothing saved by the one before can
    // change what is measured.
    std::filesystem::remove_all(data);
    Grimhollow::RunOptions options;
    options.dataPath = data.string();
    options.firstScene = "Game/Scenes/Hub/Hub";
    if (!Grimhollow::BeginRun(options)) return nullptr;
    for (int frames = 0; frames < 72 * 30 && !HubIsUp(); ++frames) Smeltry::Application::Step();
    // The loop above ends either because the hub came up or because its 2160 frames ran out;
    // asking again tells the two apart and also accepts a hub that came up in the very last step.
    if (!HubIsUp()) return nullptr;

    auto* hub = Smeltry::FindObjectOfType<Grimhollow::Hub::HubEntryPoint>();
    Smeltry::Ref<Grimhollow::Gameplay::EndSessionService> end(
        hub->Session()->DependencyContainer().GetDependency<Grimhollow::Gameplay::EndSessionService>());
    end->RequestEndSession();

    auto run = std::make_shared<Grimhollow::Save::ArcadeModeSessionData>();
    run->Init();
    run->SetIsArcadeMode(true);
    run->SetRemainingTime(42.5f);
    run->HandleBonusObtained(50.0f);
    auto summary = std::make_shared<Grimhollow::LevelSummary::MissionSummaryInfo>();
    summary->endMissionReason = Grimhollow::Gameplay::EndMissionReason::Completed;
    summary->thisRunTime = 65.25f;
    summary->thisRunUnscaledTime = 70.0f;
    summary->missionConfig = Grimhollow::Core::CoreScene::ContentLibrary()->ArcadeInitialMissionConfig();
    // The same summary object goes into the run's list and, below, into the session as the last
    // played one, so both describe one level.
    run->MissionSummaryInfos().push_back(
        std::make_shared<Grimhollow::Arcade::ArcadeMissionSummaryInfo>(summary, std::vector<std::uint8_t>{}));
    // The session is filled in before the load begins, so the run and its summary are in place
    // whenever the new scene looks for them.
    auto& session = Grimhollow::Save::SaveGameData::Instance()->CurrentSessionData();
    session.SetArcadeModeSessionData(run);
    session.SetLastPlayedMissionSummary(summary);

    Smeltry::SharedTask<> load = Grimhollow::LevelSummary::LevelSummaryScene::LoadAsync(
        Grimhollow::Gameplay::NavNodes::Actions::DestroySessionOnCleanup(end));
    ArcadeLevelSummarySequence* screen = nullptr;
    for (int frames = 0; frames < 72 * 30; ++frames) {
        Smeltry::Application::Step();
        screen = Smeltry::FindObjectOfType<ArcadeLevelSummarySequence>();
        // Tested after every single step, so the screen is returned in the first frame where it is
        // seen revealing with its load complete. A later return would leave part of the script out
        // of the caller's measurement.
        if (load.IsCompleted() && screen != nullptr && screen->IsRevealing()) return screen;
    }
    return nullptr;
}

// A screen that has gone away counts as offered, which lets the waiting loops end at once. Callers
// that need to know the script really finished must test the screen as well.
bool ContinueOffered(const Smeltry::Ref<ArcadeLevelSummarySequence>& screen) {
    return !screen || (screen->continueButton && screen->continueButton->IsInteractable());
}

// Zero frames divide by 1 instead of 0. As an example, 1440 allocations over 720 frames are
// reported as 2 per frame.
void ReportFrames(benchmark::State& state, int frames, std::size_t allocations) {
    const double n = frames > 0 ? static_cast<double>(frames) : 1.0;
    state.counters["frames"] = frames;
    state.counters["allocs/frame"] = static_cast<double>(allocations) / n;
}

void BM_ArcadeSummaryScriptFrames(benchmark::State& state) {
    // Log printing would otherwise add its own time and allocations to the frames.
    Smeltry::Debug::SetPrintLevel(Smeltry::LogLevel::None);
    const auto data = Data("grimhollow_arcade_summary_script_bench");
    int frames = 0;
    double seconds = 0.0;
    std::size_t allocations = 0;
    for (auto _ : state) {
        const Smeltry::Ref<ArcadeLevelSummarySequence> screen(BeginAtTheSummary(data));
        if (!screen) {
            state.SkipWithError("the arcade level summary did not come up");
            Grimhollow::EndRun();
            break;
        }
        // Reset for each iteration, so the counters reported at the end describe the last
        // iteration, while the benchmark library combines the times of all of them.
        frames = 0;
        // Counting starts after the hub and the summary have loaded, so their allocations stay out
        // of the figure.
        Smeltry::Testing::AllocationCounter counter;
        const auto start = std::chrono::steady_clock::now();
        while (!ContinueOffered(screen) && frames < kMaxScriptFrames) {
            Smeltry::Application::Step();
            ++frames;
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations = counter.Allocations();
        // The library takes this value in place of its own clock. A script of 300 frames that took
        // 0.6 s is entered as 2 ms, the time of one frame.
        state.SetIterationTime(frames > 0 ? seconds / frames : 0.0);
        // Has to be read before EndRun takes the run down. The screen is tested first because
        // ContinueOffered is also true for one that is gone.
        const bool offered = screen && ContinueOffered(screen);
        Grimhollow::EndRun();
        if (!offered) {
            state.SkipWithError("the script never offered continue");
            break;
        }
    }
    ReportFrames(state, frames, allocations);
    std::filesystem::remove_all(data);
}
// The count is fixed because the library would otherwise repeat until the manual times add up to
// its minimum. Each iteration enters just one frame's time but costs a whole start of the game, so
// that would take very many starts.
BENCHMARK(BM_ArcadeSummaryScriptFrames)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(3);

// The same screen once its script is done, waiting for continue.
void BM_ArcadeSummaryIdleFrames(benchmark::State& state) {
    Smeltry::Debug::SetPrintLevel(Smeltry::LogLevel::None);
    const auto data = Data("grimhollow_arcade_summary_idle_bench");
    double seconds = 0.0;
    std::size_t allocations = 0;
    for (auto _ : state) {
        const Smeltry::Ref<ArcadeLevelSummarySequence> screen(BeginAtTheSummary(data));
        // Plays the script through unmeasured; with no screen the loop does not run at all.
        for (int frames = 0; screen && !ContinueOffered(screen) && frames < kMaxScriptFrames; ++frames)
            Smeltry::Application::Step();
        // Catches both a screen that never came up and one that vanished while its script was
        // playing.
        if (!screen) {
            state.SkipWithError("the arcade level summary did not come up");
            Grimhollow::EndRun();
            break;
        }
        // One more second of frames lets whatever the end of the script set off die down before
        // counting.
        for (int i = 0; i < 72; ++i) Smeltry::Application::Step();
        Smeltry::Testing::AllocationCounter counter;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kIdleFrames; ++i) Smeltry::Application::Step();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations = counter.Allocations();
        state.SetIterationTime(seconds / kIdleFrames);
        Grimhollow::EndRun();
    }
    ReportFrames(state, kIdleFrames, allocations);
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_ArcadeSummaryIdleFrames)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(3);

// Takes the same warm-up of 72 frames and the same 720 measured frames as the idle summary, so the
// difference between them comes from the scenes and not from the method.
void BM_EmptySceneIdleFrames(benchmark::State& state) {
    Smeltry::Debug::SetPrintLevel(Smeltry::LogLevel::None);
    const auto data = Data("grimhollow_arcade_summary_empty_bench");
    double seconds = 0.0;
    std::size_t allocations = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        Grimhollow::RunOptions options;
        options.dataPath = data.string();
        options.firstScene = "Game/Scenes/System/Empty";
        if (!Grimhollow::BeginRun(options)) {
            state.SkipWithError("the run did not start");
            break;
        }
        for (int i = 0; i < 72; ++i) Smeltry::Application::Step();
        Smeltry::Testing::AllocationCounter counter;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kIdleFrames; ++i) Smeltry::Application::Step();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations = counter.Allocations();
        state.SetIterationTime(seconds / kIdleFrames);
        Grimhollow::EndRun();
    }
    ReportFrames(state, kIdleFrames, allocations);
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_EmptySceneIdleFrames)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Each entry names a case, the yardstick it is set against and a counter. The counter's name
    // must match the one ReportFrames writes.
    Grimhollow::Bench::YardstickReporter reporter(
        {{"BM_ArcadeSummaryScriptFrames", "BM_EmptySceneIdleFrames", "allocs/frame"},
         {"BM_ArcadeSummaryIdleFrames", "BM_EmptySceneIdleFrames", "allocs/frame"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
