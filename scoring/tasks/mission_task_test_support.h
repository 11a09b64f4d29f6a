#pragma once

// A mission with tasks, the services its task service listens to and guns to fire, for the tests
// of the task room (included by *_test.cpp only).

#include <memory>
#include <string>
#include <vector>

#include "combat/guns/gun.h"
#include "combat/guns/round_gun_test_support.h"
#include "combat/weapons/ammo.h"
#include "core/config/abstract_mission_task.h"
#include "core/config/cool_shot_ability.h"
#include "core/config/gun_config.h"
#include "core/config/mission_config.h"
#include "core/config/unlock_config.h"
#include "core/save/save_game_data.h"
#include "engine/data/json_utility.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "mission/flow/mission_timer_service.h"
#include "mission/player/handed_guns_test_support.h"
#include "scoring/coolshots/cool_shot_test_support.h"
#include "scoring/stats/accuracy_service.h"
#include "scoring/tasks/mission_task_service.h"

namespace Grimhollow::Gameplay::MissionTasks::Testing {

using Gameplay::Testing::HandedGunAccess;
using Gameplay::Testing::HandedGuns;

class MissionTaskFixture : public CoolShots::Testing::CoolShotFixture {
  protected:
    void SetUp() override {
        CoolShotFixture::SetUp();
        Gameplay::Testing::RegisterHandedGunTypes();
        Save::SaveGameData::ResetInstance();
        mission = std::make_unique<Config::MissionConfig>();
        guns = Smeltry::Trellin::Create("Guns")->AddComponent<HandedGuns>();
        firedRounds = guns->OnAnyGunFired.Add(guns, [this](Weapons::Ammo* round) { lastRound = round; });
    }

    void TearDown() override {
        firedRounds.Unsubscribe();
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

    // A gun of the given id and cool-shot abilities with a hundred rounds in, ready to fire.
    Weapons::Testing::RoundGun* MakeGun(int gunId,
                                        Config::CoolShotAbility abilities = Config::CoolShotAbility::None) {
        gunConfigs.push_back(std::make_unique<Config::GunConfig>());
        Smeltry::JsonUtility::FromJsonOverwrite(R"({"gunId": )" + std::to_string(gunId) +
                                                    R"(, "coolShotAbility": )" +
                                                    std::to_string(static_cast<int>(abilities)) + "}",
                                                *gunConfigs.back());
        auto* gun = Smeltry::Trellin::Create("Gun")->AddComponent<Weapons::Testing::RoundGun>();
        gun->Init(nullptr, gunConfigs.back().get());
        gun->LoadRounds(100);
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

    // A round of the rig's primary gun, and its flight's end as the round reports it.
    void FireRound(bool hit) {
        auto* gun = dynamic_cast<Weapons::Testing::RoundGun*>(guns->PrimaryGun());
        ASSERT_NE(gun, nullptr) << "the rig holds no round gun to fire";
        lastRound = nullptr;
        ASSERT_TRUE(gun->Shoot());
        Weapons::Ammo* round = lastRound.Get();
        ASSERT_NE(round, nullptr) << "the rig relayed no round";
        round->OnStopFlying.Invoke(round, hit);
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
    // The round the rig relayed last.
    Smeltry::Ref<Weapons::Ammo> lastRound;

  private:
    Smeltry::Subscription firedRounds;
};

}  // namespace Grimhollow::Gameplay::MissionTasks::Testing
