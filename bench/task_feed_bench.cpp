// One fired round as the mission hears it: the rig's fired event (statistics and accuracy), the
// gun's shot (the task feed's gun-fired event) and the round's end as a miss (accuracy's report,
// the feed's miss event), with one tracker of each of the fourteen task kinds listening. The
// yardstick is the same fan-out over fourteen plain counters. Each reports its heap allocations per
// round.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "combat/guns/gun.h"
#include "combat/register_types.h"
#include "core/config/gun_config.h"
#include "core/config/mission_config.h"
#include "core/register_types.h"
#include "core/save/save_game_data.h"
#include "engine/reflect/type_registry.h"
#include "engine/app/application.h"
#include "engine/object/debug.h"
#include "engine/scene/trellin.h"
#include "engine/testing/allocation_counter.h"
#include "foundation/di/dependency_container.h"
#include "foundation/register_types.h"
#include "mission/player/abstract_player_gun_behaviour.h"
#include "mission/register_types.h"
#include "mission/session/i_player_gun_behaviour_access_service.h"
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
#include "engine/app/register_engine_types.h"

namespace {

namespace Tasks = Grimhollow::Gameplay::MissionTasks;

class Guns final : public Grimhollow::Gameplay::AbstractPlayerGunBehaviour {
    SMELTRY_TYPE(Guns, Grimhollow::Gameplay::AbstractPlayerGunBehaviour)

  public:
    void Hand(Grimhollow::Gameplay::Weapons::Gun* gun) { primaryGun = gun; }
};

class GunAccess final : public Smeltry::Object,
                        public Grimhollow::Gameplay::IPlayerGunBehaviourAccessService {
    SMELTRY_TYPE(GunAccess, Smeltry::Object)

  public:
    explicit GunAccess(Grimhollow::Gameplay::AbstractPlayerGunBehaviour* guns) : guns(guns) {}
    Grimhollow::Gameplay::AbstractPlayerGunBehaviour* GunBehaviour() const override { return guns.Get(); }

  private:
    Smeltry::Ref<Grimhollow::Gameplay::AbstractPlayerGunBehaviour> guns;
};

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
        Smeltry::Application::Initialize(Smeltry::ApplicationSettings{});
        Smeltry::RegisterEngineTypes();
        Grimhollow::RegisterFoundationTypes();
        Grimhollow::RegisterCoreTypes();
        Grimhollow::RegisterMissionTypes();
        Grimhollow::RegisterCombatTypes();
        Grimhollow::RegisterScoringTypes();
        Smeltry::TypeRegistry::Instance().Register<Guns>();
        Smeltry::TypeRegistry::Instance().Register<GunAccess>();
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
        gun = Smeltry::Trellin::Create("Gun")->AddComponent<Grimhollow::Gameplay::Weapons::Gun>();
        gun->Init(nullptr, gunConfig.get());
        gun->TryLoadMagazine(1 << 30);
        guns = Smeltry::Trellin::Create("Guns")->AddComponent<Guns>();
        guns->Hand(gun);
        relay = gun->OnAmmoFired.Add(guns, [this](const Grimhollow::Gameplay::Weapons::Ammo& ammo) {
            guns->OnAnyGunFired.Invoke(ammo);
        });
        tasks = std::make_unique<Tasks::MissionTaskService>(config.get());
        time = std::make_unique<Grimhollow::Gameplay::TimeService>();
        loadout = std::make_unique<Grimhollow::Gameplay::LoadoutService>();
        access = std::make_unique<GunAccess>(guns);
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
    Grimhollow::Gameplay::Weapons::Gun* gun = nullptr;
    Guns* guns = nullptr;
    Smeltry::Subscription relay;
    std::unique_ptr<Tasks::MissionTaskService> tasks;
    std::unique_ptr<Grimhollow::Gameplay::TimeService> time;
    std::unique_ptr<Grimhollow::Gameplay::LoadoutService> loadout;
    std::unique_ptr<GunAccess> access;
    std::unique_ptr<Grimhollow::Gameplay::MissionConfigAccessService> missionAccess;
    std::unique_ptr<Grimhollow::Gameplay::CoolShots::CoolShotService> coolShots;
    std::unique_ptr<Grimhollow::Gameplay::Services::AccuracyService> accuracy;
    std::unique_ptr<Grimhollow::Gameplay::Services::PlayerStatsTrackingService> stats;
};

void FiredRoundThroughTheFeed(benchmark::State& state) {
    Mission mission;
    const Grimhollow::Gameplay::Weapons::Ammo round{1, 0};
    for (int i = 0; i < 8; ++i) {
        mission.gun->TryFire();
        mission.accuracy->HandleAmmoStoppedFlying(round, false);
    }
    Smeltry::Testing::AllocationCounter allocations;
    std::size_t rounds = 0;
    for (auto _ : state) {
        mission.gun->TryFire();
        mission.accuracy->HandleAmmoStoppedFlying(round, false);
        ++rounds;
    }
    state.counters["trackers"] = static_cast<double>(mission.tasks->MissionTaskTrackers().size());
    state.counters["allocs/round"] =
        rounds > 0 ? static_cast<double>(allocations.Allocations()) / static_cast<double>(rounds) : 0.0;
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
