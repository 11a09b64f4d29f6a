#pragma once

#include <memory>
#include <vector>

#include "core/config/i_mission_task_tracker.h"
#include "core/config/mission_task_event.h"
#include "engine/event/event.h"
#include "engine/event/subscriptions.h"
#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "foundation/di/i_dependency_destruction_handler.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"
#include "mission/session/i_update_receiver.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Sockwell {
class DependencyContainer;
}

namespace Grimhollow::Config {
class MissionConfig;
}

namespace Grimhollow::Gameplay {
class IPlayerGunBehaviourAccessService;
}

namespace Grimhollow::Gameplay::CoolShots {
struct CoolShotInfo;
class CoolShotService;
}  // namespace Grimhollow::Gameplay::CoolShots

namespace Grimhollow::Gameplay::Services {
class AccuracyService;
}

namespace Grimhollow::Gameplay::Weapons {
class Gun;
class Ammo;
}  // namespace Grimhollow::Gameplay::Weapons

namespace Grimhollow::Gameplay::MissionTasks {

// Follows the mission's tasks through one run: one tracker per task the save does not count as done
// yet, fed every task event of the mission, and read once when the run ends completed, when the
// finished tasks land in the save with their unlocks. An arcade run judges nothing and leaves the
// save's task records alone.
class MissionTaskService final : public Smeltry::Object,
                                 public IUpdateReceiver,
                                 public Sockwell::IDependencyInjectionCompleteHandler,
                                 public Sockwell::IDependencyDestructionHandler {
    SMELTRY_TYPE(MissionTaskService, Smeltry::Object)

  public:
    explicit MissionTaskService(Config::MissionConfig* missionConfig);
    ~MissionTaskService() override;
    static void Describe(Smeltry::TypeBuilder<MissionTaskService>& t);

    // The feed's one entry: every tracker hears the event, finished ones too.
    void ProcessMissionTaskEvent(MissionTaskEvent taskEvent, const MissionTaskEventArgs& eventArgs = {});
    // The run ended completed: the trackers that report completion are completed, cashed in and
    // unlocked in the save in memory; the caller writes the save.
    void NotifyMissionComplete();
    const std::vector<std::unique_ptr<IMissionTaskTracker>>& MissionTaskTrackers() const { return trackers; }

    void Update() override;
    void HandleDependencyInjectionComplete() override;
    void HandleDependenciesDestroyed() override;

  private:
    void HandleCssTriggered(const CoolShots::CoolShotInfo& info);
    void HandleHit(bool isHit);
    void SubscribeGunFired(Weapons::Gun* gun);

    Smeltry::Ref<Sockwell::DependencyContainer> dependencyContainer;
    Smeltry::Ref<CoolShots::CoolShotService> coolShotService;
    Smeltry::Ref<Services::AccuracyService> accuracyService;
    Smeltry::Ref<IPlayerGunBehaviourAccessService> gunBehaviourAccessService;
    std::vector<std::unique_ptr<IMissionTaskTracker>> trackers;
    Smeltry::Ref<Weapons::Gun> currentPrimaryGun;
    Smeltry::Ref<Weapons::Gun> currentSecondaryGun;
    Smeltry::Subscriptions sessionSubscriptions;
};

}  // namespace Grimhollow::Gameplay::MissionTasks
