// The boot from the bootstrap scene to the landing page's entry point, on the bundled content:
// how many frames it takes (its fades and waits are fixed in game time) and the wall time of
// running them headlessly. Each iteration starts the engine afresh on an empty data directory.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/headless_runner.h"
#include "engine/app/application.h"
#include "engine/event/event.h"
#include "engine/object/debug.h"

namespace {

void BM_BootToLandingPage(benchmark::State& state) {
    Smeltry::Debug::SetPrintLevel(Smeltry::LogLevel::None);
    const auto data = std::filesystem::temp_directory_path() / "grimhollow_boot_bench";
    int frames = 0;
    double stepping = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(data);
        bool reached = false;
        auto listener = Smeltry::Debug::LogMessageReceived().Add(
            [&reached](const std::string& message, const std::string&, Smeltry::LogType) {
                if (message == "Landing page reached") reached = true;
            });
        Grimhollow::RunOptions options;
        options.dataPath = data.string();
        state.ResumeTiming();

        if (!Grimhollow::BeginRun(options)) {
            state.SkipWithError("the run did not start");
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        frames = 0;
        while (!reached && frames < 72 * 60) {
            Smeltry::Application::Step();
            ++frames;
        }
        stepping = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        Grimhollow::EndRun();
        if (!reached) {
            state.SkipWithError("the landing page was not reached");
            break;
        }
    }
    state.counters["frames"] = frames;
    state.counters["seconds_per_frame"] = frames > 0 ? stepping / frames : 0.0;
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_BootToLandingPage)->Unit(benchmark::kMillisecond);

}  // namespace
