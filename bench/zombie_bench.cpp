// The per-frame cost of 24 zombies in play (each one's clock advancing its animation, its layer
// walk and its AI tick, inside a whole engine frame) beside two yardsticks: the same frame with the
// zombies parked, which is the engine's own cost, and 24 animation players advanced straight, which
// is the playback the zombies' layers sit on. Each reports its allocations per frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "combat/enemies/zombie_rig.h"
#include "combat/register_types.h"
#include "core/register_types.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/animation/animation_transition.h"
#include "engine/app/application.h"
#include "engine/app/register_engine_types.h"
#include "engine/object/debug.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/trellin.h"
#include "engine/testing/allocation_counter.h"
#include "foundation/register_types.h"

namespace {

using Grimhollow::Gameplay::Enemies::ZombieRig;

constexpr int kZombies = 24;

// Quarry's walkers, three times over, parked after their first frame; `inPlay` brings them on and
// gives them the player as their target.
struct Horde {
    explicit Horde(bool inPlay) {
        Smeltry::Debug::SetPrintLevel(Smeltry::LogLevel::None);
        Smeltry::ApplicationSettings settings;
        settings.audio.startupBanks = {"Audio/SampleBank.json"};
        Smeltry::Application::Initialize(settings);
        Smeltry::RegisterEngineTypes();
        Grimhollow::RegisterFoundationTypes();
        Grimhollow::RegisterCoreTypes();
        Grimhollow::RegisterCombatTypes();
        for (int i = 0; i < kZombies / 8; ++i) {
            Smeltry::SceneManager::LoadScene("Game/Scenes/Missions/Quarry_Phase1",
                                             Smeltry::LoadSceneMode::Additive);
        }
        for (ZombieRig* rig : Smeltry::FindObjectsOfType<ZombieRig>(true)) rigs.emplace_back(rig);
        for (int i = 0; i < 30; ++i) Smeltry::Application::Step();
        if (inPlay) {
            Smeltry::Transform* player = Smeltry::Trellin::Create("Player")->GetTransform();
            for (const Smeltry::Ref<ZombieRig>& rig : rigs) {
                rig->SetActive();
                rig->Activate();
                rig->Data().SetPlayerTarget(player);
            }
        }
        // Past the end of the voices' first emote loop: the sound engine's stand-in allocates on
        // every frame while a sound plays, which is not the zombies' cost.
        for (int i = 0; i < 720; ++i) Smeltry::Application::Step();
    }
    ~Horde() { Smeltry::Application::Shutdown(); }

    std::vector<Smeltry::Ref<ZombieRig>> rigs;
};

void Frames(benchmark::State& state, bool inPlay) {
    Horde horde(inPlay);
    Smeltry::Testing::AllocationCounter allocations;
    std::size_t frames = 0;
    for (auto _ : state) {
        Smeltry::Application::Step();
        ++frames;
    }
    state.counters["zombies"] = static_cast<double>(horde.rigs.size());
    state.counters["allocs/frame"] =
        frames > 0 ? static_cast<double>(allocations.Allocations()) / static_cast<double>(frames) : 0.0;
}

void ZombiesInPlayFrame(benchmark::State& state) {
    Frames(state, true);
}
BENCHMARK(ZombiesInPlayFrame);

// Yardstick: the same frame with every zombie parked.
void ZombiesParkedFrameYardstick(benchmark::State& state) {
    Frames(state, false);
}
BENCHMARK(ZombiesParkedFrameYardstick);

// Yardstick: 24 players, each with a looping two-clip mixer on its first layer and a one-shot on
// its third, advanced straight by a frame's time.
void PlaybackYardstick(benchmark::State& state) {
    Smeltry::Debug::SetPrintLevel(Smeltry::LogLevel::None);
    Smeltry::Application::Initialize();
    Smeltry::RegisterEngineTypes();
    {
        Smeltry::AnimationClip idle, walk, attack;
        idle.SetLooping(true);
        idle.SetLength(2.0f);
        walk.SetLooping(true);
        walk.SetLength(1.1f);
        attack.SetLength(1.4f);
        Smeltry::LinearMixerTransition shamble;
        shamble.AddChild(&idle, 0.0f);
        shamble.AddChild(&walk, 1.0f);
        Smeltry::ClipTransition swipe(&attack);
        std::vector<Smeltry::AnimationPlayer*> players;
        for (int i = 0; i < kZombies; ++i) {
            auto* player = Smeltry::Trellin::Create("Player")->AddComponent<Smeltry::AnimationPlayer>();
            player->SetManualAdvance(true);
            player->SetLayerCount(4);
            player->Layer(0)->Play(shamble);
            player->Layer(2)->Play(swipe);
            players.push_back(player);
        }
        for (auto* player : players) player->Evaluate(0.01f);
        Smeltry::Testing::AllocationCounter allocations;
        std::size_t frames = 0;
        for (auto _ : state) {
            for (auto* player : players) player->Evaluate(1.0f / 90.0f);
            ++frames;
        }
        state.counters["allocs/frame"] =
            frames > 0 ? static_cast<double>(allocations.Allocations()) / static_cast<double>(frames) : 0.0;
    }
    Smeltry::Application::Shutdown();
}
BENCHMARK(PlaybackYardstick);

}  // namespace
