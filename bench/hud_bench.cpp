// The mission HUD's cost per hit and per frame: 24 zombies with their health bars each taking
// 8-pellet shotgun shells (the first pellet of a shell makes a number, the other seven add to it),
// beside two yardsticks: the same hits raised with a listener that does nothing, which is the damage
// event's own cost, and the same engine frame without bars. Each reports its allocations.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "combat/damage/zombie_damage_info.h"
#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_rig.h"
#include "combat/weapons/bullet.h"
#include "combat/weapons/bullet_test_support.h"
#include "core/config/gun_stats.h"
#include "core/register_types.h"
#include "engine/app/application.h"
#include "engine/app/register_engine_types.h"
#include "engine/data/resources.h"
#include "engine/object/debug.h"
#include "engine/physics/raycast_hit.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/trellin.h"
#include "engine/testing/allocation_counter.h"
#include "foundation/register_types.h"
#include "ingame_ui/hud/zombie_health_bar.h"

namespace {

using Grimhollow::Gameplay::Damage::DamageInfo;
using Grimhollow::Gameplay::Damage::ZombieDamageInfo;
using Grimhollow::Gameplay::Enemies::ZombieHealth;
using Grimhollow::Gameplay::Enemies::ZombieRig;
using Grimhollow::Gameplay::UI::Gameplay::ZombieHealthBar;
using Grimhollow::Gameplay::Weapons::Bullet;

constexpr int kZombies = 24;
constexpr int kPellets = 8;

struct Field {
    explicit Field(bool withBars) {
        Smeltry::Debug::SetPrintLevel(Smeltry::LogLevel::None);
        Smeltry::ApplicationSettings settings;
        settings.audio.startupBanks = {"Audio/SampleBank.json"};
        Smeltry::Application::Initialize(settings);
        Smeltry::RegisterEngineTypes();
        Grimhollow::RegisterFoundationTypes();
        Grimhollow::RegisterCoreTypes();
        const Smeltry::Trellin* barTemplate =
            Smeltry::Resources::Load<Smeltry::Trellin>("Hud/ZombieHealthBar");
        Smeltry::Trellin* rigs = Smeltry::Trellin::Create("Rigs");
        rigs->SetActive(false);
        for (int i = 0; i < kZombies; ++i) {
            auto* rig = Smeltry::Trellin::Create("Zombie", rigs->GetTransform())->AddComponent<ZombieRig>();
            auto* health = Smeltry::Trellin::Create("Body")->AddComponent<ZombieHealth>();
            health->maxHealth = 1e9f;
            health->Initialize(rig);
            healths.push_back(health);
            if (withBars && barTemplate != nullptr) {
                auto* bar = Smeltry::Instantiate(barTemplate, health->GetTransform())
                                ->GetComponent<ZombieHealthBar>();
                bar->health = health;
                bar->HandleDependencyInjectionComplete();
            }
        }
        // Two shells of their own detonations, fired and parked: taken in turn, every shell differs
        // from the one before it, which is all a bar tells shells apart by.
        for (int i = 0; i < 2; ++i) shells.push_back(bullets.Fire(Grimhollow::Config::GunStats()));
        for (int i = 0; i < 10; ++i) Smeltry::Application::Step();
    }
    ~Field() {
        bullets.Release();
        Smeltry::Application::Shutdown();
    }

    // One shell on every zombie: eight pellets sharing a detonation id, not the last shell's.
    void Shoot() {
        const Bullet* bullet = shells[static_cast<std::size_t>(shot++ % 2)];
        for (ZombieHealth* health : healths) {
            for (int p = 0; p < kPellets; ++p) {
                ZombieDamageInfo info(nullptr, kNoCast, bullet, true, {0.0f, 0.0f, 1.0f});
                info.DamageInfo = DamageInfo(6.0f, 6.0f, p == 0);
                health->OnDamaged.Invoke(info);
            }
        }
    }

    static inline const Smeltry::RaycastHit kNoCast{};

    std::vector<ZombieHealth*> healths;
    Grimhollow::Gameplay::Weapons::Testing::TestBullets bullets;
    std::vector<const Bullet*> shells;
    std::uint32_t shot = 0;
};

void Hits(benchmark::State& state, bool withBars) {
    Field field(withBars);
    Smeltry::Testing::AllocationCounter* allocations = nullptr;
    std::vector<Smeltry::Subscription> idle;
    if (!withBars) {
        for (ZombieHealth* health : field.healths)
            idle.push_back(health->OnDamaged.Add([](const ZombieDamageInfo&) {}));
    }
    // Warm: every text of every pool has shown a number and every tween has run once.
    for (int i = 0; i < 8; ++i) {
        field.Shoot();
        Smeltry::Application::Step();
    }
    Smeltry::Testing::AllocationCounter counter;
    allocations = &counter;
    std::size_t hits = 0;
    for (auto _ : state) {
        field.Shoot();
        hits += kZombies * kPellets;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(hits));
    state.counters["allocs/hit"] =
        hits > 0 ? static_cast<double>(allocations->Allocations()) / static_cast<double>(hits) : 0.0;
}

void HudHit(benchmark::State& state) {
    Hits(state, true);
}
BENCHMARK(HudHit);

// Yardstick: the damage event raised to a listener that does nothing.
void DamageEventYardstick(benchmark::State& state) {
    Hits(state, false);
}
BENCHMARK(DamageEventYardstick);

// A frame while every bar is up, every fourth frame a new shell on each zombie.
void Frames(benchmark::State& state, bool withBars) {
    Field field(withBars);
    for (int i = 0; i < 8; ++i) {
        field.Shoot();
        Smeltry::Application::Step();
    }
    Smeltry::Testing::AllocationCounter allocations;
    std::size_t frames = 0;
    for (auto _ : state) {
        if (frames % 4 == 0) field.Shoot();
        Smeltry::Application::Step();
        ++frames;
    }
    state.counters["allocs/frame"] =
        frames > 0 ? static_cast<double>(allocations.Allocations()) / static_cast<double>(frames) : 0.0;
}

void HudFrame(benchmark::State& state) {
    Frames(state, true);
}
BENCHMARK(HudFrame);

// Yardstick: the same frames and hits without bars.
void BarlessFrameYardstick(benchmark::State& state) {
    Frames(state, false);
}
BENCHMARK(BarlessFrameYardstick);

}  // namespace
