#pragma once

#include <string>

#include "core/config/external_types.h"
#include "core/config/i_mission_task.h"
#include "engine/data/asset.h"
#include "engine/object/ref.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Gameplay::MissionTasks {

// The fields every task kind shares. Task kinds hold their own configuration after these.
class AbstractMissionTask : public IMissionTask {
    SMELTRY_TYPE(AbstractMissionTask, IMissionTask)
  public:
    // A new task gets a fresh GUID; configuration data overwrites it.
    AbstractMissionTask();

    const std::string& Guid() const override { return guid; }
    Config::Npc Npc() const { return npc; }
    // The unlock earned by completing the task (an unlock configuration record).
    const Smeltry::Ref<Smeltry::Asset>& UnlockConfig() const { return unlockConfig; }

    static void Describe(Smeltry::TypeBuilder<AbstractMissionTask>& t);

    std::string guid;
    Config::Npc npc{};
    std::string rewardTextShort;
    std::string rewardTextLong;
    Smeltry::Ref<Smeltry::Asset> unlockConfig;
};

}  // namespace Grimhollow::Gameplay::MissionTasks
