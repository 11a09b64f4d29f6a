/*
 * Start subscribes to the kill event of the assigned health, and the kill is passed to the mission
 * task service as a KillTaskZombie event carrying this zombie's identity. With no health there is
 * nothing to hear, and with no service the kill goes unreported.
 */
#include "combat/enemies/special_task_zombie.h"

#include "combat/enemies/zombie_health.h"
#include "engine/scene/trellin.h"
#include "scoring/tasks/mission_task_service.h"

namespace Grimhollow::Gameplay::Enemies {

void SpecialTaskZombie::Describe(Smeltry::TypeBuilder<SpecialTaskZombie>& t) {
    t.Inject("missionTaskService", &SpecialTaskZombie::missionTaskService);
    t.Field("health", &SpecialTaskZombie::health);
    t.Field("taskZombie", &SpecialTaskZombie::taskZombie);
}

void SpecialTaskZombie::Start() {
    if (ZombieHealth* zombie = health.Get())
        killSubscriptions.Add(zombie->OnKilled.Subscribe(this, &SpecialTaskZombie::HandleKilled));
}

void SpecialTaskZombie::HandleKilled(const Damage::ZombieDamageInfo&) {
    killSubscriptions.Clear();
    if (MissionTasks::MissionTaskService* tasks = missionTaskService.Get())
        tasks->ProcessMissionTaskEvent(MissionTasks::MissionTaskEvent::KillTaskZombie, taskZombie);
}

}  // namespace Grimhollow::Gameplay::Enemies
