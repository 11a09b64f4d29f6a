#include "core/config/abstract_mission_task.h"

#include "engine/reflect/type_registry.h"
#include "foundation/guid_reference/guid_reference_component.h"

namespace Grimhollow::Gameplay::MissionTasks {

AbstractMissionTask::AbstractMissionTask() : guid(Utils::GuidReference::NewGuid()) {}

void AbstractMissionTask::Describe(Smeltry::TypeBuilder<AbstractMissionTask>& t) {
    t.Field("guid", &AbstractMissionTask::guid);
    t.Field("npc", &AbstractMissionTask::npc);
    t.Field("rewardTextShort", &AbstractMissionTask::rewardTextShort);
    t.Field("rewardTextLong", &AbstractMissionTask::rewardTextLong);
    t.Field("unlockConfig", &AbstractMissionTask::unlockConfig);
}

}  // namespace Grimhollow::Gameplay::MissionTasks
