#pragma once

#include <memory>
#include <string>

#include "core/config/npc.h"
#include "engine/object/type_macro.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Config {
class UnlockConfig;
}

namespace Grimhollow::Gameplay::MissionTasks {

class IMissionTaskTracker;

// A task of a mission, held by the mission's configuration as a polymorphic record. Its GUID keys
// the task's saved progress and is unique over all missions.
class IMissionTask {
    SMELTRY_TYPE(IMissionTask, void)
  public:
    virtual ~IMissionTask() = default;
    virtual const std::string& Guid() const = 0;
    // The hub character who gives the task.
    virtual Config::Npc Npc() const = 0;
    // What completing the task unlocks; null when the task carries none.
    virtual Config::UnlockConfig* UnlockConfig() const = 0;
    // A fresh tracker for one run.
    virtual std::unique_ptr<IMissionTaskTracker> CreateTracker() const = 0;
    virtual std::string GetDescription() const = 0;
    // May hold colour markup around its key figure.
    virtual std::string GetName() const = 0;
    virtual std::string GetRewardShort() const = 0;
    virtual std::string GetRewardLong() const = 0;
};

}  // namespace Grimhollow::Gameplay::MissionTasks
