// Mission select in the hub: a frame while a league's missions slide in and out, beside a frame
// of the same hub standing idle with the menu open on its leagues.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "app/headless_runner.h"
#include "core/loading/scene_loader.h"
#include "engine/app/application.h"
#include "engine/object/debug.h"
#include "engine/scene/object_queries.h"
#include "hub/hub_entry_point.h"
#include "hub/mission_select/mission_folder.h"
#include "hub/mission_select/mission_select_menu_behaviour.h"
#include "mission/session/game_session.h"

namespace {

constexpr double kHeadsetHz = 72.0;
// One slide in and one slide out of the page, each 0.2 s, with the frames that settle them.
constexpr int kSlideFrames = 36;

// The last column compares with the headset: 72 frames in 0.5 s are 144 a second, so times_72Hz is
// 2. Zero seconds, left by a run that was skipped, report 0.
void ReportFrames(benchmark::State& state, int frames, double seconds) {
    const double fps = seconds > 0.0 ? frames / seconds : 0.0;
    state.counters["frames"] = frames;
    state.counters["frames_per_second"] = fps;
    state.counters["times_72Hz"] = fps / kHeadsetHz;
}

// Needs the entry point, its session and a finished scene change together, since the entry point
// alone may be found before the hub can be used.
bool HubIsUp() {
    const Grimhollow::Hub::HubEntryPoint* hub = Smeltry::FindObjectOfType<Grimhollow::Hub::HubEntryPoint>();
    return hub != nullptr && hub->Session() != nullptr &&
           !Grimhollow::Core::Loading::SceneLoader::IsChangingScene();
}

// The hub opened on its own with mission select shown on its leagues, settled.
Grimhollow::Hub::MissionSelect::MissionFolder* BeginAtMissionSelect(const std::filesystem::path& data) {
    // Clears the data folder first, so every iteration opens the same hub. On null the run may
    // still be open, and the caller has to end it.
    std::filesystem::remove_all(data);
    Grimhollow::RunOptions options;
    options.dataPath = data.string();
    options.firstScene = "Game/Scenes/Hub/Hub";
    if (!Grimhollow::BeginRun(options)) return nullptr;
    // Gives up after 2160 frames, and the test below tells a hub that came up from one that ran
    // out of frames.
    for (int frames = 0; frames < 72 * 30 && !HubIsUp(); ++frames) Smeltry::Application::Step();
    auto* menu = Smeltry::FindObjectOfType<Grimhollow::Hub::MissionSelect::MissionSelectMenuBehaviour>();
    if (!HubIsUp() || menu == nullptr) return nullptr;
    menu->Show();
    // Another 72 frames let the menu finish opening, so that its own opening is not measured as
    // part of the slide or the idle frames.
    for (int i = 0; i < 72; ++i) Smeltry::Application::Step();
    return Smeltry::FindObjectOfType<Grimhollow::Hub::MissionSelect::MissionFolder>();
}

// Both benchmarks share this body and differ only in the slide, so the gap between their results
// is the slide's cost.
void RunMissionSelectFrames(benchmark::State& state, const char* dataName, bool slide) {
    Smeltry::Debug::SetPrintLevel(Smeltry::LogLevel::None);
    const auto data = std::filesystem::temp_directory_path() / dataName;
    double seconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        Grimhollow::Hub::MissionSelect::MissionFolder* folder = BeginAtMissionSelect(data);
        if (folder == nullptr) {
            state.SkipWithError("mission select did not open in the hub");
            Grimhollow::EndRun();
            break;
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        // Started without waiting for it; the steps below carry the slide forward. At 72 frames a
        // second, 36 frames are 0.5 s, which leaves room for a slide of 0.2 s to settle before the
        // next one starts.
        if (slide) folder->ShowAsync(Grimhollow::Hub::UI::UiAnimationType::Forward).Forget(folder);
        for (int i = 0; i < kSlideFrames; ++i) Smeltry::Application::Step();
        if (slide) folder->HideAsync(Grimhollow::Hub::UI::UiAnimationType::Backward).Forget(folder);
        // The idle run steps the same 36 and 36 frames, which keeps the two totals comparable.
        for (int i = 0; i < kSlideFrames; ++i) Smeltry::Application::Step();
        // Taken before EndRun, so the frame rate leaves out the hub's shutdown. The value is that
        // of the last iteration.
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        Grimhollow::EndRun();
    }
    // Both halves count: 2 * 36 is 72 frames for each timed run.
    ReportFrames(state, 2 * kSlideFrames, seconds);
    std::filesystem::remove_all(data);
}

void BM_MissionPageSlideFrames(benchmark::State& state) {
    RunMissionSelectFrames(state, "grimhollow_mission_select_slide_bench", true);
}
BENCHMARK(BM_MissionPageSlideFrames)->Unit(benchmark::kMillisecond);

void BM_MissionSelectIdleHubFrames(benchmark::State& state) {
    RunMissionSelectFrames(state, "grimhollow_mission_select_idle_bench", false);
}
BENCHMARK(BM_MissionSelectIdleHubFrames)->Unit(benchmark::kMillisecond);

}  // namespace
