// The automatic gun held down for 10 s of play at its own cadence (one shot per 0.067 s fire
// cycle on the player's clock), each round flying its range through an open lane, as whole engine
// frames, reported per shot with the heap allocations of each shot once warm. The yardstick
// detonates the same rounds at the same cadence straight from a plain loop, without the trigger,
// the mechanism animator, the magazine or the gun's events, so the difference is what the gun
// itself costs per shot. Between runs the gun is reloaded at the belt, outside the measurement.
// The game's sound bank is loaded, as the core scene loads it, so the gun's sounds are posted for
// real; the sound engine's record of calls is cleared between runs.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/yardstick_report.h"
#include "combat/guns/automatic_gun.h"
#include "combat/guns/automatic_gun_animator.h"
#include "combat/guns/magazine.h"
#include "combat/guns/magazine_reloader.h"
#include "combat/guns/magazine_scanner.h"
#include "combat/register_types.h"
#include "combat/weapons/bullet.h"
#include "combat/weapons/cartridge.h"
#include "core/config/gun_config.h"
#include "core/register_types.h"
#include "engine/app/application.h"
#include "engine/app/register_engine_types.h"
#include "engine/audio/audio_engine.h"
#include "engine/data/json_utility.h"
#include "engine/object/debug.h"
#include "engine/physics/box_collider.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/testing/allocation_counter.h"
#include "foundation/register_types.h"
#include "mission/player/player_belt.h"
#include "mission/register_types.h"

namespace {

using namespace Grimhollow::Gameplay;
using namespace Grimhollow::Gameplay::Weapons;

constexpr int kFramesPerRun = 720;  // 10 s at 72 frames a second
constexpr int kCapacity = 200;

struct Range {
    Range() {
        Smeltry::Debug::SetPrintLevel(Smeltry::LogLevel::None);
        Smeltry::ApplicationSettings settings;
        settings.contentPath = GRIMHOLLOW_CONTENT_DIR;
        settings.audio.startupBanks = {"Audio/SampleBank.json"};
        Smeltry::Application::Initialize(settings);
        Smeltry::RegisterEngineTypes();
        Grimhollow::RegisterFoundationTypes();
        Grimhollow::RegisterCoreTypes();
        Grimhollow::RegisterCombatTypes();
        Grimhollow::RegisterMissionTypes();
        Smeltry::Trellin* wall = Smeltry::Trellin::Create("Backstop");
        wall->GetTransform()->SetPosition({0.0f, 0.0f, 60.0f});
        wall->AddComponent<Smeltry::BoxCollider>()->SetSize({40.0f, 40.0f, 0.1f});

        magazine = Smeltry::Trellin::Create("Magazine");
        auto* clip = magazine->AddComponent<Magazine>();
        clip->autoPoolCapacity = kCapacity;
        Smeltry::Trellin* round = Smeltry::Trellin::Create("Round", magazine->GetTransform());
        auto* cartridge = round->AddComponent<Cartridge>();
        cartridge->bullet = Smeltry::Trellin::Create("Bullet", round->GetTransform())->AddComponent<Bullet>();
        clip->ammoPrefab = cartridge;
        magazine->SetActive(false);

        Smeltry::Trellin* beltObject = Smeltry::Trellin::Create("Belt");
        beltObject->GetTransform()->SetPosition({0.0f, -3.0f, -3.0f});
        Smeltry::Trellin* reloaderObject = Smeltry::Trellin::Create("Reloader", beltObject->GetTransform());
        auto* reloader = reloaderObject->AddComponent<MagazineReloader>();
        reloader->nextMagazineParent =
            Smeltry::Trellin::Create("Slot", reloaderObject->GetTransform())->GetTransform();
        belt = beltObject->AddComponent<PlayerBelt>();
        belt->magazineReloaderTemplate = reloader;
        reloaderObject->SetActive(false);

        config = std::make_unique<Grimhollow::Config::GunConfig>();
        Smeltry::JsonUtility::FromJsonOverwrite(
            R"({"gunId": 6, "gunStats": {"damage": 20}, "effectiveRange": 100,
                "magazineConfig": {"infiniteAmmo": true, "magazinePoolSize": 2}})",
            *config);
        Grimhollow::Config::MagazineConfig magazines = config->MagazineConfig();
        magazines.SetMagazinePrefab(magazine);
        config->SetMagazineConfig(magazines);

        Smeltry::Trellin* gunObject = Smeltry::Trellin::Create("Rifle");
        gun = gunObject->AddComponent<AutomaticGun>();
        gun->animator = gunObject->AddComponent<AutomaticGunAnimator>();
        gun->magazineParent = Smeltry::Trellin::Create("Well", gunObject->GetTransform())->GetTransform();
        gun->magazineScanner =
            Smeltry::Trellin::Create("Scanner", gunObject->GetTransform())->AddComponent<MagazineScanner>();
        gun->Init(belt, config.get());
        shots = gun->OnFired.Add([this] { ++fired; });
    }
    ~Range() {
        shots = {};
        config.reset();
        Smeltry::Application::Shutdown();
    }

    // A fresh magazine from the belt, seated and chambered.
    void Reload() {
        Smeltry::AudioEngine::ClearRecord();
        bool done = false;
        gun->ForceReload([&done] { done = true; });
        for (int i = 0; i < 200 && (!done || gun->IsReloading()); ++i) Smeltry::Application::Step();
        for (int i = 0; i < 80; ++i) Smeltry::Application::Step();
    }
    void Fire(int frames) {
        for (int i = 0; i < frames; ++i) {
            gun->UpdateTrigger(1.0f);
            Smeltry::Application::Step();
        }
        gun->UpdateTrigger(0.0f);
    }

    Smeltry::Trellin* magazine = nullptr;
    PlayerBelt* belt = nullptr;
    std::unique_ptr<Grimhollow::Config::GunConfig> config;
    AutomaticGun* gun = nullptr;
    Smeltry::Subscription shots;
    long fired = 0;
};

void AutomaticGunTenSeconds(benchmark::State& state) {
    Range range;
    range.Fire(kFramesPerRun);  // warm-up: every round has flown once
    const Smeltry::Testing::AllocationCounter counter;
    std::size_t allocations = 0;
    long shots = 0;
    for (auto _ : state) {
        state.PauseTiming();
        range.Reload();
        const long before = range.fired;
        const std::size_t allocatedBefore = counter.Allocations();
        state.ResumeTiming();
        range.Fire(kFramesPerRun);
        state.PauseTiming();
        allocations += counter.Allocations() - allocatedBefore;
        shots += range.fired - before;
        state.ResumeTiming();
    }
    state.counters["shots/run"] = static_cast<double>(shots) / static_cast<double>(state.iterations());
    state.counters["allocs/shot"] =
        shots > 0 ? static_cast<double>(allocations) / static_cast<double>(shots) : 0.0;
}
BENCHMARK(AutomaticGunTenSeconds)->Unit(benchmark::kMillisecond);

// The yardstick: the same rounds, detonated at the same frames by a plain loop.
void AutomaticGunTenSecondsYardstick(benchmark::State& state) {
    Range range;
    std::vector<Cartridge*> rounds;
    for (const auto& entry : range.gun->Reloader()->TakeMagazine()->AmmoPool()) {
        rounds.push_back(dynamic_cast<Cartridge*>(entry.Get()));
    }
    Smeltry::Transform* holder = range.magazine->GetTransform();
    std::size_t next = 0;
    const auto run = [&] {
        Smeltry::AudioEngine::ClearRecord();
        for (int i = 0; i < kFramesPerRun; ++i) {
            if (i % 5 == 0) {
                Cartridge* round = rounds[next];
                next = (next + 1) % rounds.size();
                round->ResetTransform(holder);
                round->Detonate(range.gun);
                ++range.fired;
            }
            Smeltry::Application::Step();
        }
    };
    run();
    const Smeltry::Testing::AllocationCounter counter;
    long shots = 0;
    for (auto _ : state) {
        const long before = range.fired;
        run();
        shots += range.fired - before;
    }
    state.counters["shots/run"] = static_cast<double>(shots) / static_cast<double>(state.iterations());
    state.counters["allocs/shot"] =
        shots > 0 ? static_cast<double>(counter.Allocations()) / static_cast<double>(shots) : 0.0;
}
BENCHMARK(AutomaticGunTenSecondsYardstick)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return Grimhollow::Bench::RunWithYardsticks(
        argc, argv, {{"AutomaticGunTenSeconds", "AutomaticGunTenSecondsYardstick", "allocs/shot"}});
}
