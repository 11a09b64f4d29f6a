#include "scoring/tasks/mission_task_service.h"

#include "core/config/mission_config.h"

namespace Grimhollow::Gameplay::MissionTasks {

MissionTaskService::MissionTaskService(Config::MissionConfig* mission) : missionConfig(mission) {}

}  // namespace Grimhollow::Gameplay::MissionTasks
