#pragma once

// A mission with tasks, the services its task service listens to and guns to fire, for the tests
// of the task room (included by *_test.cpp only).

#include <memory>
#include <string>
#include <vector>

#include "combat/guns/gun.h"
#include "core/config/abstract_mission_task.h"
#include "core/config/gun_config.h"
#include "core/config/mission_config.h"
#include "core/config/unlock_config.h"
#include "core/save/save_game_data.h"
#include "engine/reflect/type_registry.h"
#include "mission/flow/mission_timer_service.h"
#include "mission/player/abstract_player_gun_behaviour.h"
#include "mission/session/i_player_gun_behaviour_access_service.h"
#include "scoring/coolshots/cool_shot_test_support.h"
#include "scoring/stats/accuracy_service.h"
#include "scoring/tasks/mission_task_service.h"

namespace Grimhollow::Gameplay::MissionTasks::Testing {

// The rig's gun behaviour with the guns a test hands it.
class HandedGuns final : public AbstractPlayerGunBehaviour {
    SMELTRY_TYPE(HandedGuns, AbstractPlayerGunBehaviour)

  public:
    void Hand(Weapons::Gun* primary, Weapons::Gun* secondary) {
        primaryGun = primary;
        secondaryGun = secondary;
    }
};

class HandedGunAccess final : public Smeltry::Object, public IPlayerGunBehaviourAccessService {
    SMELTRY_TYPE(HandedGunAccess, Smeltry::Object)

  public:
    explicit HandedGunAccess(AbstractPlayerGunBehaviour* guns) : guns(guns) {}
    AbstractPlayerGunBehaviour* GunBehaviour() const override { return guns.Get(); }

  private:
    Smeltry::Ref<AbstractPlayerGunBehaviour> guns;
};

class MissionTaskFixture : public CoolShots::Testing::CoolShotFixture {
  protected:
    void SetUp() override {
        CoolShotFixture::SetUp();
        auto& registry = Smeltry::TypeRegistry::Instance();
        registry.Register<HandedGuns>();
        registry.Register<HandedGunAccess>();
        Save::SaveGameData::ResetInstance();
        mission = std::make_unique<Config::MissionConfig>();
        guns = Smeltry::Trellin::Create("Guns")->AddComponent<HandedGuns>();
    }

    void TearDown() override {
        if (container) container->Destroy();
        container.reset();
        tasks.reset();
        extras.clear();
        unlocks.clear();
        mission.reset();
        gunConfigs.clear();
        Save::SaveGameData::ResetInstance();
        CoolShotFixture::TearDown();
    }

    // Adds a task of kind T to the mission; `set` fills its fields.
    template <class T>
    T& AddTask(const std::string& guid, const std::function<void(T&)>& set = {}) {
        auto task = std::make_shared<T>();
        task->guid = guid;
        if (set) set(*task);
        const Smeltry::TypeInfo* type = Smeltry::TypeRegistry::Instance().Find<Config::MissionConfig>();
        auto* list = static_cast<std::vector<std::shared_ptr<IMissionTask>>*>(
            type->FindField("missionTasks")->address(mission.get()));
        list->push_back(task);
        return *task;
    }

    // Gives the task an unlock of its own.
    Config::UnlockConfig& GiveUnlock(AbstractMissionTask& task) {
        unlocks.push_back(std::make_unique<Config::UnlockConfig>());
        task.unlockConfig = unlocks.back().get();
        return *unlocks.back();
    }

    // A gun of the given id, its magazine in, ready to fire.
    Weapons::Gun* MakeGun(int gunId) {
        gunConfigs.push_back(std::make_unique<Config::GunConfig>());
        const Smeltry::TypeInfo* type = Smeltry::TypeRegistry::Instance().Find<Config::GunConfig>();
        *static_cast<int*>(type->FindField("gunId")->address(gunConfigs.back().get())) = gunId;
        auto* gun = Smeltry::Trellin::Create("Gun")->AddComponent<Weapons::Gun>();
        gun->Init(nullptr, gunConfigs.back().get());
        gun->TryLoadMagazine(100);
        return gun;
    }

    // The session: the task service first, as the level builds it, then the services it hears.
    void StartTasks() {
        tasks = std::make_unique<MissionTaskService>(mission.get());
        timer = Own(std::make_unique<MissionTimerService>());
        accuracy = Own(std::make_unique<Services::AccuracyService>());
        Own(std::make_unique<HandedGunAccess>(guns));
        std::vector<Smeltry::Object*> services{tasks.get()};
        for (const auto& extra : extras) services.push_back(extra.get());
        Start({}, services);
    }

    template <class S>
    S* Own(std::unique_ptr<S> service) {
        S* raw = service.get();
        extras.push_back(std::move(service));
        return raw;
    }

    // A round fired by the rig and its flight's end, as the gun's ammunition reports it.
    void FireRound(bool hit) {
        const Weapons::Ammo round{1, 0};
        guns->OnAnyGunFired.Invoke(round);
        accuracy->HandleAmmoStoppedFlying(round, hit);
    }

    static Save::MissionTaskData& SavedTasks() { return Save::SaveGameData::Instance()->MissionTaskData(); }

    std::unique_ptr<Config::MissionConfig> mission;
    std::vector<std::unique_ptr<Config::UnlockConfig>> unlocks;
    std::vector<std::unique_ptr<Smeltry::Object>> extras;
    std::unique_ptr<MissionTaskService> tasks;
    HandedGuns* guns = nullptr;
    MissionTimerService* timer = nullptr;
    Services::AccuracyService* accuracy = nullptr;
    std::vector<std::unique_ptr<Config::GunConfig>> gunConfigs;
};

}  // namespace Grimhollow::Gameplay::MissionTasks::Testing
