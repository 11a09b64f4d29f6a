#pragma once

#include <string>

#include "engine/object/type_macro.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Gameplay::MissionTasks {

// A task of a mission, held by the mission's configuration as a polymorphic record. Its GUID keys
// the task's saved progress and is unique over all missions.
class IMissionTask {
    SMELTRY_TYPE(IMissionTask, void)
  public:
    virtual ~IMissionTask() = default;
    virtual const std::string& Guid() const = 0;
};

}  // namespace Grimhollow::Gameplay::MissionTasks
