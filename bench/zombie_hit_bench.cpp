// The cost of one bullet hit on a zombie: from its hit target through the body part, the pool's
// critical roll and transfer, the core health and the cool-shot call to a dozen listeners of the
// damage event. The zombie's pools are refilled between hits outside the timing, so every hit
// lands on a living torso. Beside it in the same run, the plain yardstick: the same arithmetic on
// bare numbers with a dozen plain callbacks. Each reports its allocations per hit.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "combat/damage/damage_calculator.h"
#include "combat/damage/i_damage_dealer.h"
#include "combat/damage/i_damageable.h"
#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_logic.h"
#include "combat/enemies/zombie_rig.h"
#include "combat/enemies/zombie_visual.h"
#include "combat/register_types.h"
#include "combat/weapons/bullet.h"
#include "combat/weapons/bullet_target.h"
#include "combat/weapons/bullet_test_support.h"
#include "core/config/gun_stats.h"
#include "core/register_types.h"
#include "engine/app/application.h"
#include "engine/app/register_engine_types.h"
#include "engine/object/debug.h"
#include "engine/physics/raycast_hit.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"
#include "engine/testing/allocation_counter.h"
#include "foundation/di/dependency_container.h"
#include "foundation/register_types.h"
#include "scoring/coolshots/cool_shot_service.h"

namespace {

using Grimhollow::Gameplay::Enemies::ZombieRig;
namespace Damage = Grimhollow::Gameplay::Damage;
namespace Weapons = Grimhollow::Gameplay::Weapons;

constexpr int kListeners = 12;

void Report(benchmark::State& state, const Smeltry::Testing::AllocationCounter& allocations,
            std::size_t hits) {
    state.counters["allocs/hit"] =
        hits > 0 ? static_cast<double>(allocations.Allocations()) / static_cast<double>(hits) : 0.0;
}

void ZombieBulletHit(benchmark::State& state) {
    Smeltry::Debug::SetPrintLevel(Smeltry::LogLevel::None);
    Smeltry::ApplicationSettings settings;
    settings.audio.startupBanks = {"Audio/SampleBank.json"};
    Smeltry::Application::Initialize(settings);
    Smeltry::RegisterEngineTypes();
    Grimhollow::RegisterFoundationTypes();
    Grimhollow::RegisterCoreTypes();
    Grimhollow::RegisterCombatTypes();
    {
        Smeltry::SceneManager::LoadScene("Game/Scenes/Missions/Quarry_Phase1",
                                         Smeltry::LoadSceneMode::Additive);
        for (int i = 0; i < 30; ++i) Smeltry::Application::Step();
        Grimhollow::Gameplay::CoolShots::CoolShotService coolShots(nullptr);
        Sockwell::DependencyContainer container;
        container.Add(&coolShots);
        container.InjectToSceneObjects(true);
        ZombieRig* rig = Smeltry::FindObjectsOfType<ZombieRig>(true).front();
        rig->SetActive();
        Grimhollow::Gameplay::Enemies::ZombieHealth* health = rig->Logic()->Health();
        int heard = 0;
        std::vector<Smeltry::Subscription> listeners;
        for (int i = 0; i < kListeners; ++i)
            listeners.push_back(
                health->OnDamaged.Add([&heard](const Damage::ZombieDamageInfo&) { ++heard; }));
        const Weapons::BulletTarget* target =
            rig->Visual()->BulletTargetLookUp().at(Damage::BodyPartType::Torso).front().Get();
        // One round of a gun dealing 1 with a 5% chance of a 200% critical, parked where it left
        // the muzzle: the same bullet lands every hit, as the zombie is the measure, not the flight.
        Weapons::Testing::TestBullets bullets;
        Weapons::Bullet* bullet = bullets.Fire(Grimhollow::Config::GunStats(1.0f, 200.0f, 5.0f));
        const Smeltry::RaycastHit hit;
        Smeltry::Testing::AllocationCounter allocations;
        std::size_t hits = 0;
        for (auto _ : state) {
            for (const auto& receiver : target->Receivers()) {
                if (Weapons::IBulletHitReceiver* r = receiver.Get()) r->HandleBulletHit(bullet, hit);
            }
            ++hits;
            if (rig->Data().CurrentHealth() < 10.0f) {
                state.PauseTiming();
                rig->Data().SetCurrentHealth(100.0f);
                health->HealthPoolLookUp(Damage::BodyPartType::Torso).SetHealth(100.0f, false);
                state.ResumeTiming();
            }
        }
        Report(state, allocations, hits);
        state.counters["listeners"] = kListeners;
        benchmark::DoNotOptimize(heard);
    }
    Smeltry::Application::Shutdown();
}
BENCHMARK(ZombieBulletHit);

// Yardstick: the hit's arithmetic on bare values (the roll, the critical or base damage, the
// pool's deduction and transfer, the core) and a dozen plain callbacks.
void PlainHitYardstick(benchmark::State& state) {
    struct Dealer final : Damage::IDamageDealer {
        float Damage() const override { return 1.0f; }
        float CriticalDamagePercentage() const override { return 200.0f; }
        float CriticalChancePercentage() const override { return 5.0f; }
    } dealer;
    struct Taker final : Damage::IDamageable {
        float DamageTakenMultiplier() const override { return 1.0f; }
        float CriticalChancePercentage() const override { return 0.0f; }
        float ExtraCriticalDamagePercentage() const override { return 0.0f; }
    } taker;
    int heard = 0;
    std::array<std::function<void(const Damage::DamageInfo&)>, kListeners> listeners;
    for (auto& listener : listeners) listener = [&heard](const Damage::DamageInfo&) { ++heard; };
    float pool = 100.0f;
    float core = 100.0f;
    Smeltry::Testing::AllocationCounter allocations;
    std::size_t hits = 0;
    for (auto _ : state) {
        const Damage::DamageInfo info =
            Damage::DamageCalculator::CalculateDamage(dealer, taker, 1.0f, pool > 0.0f ? 0.5f : 1.0f);
        pool -= std::min(info.RawDamage, pool);
        core = std::max(0.0f, core - info.DamageDealt);
        for (const auto& listener : listeners) listener(info);
        if (core < 10.0f) pool = core = 100.0f;
        ++hits;
    }
    Report(state, allocations, hits);
    benchmark::DoNotOptimize(heard);
}
BENCHMARK(PlainHitYardstick);

}  // namespace
