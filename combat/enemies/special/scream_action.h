#pragma once

#include <cstdint>
#include <memory>

#include "engine/reflect/type_registry.h"
#include "mission/encounters/combat_encounter.h"

namespace Grimhollow::Gameplay::Enemies {

enum class ScreamType : std::int32_t { Short = 0, Medium = 1, Long = 2 };
enum class ScreamerMovementType : std::int32_t { Walk = 0, Run = 1, Idle = 2 };

// One scream of a screamer: how long it waits first, the group it calls in when it completes, and
// the gait the screamer takes after.
class ScreamAction {
    SMELTRY_TYPE(ScreamAction, void)

  public:
    static void Describe(Smeltry::TypeBuilder<ScreamAction>& t);

    // The scream's animation and completion sound; ArgumentOutOfRangeException for another value.
    static std::uint32_t AnimationOf(ScreamType type);
    static const char* CompletionSoundOf(ScreamType type);

    ScreamType Type() const { return type; }
    float Delay() const { return delay; }
    const std::shared_ptr<NavNodes::Actions::CombatEncounter::ZombieSpawnGroup>& SpawnGroup() const {
        return spawnGroup;
    }
    int ScreamActionMovementIndex() const { return static_cast<int>(screamerMovementTypeAfter); }

    ScreamType type = ScreamType::Short;
    // Seconds on the zombie's clock before the scream starts.
    float delay = 1.0f;
    ScreamerMovementType screamerMovementTypeAfter = ScreamerMovementType::Walk;
    std::shared_ptr<NavNodes::Actions::CombatEncounter::ZombieSpawnGroup> spawnGroup;
};

}  // namespace Grimhollow::Gameplay::Enemies
