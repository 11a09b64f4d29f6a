// One fired round as the mission hears it: a press of a gun the rig holds, its shot (the task
// feed's gun-fired event) relayed as the rig's fired event (statistics and accuracy), and the
// round's end as a miss, raised by the round (accuracy's report, the feed's miss event), with one
// tracker of each of the fourteen task kinds listening. The yardstick is the same fan-out over
// fourteen plain counters. Each reports its heap allocations per round. The game's sound bank is
// loaded, as the core scene loads it, so the gun's sounds are posted for real; every 1024 rounds,
// outside the measurement, the posted sounds are ended by a frame and the sound engine's record of
// calls is cleared, as the frames between a player's shots would do.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/yardstick_report.h"
#include "combat/guns/round_gun_test_support.h"
#include "combat/register_types.h"
#include "combat/weapons/ammo.h"
#include "core/config/gun_config.h"
#include "core/config/mission_config.h"
#include "core/register_types.h"
#include "core/save/save_game_data.h"
#include "engine/app/application.h"
#include "engine/app/register_engine_types.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/debug.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/trellin.h"
#include "engine/testing/allocation_counter.h"
#include "foundation/di/dependency_container.h"
#include "foundation/register_types.h"
#include "mission/player/handed_guns_test_support.h"
#include "mission/register_types.h"
#include "mission/session/loadout_service.h"
#include "mission/session/mission_config_access_service.h"
#include "mission/session/time_service.h"
#include "scoring/coolshots/cool_shot_service.h"
#include "scoring/register_types.h"
#include "scoring/stats/accuracy_service.h"
#include "scoring/stats/player_stats_tracking_service.h"
#include "scoring/tasks/css_mission_task.h"
#include "scoring/tasks/find_secret_item_mission_task.h"
#include "scoring/tasks/headshots_mission_task.h"
#include "scoring/tasks/mission_task_service.h"
#include "scoring/tasks/no_close_call_mission_task.h"
#include "scoring/tasks/no_miss_mission_task.h"
#include "scoring/tasks/pistol_only_mission_task.h"
#include "scoring/tasks/play_mission_task.h"
#include "scoring/tasks/shots_fired_mission_task.h"
#include "scoring/tasks/special_zombie_mission_task.h"
#include "scoring/tasks/survive_mission_task.h"
#include "scoring/tasks/time_trial_mission_task.h"
#include "scoring/tasks/toilet_paper_combo_mission_task.h"
#include "scoring/tasks/toilet_paper_mission_task.h"
#include "scoring/tasks/z_mode_mission_task.h"

namespace {

namespace Tasks = Grimhollow::Gameplay::MissionTasks;
using Grimhollow::Gameplay::Testing::HandedGunAccess;
using Grimhollow::Gameplay::Testing::HandedGuns;
using Grimhollow::Gameplay::Weapons::Ammo;
using Grimhollow::Gameplay::Weapons::Testing::RoundGun;

template <class T>
void AddTask(Grimhollow::Config::MissionConfig& mission) {
    const Smeltry::TypeInfo* type =
        Smeltry::TypeRegistry::Instance().Find<Grimhollow::Config::MissionConfig>();
    static_cast<std::vector<std::shared_ptr<Tasks::IMissionTask>>*>(
        type->FindField("missionTasks")->address(&mission))
        ->push_back(std::make_shared<T>());
}

struct Mission {
    Mission() {
        Smeltry::Debug::SetPrintLevel(Smeltry::LogLevel::None);
        Smeltry::ApplicationSettings settings;
        settings.contentPath = GRIMHOLLOW_CONTENT_DIR;
        settings.audio.startupBanks = {"Audio/SampleBank.json"};
        Smeltry::Application::Initialize(settings);
        Smeltry::RegisterEngineTypes();
        Grimhollow::RegisterFoundationTypes();
        Grimhollow::RegisterCoreTypes();
        Grimhollow::RegisterMissionTypes();
        Grimhollow::RegisterCombatTypes();
        Grimhollow::RegisterScoringTypes();
        Grimhollow::Gameplay::Weapons::Testing::RegisterRoundGunTypes();
        Grimhollow::Gameplay::Testing::RegisterHandedGunTypes();
        config = std::make_unique<Grimhollow::Config::MissionConfig>();
        AddTask<Tasks::HeadshotsMissionTask>(*config);
        AddTask<::Gameplay::MissionTasks::ToiletPaperMissionTask>(*config);
        AddTask<::Gameplay::MissionTasks::ToiletPaperComboMissionTask>(*config);
        AddTask<Tasks::CssMissionTask>(*config);
        AddTask<Tasks::NoMissMissionTask>(*config);
        AddTask<Tasks::NoCloseCallMissionTask>(*config);
        AddTask<Tasks::PistolOnlyMissionTask>(*config);
        AddTask<Tasks::ShotsFiredMissionTask>(*config);
        AddTask<Tasks::SpecialZombieMissionTask>(*config);
        AddTask<Tasks::FindSecretItemMissionTask>(*config);
        AddTask<Tasks::TimeTrialMissionTask>(*config);
        AddTask<Tasks::ZModeMissionTask>(*config);
        AddTask<Tasks::SurviveMissionTask>(*config);
        AddTask<Tasks::PlayMissionTask>(*config);
        gunConfig = std::make_unique<Grimhollow::Config::GunConfig>();
        gun = Smeltry::Trellin::Create("Gun")->AddComponent<RoundGun>();
        gun->Init(nullptr, gunConfig.get());
        gun->LoadRounds(1 << 30);
        guns = Smeltry::Trellin::Create("Guns")->AddComponent<HandedGuns>();
        guns->Hand(gun);
        tasks = std::make_unique<Tasks::MissionTaskService>(config.get());
        time = std::make_unique<Grimhollow::Gameplay::TimeService>();
        loadout = std::make_unique<Grimhollow::Gameplay::LoadoutService>();
        access = std::make_unique<HandedGunAccess>(guns);
        missionAccess = std::make_unique<Grimhollow::Gameplay::MissionConfigAccessService>(config.get());
        coolShots = std::make_unique<Grimhollow::Gameplay::CoolShots::CoolShotService>(nullptr);
        accuracy = std::make_unique<Grimhollow::Gameplay::Services::AccuracyService>();
        stats = std::make_unique<Grimhollow::Gameplay::Services::PlayerStatsTrackingService>();
        for (Smeltry::Object* service : std::vector<Smeltry::Object*>{
                 tasks.get(), time.get(), loadout.get(), access.get(), missionAccess.get(), coolShots.get(),
                 accuracy.get(), stats.get()}) {
            container.Add(service);
        }
        container.SelfInject();
        // The gun fires the same round every time: the first shot shows which it is.
        Smeltry::Subscription firstShot = gun->OnAmmoFired.Add([this](Ammo* fired) { round = fired; });
        FireAndMiss();
    }

    // One press of the trigger, and the round's flight ending in a miss as the round reports it.
    void FireAndMiss() {
        gun->Shoot();
        if (round != nullptr) round->OnStopFlying.Invoke(round, false);
    }

    ~Mission() {
        container.Destroy();
        stats.reset();
        accuracy.reset();
        coolShots.reset();
        missionAccess.reset();
        access.reset();
        loadout.reset();
        time.reset();
        tasks.reset();
        gunConfig.reset();
        config.reset();
        Grimhollow::Save::SaveGameData::ResetInstance();
        Smeltry::Application::Shutdown();
    }

    Sockwell::DependencyContainer container;
    std::unique_ptr<Grimhollow::Config::MissionConfig> config;
    std::unique_ptr<Grimhollow::Config::GunConfig> gunConfig;
    RoundGun* gun = nullptr;
    Ammo* round = nullptr;
    HandedGuns* guns = nullptr;
    std::unique_ptr<Tasks::MissionTaskService> tasks;
    std::unique_ptr<Grimhollow::Gameplay::TimeService> time;
    std::unique_ptr<Grimhollow::Gameplay::LoadoutService> loadout;
    std::unique_ptr<HandedGunAccess> access;
    std::unique_ptr<Grimhollow::Gameplay::MissionConfigAccessService> missionAccess;
    std::unique_ptr<Grimhollow::Gameplay::CoolShots::CoolShotService> coolShots;
    std::unique_ptr<Grimhollow::Gameplay::Services::AccuracyService> accuracy;
    std::unique_ptr<Grimhollow::Gameplay::Services::PlayerStatsTrackingService> stats;
};

void FiredRoundThroughTheFeed(benchmark::State& state) {
    Mission mission;
    for (int i = 0; i < 2048; ++i) mission.FireAndMiss();
    Smeltry::AudioEngine::StopAll();
    Smeltry::Application::Step();
    Smeltry::AudioEngine::ClearRecord();
    Smeltry::Testing::AllocationCounter allocations;
    std::size_t rounds = 0;
    std::size_t outside = 0;  // the frames' own
    for (auto _ : state) {
        mission.FireAndMiss();
        if ((++rounds & 1023u) == 0) {
            state.PauseTiming();
            const std::size_t allocated = allocations.Allocations();
            Smeltry::AudioEngine::StopAll();
            Smeltry::Application::Step();
            Smeltry::AudioEngine::ClearRecord();
            outside += allocations.Allocations() - allocated;
            state.ResumeTiming();
        }
    }
    state.counters["trackers"] = static_cast<double>(mission.tasks->MissionTaskTrackers().size());
    state.counters["allocs/round"] =
        rounds > 0 ? static_cast<double>(allocations.Allocations() - outside) / static_cast<double>(rounds)
                   : 0.0;
}

// Fourteen counters told of a shot and a miss, with nothing around them.
void PlainYardstickRound(benchmark::State& state) {
    std::vector<int> counters(14, 0);
    Smeltry::Testing::AllocationCounter allocations;
    std::size_t rounds = 0;
    for (auto _ : state) {
        for (int& counter : counters) ++counter;
        for (int& counter : counters) counter += counter > 0 ? 0 : 1;
        benchmark::DoNotOptimize(counters.data());
        ++rounds;
    }
    state.counters["allocs/round"] =
        rounds > 0 ? static_cast<double>(allocations.Allocations()) / static_cast<double>(rounds) : 0.0;
}

BENCHMARK(FiredRoundThroughTheFeed);
BENCHMARK(PlainYardstickRound);

}  // namespace

int main(int argc, char** argv) {
    return Grimhollow::Bench::RunWithYardsticks(
        argc, argv, {{"FiredRoundThroughTheFeed", "PlainYardstickRound", "allocs/round"}});
}
