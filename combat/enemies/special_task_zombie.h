/*
 * Ties a zombie's health to an identity that mission tasks can tell apart. The health and the
 * identity are set from outside, the task service is injected, and the subscription made in Start
 * links them until the kill.
 */
#pragma once

#include <cstdint>

#include "combat/damage/zombie_damage_info.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay::MissionTasks {
class MissionTaskService;
}

namespace Grimhollow::Gameplay::Enemies {

class ZombieHealth;

// A story zombie: its death is reported to the mission's tasks under its name.
class SpecialTaskZombie final : public Smeltry::Cogwork {
    SMELTRY_TYPE(SpecialTaskZombie, Smeltry::Cogwork)

  public:
    // Each value is written out, so adding a name in the middle does not shift the numbers of the
    // others.
    enum class TaskZombie : std::int32_t {
        Mother = 0,
        Father = 1,
        Boss = 2,
        Olvessa = 3,
        Harrowby = 4,
        Dravik = 5,
        King = 6,
        King2 = 7,
        King3 = 8,
        King4 = 9,
        King5 = 10,
        King6 = 11,
        King7 = 12,
        King8 = 13,
        King9 = 14,
        King10 = 15,
        Feline1 = 16,
        Feline2 = 17,
        Feline3 = 18,
        Feline4 = 19,
        Feline5 = 20,
        Feline6 = 21,
        Feline7 = 22,
        Feline8 = 23,
        Feline9 = 24,
        Feline10 = 25,
        Feline11 = 26,
        Feline12 = 27,
    };

    static void Describe(Smeltry::TypeBuilder<SpecialTaskZombie>& t);

    Smeltry::Ref<ZombieHealth> health;
    // A zombie whose identity is left unset is reported as Mother.
    TaskZombie taskZombie = TaskZombie::Mother;

  protected:
    void Start() override;

  private:
    void HandleKilled(const Damage::ZombieDamageInfo& info);

    // Filled through the Inject entry in Describe, not as a plain field; it is looked at when the
    // kill comes, not in Start.
    Smeltry::Ref<MissionTasks::MissionTaskService> missionTaskService;
    // The kill of the health the field named at the start, heard once.
    Smeltry::Subscriptions killSubscriptions;
};

}  // namespace Grimhollow::Gameplay::Enemies
