// The hub's leaderboard page over the online seed: the first eight rows, then each batch the lower
// load button adds until the list is trimmed, beside building and filling one plain row.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <filesystem>

#include "app/headless_runner.h"
#include "core/loading/scene_loader.h"
#include "core/platform/leaderboard_entry.h"
#include "engine/app/application.h"
#include "engine/object/debug.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "hub/hub_entry_point.h"
#include "hub/leaderboards/leaderboard_display.h"
#include "hub/leaderboards/leaderboard_row.h"
#include "hub/leaderboards/leaderboard_row_data.h"
#include "mission/session/game_session.h"

namespace {

using Grimhollow::Hub::Leaderboards::LeaderboardDisplay;
using Grimhollow::Hub::Leaderboards::LeaderboardDisplayFormat;

// The seed's Quarry board.
constexpr const char* kBoard = "quarry_times";
// A read waits for its answer a frame; a load below also waits the dots' 1 s.
constexpr int kMaxFramesPerRead = 72 * 3;

// The hub counts as up when its entry point is in the scene, that entry point has a session and no
// scene change is running. The order matters: the null test guards the Session call.
bool HubIsUp() {
    const Grimhollow::Hub::HubEntryPoint* hub = Smeltry::FindObjectOfType<Grimhollow::Hub::HubEntryPoint>();
    return hub != nullptr && hub->Session() != nullptr &&
           !Grimhollow::Core::Loading::SceneLoader::IsChangingScene();
}

// The hub opened on its own, settled, and its leaderboard page's board.
LeaderboardDisplay* BeginAtTheBoard(const std::filesystem::path& data) {
    // Starts from an empty data folder, so nothing saved by an earlier iteration can change what
    // this run shows. Null comes back when the run does not start, the hub is not up in time or no
    // board is found. The run may still be open in the last two cases, so callers end it on null
    // as well.
    std::filesystem::remove_all(data);
    Grimhollow::RunOptions options;
    options.dataPath = data.string();
    options.firstScene = "Game/Scenes/Hub/Hub";
    if (!Grimhollow::BeginRun(options)) return nullptr;
    // At most 2160 frames, 30 s at 72 frames a second. The loop also ends when that limit is hit,
    // which is why HubIsUp is asked again below.
    for (int frames = 0; frames < 72 * 30 && !HubIsUp(); ++frames) Smeltry::Application::Step();
    if (!HubIsUp()) return nullptr;
    return Smeltry::FindObjectOfType<LeaderboardDisplay>(true);
}

// Steps until the board's request has been answered; the frames it took.
int StepUntilAnswered(const LeaderboardDisplay& board) {
    int frames = 0;
    // Steps before it asks, so the result is at least 1 even if the board is already idle. A
    // result of 216 can also mean that the limit ended the wait.
    do {
        Smeltry::Application::Step();
        ++frames;
    } while (board.IsAddingMoreEntries() && frames < kMaxFramesPerRead);
    return frames;
}

void ReportPerBatch(benchmark::State& state, int batches, int frames, double seconds) {
    state.counters["batches"] = batches;
    state.counters["frames"] = frames;
    // The mean over the batches: 4 batches in 6 s give 1500 ms. Zero batches, as after a skipped
    // run, give 0 rather than a division by zero.
    state.counters["ms_per_batch"] = batches > 0 ? 1000.0 * seconds / batches : 0.0;
}

void BM_LeaderboardFirstEightRows(benchmark::State& state) {
    Smeltry::Debug::SetPrintLevel(Smeltry::LogLevel::None);
    const auto data = std::filesystem::temp_directory_path() / "grimhollow_leaderboard_first_bench";
    double seconds = 0.0;
    int frames = 0;
    for (auto _ : state) {
        // Booting the hub takes far more than one read, so it stays outside the timing, which
        // resumes just before the board is filled.
        state.PauseTiming();
        LeaderboardDisplay* board = BeginAtTheBoard(data);
        if (board == nullptr) {
            state.SkipWithError("the hub's leaderboard page did not come up");
            // Ends the run here because the break leaves before the EndRun at the foot of the
            // loop.
            Grimhollow::EndRun();
            break;
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        board->PopulateLeaderboard(kBoard, LeaderboardDisplayFormat::Time);
        frames = StepUntilAnswered(*board);
        // Read before EndRun, so ms_per_batch leaves the shutdown out, while the benchmark's own
        // time includes it. Each iteration overwrites both values, and the counters describe the
        // last one.
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (board->Rows().size() != 8u) state.SkipWithError("the first read did not give eight rows");
        Grimhollow::EndRun();
    }
    ReportPerBatch(state, 1, frames, seconds);
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_LeaderboardFirstEightRows)->Unit(benchmark::kMillisecond);

// From the first eight, the lower load button's batches until one finds the list at its longest
// and trims its top.
void BM_LeaderboardLoadsBelowToTheTrim(benchmark::State& state) {
    Smeltry::Debug::SetPrintLevel(Smeltry::LogLevel::None);
    const auto data = std::filesystem::temp_directory_path() / "grimhollow_leaderboard_below_bench";
    double seconds = 0.0;
    int batches = 0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LeaderboardDisplay* board = BeginAtTheBoard(data);
        if (board == nullptr) {
            state.SkipWithError("the hub's leaderboard page did not come up");
            Grimhollow::EndRun();
            break;
        }
        // The first rows are loaded while timing is paused, because only the batches added below
        // them are measured here.
        board->PopulateLeaderboard(kBoard, LeaderboardDisplayFormat::Time);
        StepUntilAnswered(*board);
        state.ResumeTiming();
        // Reset for each iteration, or the counters would add up batches from several runs against
        // the seconds of the last.
        batches = 0;
        frames = 0;
        bool trimmed = false;
        const auto start = std::chrono::steady_clock::now();
        // Twelve batches is the upper bound, so a list that never trims cannot keep the loop
        // running.
        while (!trimmed && batches < 12) {
            const std::size_t before = board->Rows().size();
            // The rank at the top before the load. An empty list has no front row to ask, so it
            // gives 0.
            const int firstRank = before > 0 ? board->Rows().front()->RowRank() : 0;
            board->LoadMoreLowerRanks();
            frames += StepUntilAnswered(*board);
            ++batches;
            // A trim shows as a new top rank: 1 before the load and 9 after it would count. The
            // size alone cannot tell, since a full list may gain as many rows as it loses.
            trimmed = before > 0 && board->Rows().front()->RowRank() != firstRank;
            // Same size and same top means that the load changed nothing, so another would hardly
            // help. The check below then reports the missing trim.
            if (board->Rows().size() == before && !trimmed) break;
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!trimmed) state.SkipWithError("the loads below never trimmed the list");
        Grimhollow::EndRun();
    }
    ReportPerBatch(state, batches, frames, seconds);
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_LeaderboardLoadsBelowToTheTrim)->Unit(benchmark::kMillisecond);

// One row made from the page's template and filled from an entry with a full loadout.
void BM_LeaderboardPlainRowBuild(benchmark::State& state) {
    Smeltry::Debug::SetPrintLevel(Smeltry::LogLevel::None);
    const auto data = std::filesystem::temp_directory_path() / "grimhollow_leaderboard_row_bench";
    // One hub serves every iteration, so its boot is not part of a row's cost.
    LeaderboardDisplay* board = BeginAtTheBoard(data);
    Grimhollow::Hub::Leaderboards::LeaderboardRow* original =
        board != nullptr ? board->leaderboardRowTemplate.Get() : nullptr;
    // Covers both a hub that did not come up and a page without a template.
    if (original == nullptr) {
        state.SkipWithError("the hub's leaderboard page has no row template");
        Grimhollow::EndRun();
        return;
    }
    const Grimhollow::Platform::LeaderboardEntry entry(12, "larch", 70250, false, 5, 2, 1, 3);
    for (auto _ : state) {
        // The copy goes under the template's own parent, so it is built where the page keeps its
        // template.
        auto* row = Smeltry::Instantiate(original, original->GetTransform()->Parent());
        row->Populate(
            Grimhollow::Hub::Leaderboards::LeaderboardRowData(entry, LeaderboardDisplayFormat::Time));
        // Removing the row and stepping a frame are not timed. They keep rows from piling up under
        // the parent, which could make later iterations differ from the first.
        state.PauseTiming();
        Smeltry::Object::Destroy(row->GetTrellin());
        Smeltry::Application::Step();
        state.ResumeTiming();
    }
    Grimhollow::EndRun();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_LeaderboardPlainRowBuild)->Unit(benchmark::kMicrosecond);

}  // namespace
