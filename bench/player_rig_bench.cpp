// The per-frame cost of the mission rig (the belt following the body, both hands reading their
// input and the held gun, the guard with its marker and blackout), as whole engine frames with the
// rig in the scene beside the same frames without it, and the heap allocations of each frame. The
// rig's own cost is the difference between the two.

#include <benchmark/benchmark.h>

#include "core/register_types.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "engine/app/application.h"
#include "engine/app/register_engine_types.h"
#include "engine/data/resources.h"
#include "engine/object/debug.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/trellin.h"
#include "engine/testing/allocation_counter.h"
#include "engine/xr/input_script.h"
#include "engine/xr/xr_device_layer.h"
#include "foundation/register_types.h"
#include "foundation/update/distributive_update_system.h"
#include "mission/player/abstract_player_gun_behaviour.h"
#include "mission/player/gameplay_player_rig.h"

namespace {

using namespace Grimhollow::Gameplay;

// The core scene and a scheduler, with or without the mission rig holding the new game's guns; the
// head stands far enough from the standing point for the guard to show and darken the view.
struct RigScene {
    explicit RigScene(bool withRig) {
        Smeltry::Debug::SetPrintLevel(Smeltry::LogLevel::None);
        Smeltry::Application::Initialize();
        Smeltry::RegisterEngineTypes();
        Grimhollow::RegisterFoundationTypes();
        Grimhollow::RegisterCoreTypes();
        Smeltry::SceneManager::LoadScene("Game/Scenes/System/Core", Smeltry::LoadSceneMode::Additive);
        Grimhollow::Save::SaveGameData::Instance()->NewGame(*Grimhollow::Core::CoreScene::ContentLibrary());
        Smeltry::Trellin::Create("Scheduler")
            ->AddComponent<Tarsk::Utils::DistributiveUpdate::DistributiveUpdateSystem>();
        Smeltry::XRDeviceLayer::SetProvider(std::make_unique<
                                            Smeltry::InputScriptProvider>(Smeltry::InputScript::Parse(
            R"({"events": [{"frame": 0, "type": "pose", "device": "Head", "position": [1.3, 1.6, 0.4]}]})",
            "bench script")));
        if (withRig) {
            const auto* original =
                Smeltry::Resources::Load<Smeltry::Trellin>(GameplayPlayerRig::PLAYER_RIG_PREFAB_PATH);
            auto* rig = Smeltry::Instantiate(original)->GetComponent<GameplayPlayerRig>();
            rig->GunBehaviour()->Init(&Grimhollow::Save::SaveGameData::Instance()->Loadout(),
                                      Grimhollow::Platform::HandType::Right);
        }
        for (int i = 0; i < 120; ++i) Smeltry::Application::Step();
    }
    ~RigScene() {
        Smeltry::Application::Shutdown();
        Grimhollow::Core::CoreScene::Reset();
        Grimhollow::Save::SaveGameData::ResetInstance();
    }
};

void Frames(benchmark::State& state, bool withRig) {
    RigScene scene(withRig);
    const Smeltry::Testing::AllocationCounter counter;
    std::size_t frames = 0;
    for (auto _ : state) {
        Smeltry::Application::Step();
        ++frames;
    }
    state.counters["allocs/frame"] =
        frames > 0 ? static_cast<double>(counter.Allocations()) / static_cast<double>(frames) : 0.0;
}

void MissionRigFrame(benchmark::State& state) {
    Frames(state, true);
}
BENCHMARK(MissionRigFrame);

// The yardstick: the same engine frame with the core scene and the scheduler and no rig.
void MissionRigFrameYardstick(benchmark::State& state) {
    Frames(state, false);
}
BENCHMARK(MissionRigFrameYardstick);

}  // namespace
