#pragma once

#include <any>

#include "engine/object/type_macro.h"
#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "foundation/di/i_dependency_destruction_handler.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"
#include "mission/session/i_update_receiver.h"
#include "scoring/tasks/mission_task_event.h"

namespace Grimhollow::Config {
class MissionConfig;
}

namespace Grimhollow::Gameplay::MissionTasks {

// Feeds the mission's task trackers their events and records completed tasks at the mission's end.
// Stands in for the task room's service: the mission's first per-frame service, with no trackers
// yet, so events and the completion change nothing.
class MissionTaskService final : public Smeltry::Object,
                                 public IUpdateReceiver,
                                 public Sockwell::IDependencyInjectionCompleteHandler,
                                 public Sockwell::IDependencyDestructionHandler {
    SMELTRY_TYPE(MissionTaskService, Smeltry::Object)

  public:
    explicit MissionTaskService(Config::MissionConfig* missionConfig);

    void NotifyMissionComplete() {}
    void ProcessMissionTaskEvent(MissionTaskEvent taskEvent, const std::any& eventArgs) {
        (void)taskEvent;
        (void)eventArgs;
    }

    void Update() override {}
    void HandleDependencyInjectionComplete() override {}
    void HandleDependenciesDestroyed() override {}

  private:
    Smeltry::Ref<Config::MissionConfig> missionConfig;
};

}  // namespace Grimhollow::Gameplay::MissionTasks
