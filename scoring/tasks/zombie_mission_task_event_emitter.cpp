/*
 * Turns a zombie's death into a head-shot event for the mission's tasks. Start finds the zombie's
 * health through its logic and subscribes to the kill; the handler filters on the damage and
 * passes the event on to the task service.
 */
#include "scoring/tasks/zombie_mission_task_event_emitter.h"

#include "combat/damage/body_part.h"
#include "combat/damage/zombie_damage_info.h"
#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_logic.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/trellin.h"
#include "scoring/tasks/mission_task_service.h"

namespace Grimhollow::Gameplay::MissionTasks {

void ZombieMissionTaskEventEmitter::Describe(Smeltry::TypeBuilder<ZombieMissionTaskEventEmitter>& t) {
    t.Inject("missionTaskService", &ZombieMissionTaskEventEmitter::missionTaskService);
}

void ZombieMissionTaskEventEmitter::Start() {
    // The health is the zombie's own, below this object: the two go together.
    Enemies::ZombieLogic* logic = GetComponentInChildren<Enemies::ZombieLogic>(true);
    // With no logic or no health below this object nothing is subscribed, and the emitter stays
    // silent.
    if (Enemies::ZombieHealth* health = logic != nullptr ? logic->Health() : nullptr) {
        health->OnKilled.Add(this, &ZombieMissionTaskEventEmitter::HandleKilled);
    }
}

void ZombieMissionTaskEventEmitter::HandleKilled(const Damage::ZombieDamageInfo& info) {
    // The part is tested for null before its type is read, so a bullet kill with no part recorded
    // is no head shot. A kill on the head by other means fails on the first condition.
    const bool headShot = info.IsBulletDamage && info.BodyPart != nullptr &&
                          info.BodyPart->BodyPartType() == Damage::BodyPartType::Head;
    if (!headShot) return;
    if (MissionTaskService* tasks = missionTaskService.Get())
        tasks->ProcessMissionTaskEvent(MissionTaskEvent::Headshot);
}

}  // namespace Grimhollow::Gameplay::MissionTasks
