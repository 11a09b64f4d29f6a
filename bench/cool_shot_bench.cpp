// One bullet hit on a zombie as the health model reports it: judged by the cool-shot service, then
// counted by the statistics' damage handler. Two hits are measured: a head hit that arms a double
// tap (the common case, no slow motion), and a killing head hit with the head-hunt ability that starts a slow
// motion each time. The yardstick is the same judgement written straight over plain values, with no services,
// events or tweens. Each reports its heap allocations per hit. A third case starts the slow motion
// from rest on every hit, as a game does: between its hits the slow motion runs out frame by frame,
// outside the measurement. The player's object is there, as the rig gives it, for the slow motion's
// sound switch.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/player_access.h"
#include "bench/yardstick_report.h"
#include "combat/damage/body_part.h"
#include "combat/damage/zombie_damage_info.h"
#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_logic.h"
#include "combat/enemies/zombie_rig.h"
#include "combat/register_types.h"
#include "combat/weapons/bullet.h"
#include "combat/weapons/bullet_test_support.h"
#include "core/config/cool_shot_ability.h"
#include "core/config/gun_stats.h"
#include "core/register_types.h"
#include "core/save/save_game_data.h"
#include "engine/app/application.h"
#include "engine/app/register_engine_types.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/debug.h"
#include "engine/physics/raycast_hit.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/trellin.h"
#include "engine/testing/allocation_counter.h"
#include "foundation/di/dependency_container.h"
#include "foundation/register_types.h"
#include "mission/flow/combat_service.h"
#include "mission/navigation/player_movement_service.h"
#include "mission/register_types.h"
#include "mission/session/i_player_transform_access_service.h"
#include "mission/session/loadout_service.h"
#include "mission/session/time_service.h"
#include "scoring/coolshots/cool_shot_service.h"
#include "scoring/register_types.h"
#include "scoring/stats/player_stats_tracking_service.h"

namespace {

using namespace Grimhollow;
using Gameplay::CoolShots::CoolShotService;

using Grimhollow::Bench::PlayerAccess;

// The session's services around the cool shots, one of Quarry's walkers registered for combat and
// a round fired from a gun of the given cool-shot abilities.
struct Mission {
    explicit Mission(Config::CoolShotAbility abilities) {
        Smeltry::Debug::SetPrintLevel(Smeltry::LogLevel::None);
        Smeltry::ApplicationSettings settings;
        settings.audio.startupBanks = {"Audio/SampleBank.json"};
        Smeltry::Application::Initialize(settings);
        Smeltry::RegisterEngineTypes();
        RegisterFoundationTypes();
        RegisterCoreTypes();
        RegisterMissionTypes();
        RegisterCombatTypes();
        RegisterScoringTypes();
        Smeltry::SceneManager::LoadScene("Game/Scenes/Missions/Quarry_Phase1",
                                         Smeltry::LoadSceneMode::Additive);
        for (int i = 0; i < 30; ++i) Smeltry::Application::Step();
        zombie = Smeltry::FindObjectsOfType<Gameplay::Enemies::ZombieRig>(true).front();
        zombie->SetActive();
        config = std::make_unique<Config::CoolShotConfig>();
        const Smeltry::TypeInfo* type = Smeltry::TypeRegistry::Instance().Find<Config::CoolShotConfig>();
        const Smeltry::TypeInfo* basic = Smeltry::TypeRegistry::Instance().Find<Config::BasicCssConfig>();
        auto* kills = static_cast<Config::BasicCssConfig*>(
            type->FindField("revolverHeadshotConfig")->address(config.get()));
        *static_cast<std::vector<Config::TimeScaleConfig>*>(
            basic->FindField("timeScaleChain")->address(kills)) = {
            Config::TimeScaleConfig(0.25f, 0.0f, 0.5f, 0.0f, 1.0f, 0.5f)};
        time = std::make_unique<Gameplay::TimeService>();
        loadout = std::make_unique<Gameplay::LoadoutService>();
        movement = std::make_unique<Gameplay::PlayerMovementService>();
        combat = std::make_unique<Gameplay::CombatService>();
        coolShots = std::make_unique<CoolShotService>(config.get());
        stats = std::make_unique<Gameplay::Services::PlayerStatsTrackingService>();
        Smeltry::TypeRegistry::Instance().Register<PlayerAccess>();
        player = std::make_unique<PlayerAccess>(Smeltry::Trellin::Create("Player")->GetTransform());
        for (Smeltry::Object* service :
             std::vector<Smeltry::Object*>{time.get(), loadout.get(), movement.get(), combat.get(),
                                           coolShots.get(), stats.get(), player.get()}) {
            container.Add(service);
        }
        container.SelfInject();
        const std::vector<Smeltry::Ref<Gameplay::Enemies::ZombieRig>> fighters{zombie};
        combat->OnZombiesRegisteredForCombat.Invoke(fighters);
        // Parked where it left the muzzle. Neither measured hit turns on which bullet it was (an
        // arming hit arms for the round after it, whichever it is; a head hunt needs only the kill),
        // so the same round lands every time.
        bullet = bullets.Fire(Config::GunStats(), 0, abilities);
        head.bodyPartType = Gameplay::Damage::BodyPartType::Head;
        torso.bodyPartType = Gameplay::Damage::BodyPartType::Torso;
    }
    ~Mission() {
        bullets.Release();
        container.Destroy();
        player.reset();
        stats.reset();
        coolShots.reset();
        combat.reset();
        movement.reset();
        loadout.reset();
        time.reset();
        config.reset();
        Save::SaveGameData::ResetInstance();
        Smeltry::Application::Shutdown();
    }

    // One hit as the health model hands it on: the cool-shot judgement, then its damage event.
    void Hit(const Gameplay::Damage::BodyPart& part, bool killingBlow) {
        Gameplay::Damage::ZombieDamageInfo info(&part, Smeltry::RaycastHit{}, bullet, true,
                                                {0.0f, 0.0f, 1.0f});
        info.IsKillingBlow = killingBlow;
        coolShots->NotifyZombieDamage(zombie, info);
        zombie->Logic()->Health()->OnDamaged.Invoke(info);
        benchmark::DoNotOptimize(info.HasTriggeredCss);
    }

    Sockwell::DependencyContainer container;
    Gameplay::Enemies::ZombieRig* zombie = nullptr;
    std::unique_ptr<Config::CoolShotConfig> config;
    std::unique_ptr<Gameplay::TimeService> time;
    std::unique_ptr<Gameplay::LoadoutService> loadout;
    std::unique_ptr<Gameplay::PlayerMovementService> movement;
    std::unique_ptr<Gameplay::CombatService> combat;
    std::unique_ptr<CoolShotService> coolShots;
    std::unique_ptr<Gameplay::Services::PlayerStatsTrackingService> stats;
    std::unique_ptr<PlayerAccess> player;
    Gameplay::Weapons::Testing::TestBullets bullets;
    const Gameplay::Weapons::Bullet* bullet = nullptr;
    Gameplay::Damage::BodyPart head;
    Gameplay::Damage::BodyPart torso;
};

void Report(benchmark::State& state, const Smeltry::Testing::AllocationCounter& allocations,
            std::size_t hits) {
    state.counters["allocs/hit"] =
        hits > 0 ? static_cast<double>(allocations.Allocations()) / static_cast<double>(hits) : 0.0;
}

void DoubleTapArmingHit(benchmark::State& state) {
    Mission mission(Config::CoolShotAbility::DoubleTap);
    for (int i = 0; i < 8; ++i) mission.Hit(mission.head, false);
    Smeltry::Testing::AllocationCounter allocations;
    std::size_t hits = 0;
    for (auto _ : state) {
        mission.Hit(mission.head, false);
        ++hits;
    }
    Report(state, allocations, hits);
}

void HeadHuntSlowMotionHit(benchmark::State& state) {
    Mission mission(Config::CoolShotAbility::HeadHunt);
    for (int i = 0; i < 8; ++i) mission.Hit(mission.head, true);
    Smeltry::Testing::AllocationCounter allocations;
    std::size_t hits = 0;
    for (auto _ : state) {
        mission.Hit(mission.head, true);
        ++hits;
    }
    Report(state, allocations, hits);
}

void HeadHuntSlowMotionFromRest(benchmark::State& state) {
    Mission mission(Config::CoolShotAbility::HeadHunt);
    bool finished = false;
    Smeltry::Subscription finish = mission.coolShots->OnCssFinish.Add([&finished](bool) { finished = true; });
    const auto runOut = [&] {
        finished = false;
        for (int i = 0; i < 600 && !finished; ++i) Smeltry::Application::Step();
        Smeltry::AudioEngine::ClearRecord();
    };
    for (int i = 0; i < 4; ++i) {
        mission.Hit(mission.head, true);
        runOut();
    }
    Smeltry::Testing::AllocationCounter allocations;
    std::size_t hits = 0;
    std::size_t outside = 0;  // the frames' own
    for (auto _ : state) {
        mission.Hit(mission.head, true);
        ++hits;
        state.PauseTiming();
        const std::size_t allocated = allocations.Allocations();
        runOut();
        outside += allocations.Allocations() - allocated;
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(finished);
    state.counters["allocs/hit"] =
        hits > 0 ? static_cast<double>(allocations.Allocations() - outside) / static_cast<double>(hits) : 0.0;
}

// The same judgement and count over plain values: what a hit costs with nothing around it.
void PlainYardstickHit(benchmark::State& state) {
    struct Plain {
        unsigned doubleTapBulletId = 0;
        int headshots = 0;
        int abilities = 2;
    } plain;
    unsigned bulletId = 0;
    Smeltry::Testing::AllocationCounter allocations;
    std::size_t hits = 0;
    for (auto _ : state) {
        ++bulletId;
        benchmark::DoNotOptimize(bulletId);
        const bool isHead = (bulletId & 0x7u) != 0x7u;
        if ((plain.abilities & 2) != 0 && isHead) {
            plain.doubleTapBulletId = plain.doubleTapBulletId == bulletId ? 0 : bulletId + 1;
        }
        if (isHead) ++plain.headshots;
        benchmark::DoNotOptimize(plain);
        ++hits;
    }
    Report(state, allocations, hits);
}

BENCHMARK(DoubleTapArmingHit);
BENCHMARK(HeadHuntSlowMotionHit);
BENCHMARK(HeadHuntSlowMotionFromRest)->Iterations(128);
BENCHMARK(PlainYardstickHit);

}  // namespace

int main(int argc, char** argv) {
    return Grimhollow::Bench::RunWithYardsticks(
        argc, argv,
        {{"DoubleTapArmingHit", "PlainYardstickHit", "allocs/hit"},
         {"HeadHuntSlowMotionHit", "PlainYardstickHit", "allocs/hit"},
         {"HeadHuntSlowMotionFromRest", "PlainYardstickHit", "allocs/hit"}});
}
