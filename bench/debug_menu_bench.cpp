#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "debug/menu/debug_menu_test_support.h"
#include "debug/menu/debug_pages_test_support.h"
#include "debug/register_types.h"
#include "engine/app/application.h"
#include "engine/app/register_engine_types.h"
#include "engine/object/debug.h"

namespace {

using VORN::DebugMenu::Testing::DebugMenuRig;

struct MenuEngine {
    MenuEngine() {
        Smeltry::Debug::SetPrintLevel(Smeltry::LogLevel::None);
        Smeltry::RegisterEngineTypes();
        Grimhollow::RegisterDebugTypes();
        Smeltry::Application::Initialize();
    }
    MenuEngine(const MenuEngine&) = delete;
    MenuEngine& operator=(const MenuEngine&) = delete;
    ~MenuEngine() { Smeltry::Application::Shutdown(); }
};

// 1,000 buttons in ten folders of a hundred, as long paths of the game's kind.
std::vector<std::string> ThousandPaths() {
    std::vector<std::string> paths;
    paths.reserve(1000);
    for (int folder = 0; folder < 10; ++folder) {
        for (int button = 0; button < 100; ++button) {
            paths.push_back("System/Folder " + std::to_string(folder) + "/Button " + std::to_string(button));
        }
    }
    return paths;
}

void Nothing() {}

// Adding then removing every button of the tree: each add walks the path, each removal prunes.
void DebugMenuAddAndRemove1000Buttons(benchmark::State& state) {
    MenuEngine engine;
    const DebugMenuRig rig = DebugMenuRig::Make();
    const std::vector<std::string> paths = ThousandPaths();
    for (auto _ : state) {
        for (const std::string& path : paths) rig.menu->AddButton(path, Nothing, false);
        for (const std::string& path : paths) rig.menu->RemoveButton(path);
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(DebugMenuAddAndRemove1000Buttons);

// The yardstick for the one above: the same paths in a plain ordered map of callbacks.
void PlainMapAddAndRemove1000Buttons(benchmark::State& state) {
    const std::vector<std::string> paths = ThousandPaths();
    std::map<std::string, std::function<void()>> buttons;
    for (auto _ : state) {
        for (const std::string& path : paths) buttons.emplace(path, Nothing);
        for (const std::string& path : paths) buttons.erase(path);
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(PlainMapAddAndRemove1000Buttons);

// Displaying a folder of a hundred buttons in a tree of 1,000: the rows are cloned from the template.
void DebugMenuDisplayAFolderOf100InATreeOf1000(benchmark::State& state) {
    MenuEngine engine;
    const DebugMenuRig rig = DebugMenuRig::Make();
    for (const std::string& path : ThousandPaths()) rig.menu->AddButton(path, Nothing, false);
    rig.menu->Show();
    const auto folder = rig.actions->RootNode()->GetChild("System")->GetChild("Folder 5");
    for (auto _ : state) rig.actions->SetupPage(folder);
    state.SetItemsProcessed(state.iterations() * 101);
}
BENCHMARK(DebugMenuDisplayAFolderOf100InATreeOf1000);

// The yardstick for the display: listing the same hundred names from a plain map by prefix.
void PlainMapListAFolderOf100(benchmark::State& state) {
    std::map<std::string, std::function<void()>> buttons;
    for (const std::string& path : ThousandPaths()) buttons.emplace(path, Nothing);
    const std::string prefix = "System/Folder 5/";
    std::vector<std::string> rows;
    for (auto _ : state) {
        rows.clear();
        for (auto it = buttons.lower_bound(prefix); it != buttons.end() && it->first.starts_with(prefix);
             ++it) {
            rows.push_back(it->first.substr(prefix.size()));
        }
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(PlainMapListAFolderOf100);

constexpr int kQueuedMessages = 10000;

// The log page's frame that turns 10,000 queued messages into rows: each row is cloned from the
// template, and the rows are coloured once at the end of the frame.
void DebugLogPageFrameOf10000QueuedMessages(benchmark::State& state) {
    MenuEngine engine;
    VORN::DebugMenu::Testing::DebugPagesRig rig = VORN::DebugMenu::Testing::DebugPagesRig::Make();
    rig.log->maxLogs = kQueuedMessages;
    Smeltry::Application::Step();
    rig.menu.menu->Show();
    rig.log->TabButton()->onClick.Invoke();
    Smeltry::Application::Step();
    for (auto _ : state) {
        state.PauseTiming();
        // The last rows start before they go, as a page's rows do in a run.
        Smeltry::Application::Step();
        rig.log->Clear();
        Smeltry::Application::Step();
        for (int i = 0; i < kQueuedMessages; ++i)
            rig.log->HandleLog("Zombie 17 lost its target", "Zombie.Hunt()\nHorde.Update()",
                               Smeltry::LogType::Warning);
        state.ResumeTiming();
        Smeltry::Application::Step();
    }
    state.SetItemsProcessed(state.iterations() * kQueuedMessages);
}
BENCHMARK(DebugLogPageFrameOf10000QueuedMessages)->Unit(benchmark::kMillisecond);

// The yardstick for the frame above: the same messages appended to a plain list.
void PlainListAppend10000Messages(benchmark::State& state) {
    std::vector<VORN::DebugMenu::PendingLog> rows;
    for (auto _ : state) {
        rows.clear();
        for (int i = 0; i < kQueuedMessages; ++i)
            rows.push_back(
                {"Zombie 17 lost its target", "Zombie.Hunt()\nHorde.Update()", Smeltry::LogType::Warning});
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * kQueuedMessages);
}
BENCHMARK(PlainListAppend10000Messages)->Unit(benchmark::kMillisecond);

}  // namespace
