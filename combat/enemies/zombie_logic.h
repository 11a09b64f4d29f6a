#pragma once

#include <vector>

#include "combat/enemies/zombie_type.h"
#include "engine/math/color.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay::AI {
class ZombieStateMap;
}

namespace Grimhollow::Gameplay::Enemies {

class ZombieCustomAnimationBehaviour;
class ZombieHealth;
class ZombieRig;
class ZombieVisual;
class ZombieWaypointPath;

// A zombie variant under its rig: its class, its health, the AI map it starts with, whether it
// holds the player at the node until it dies, and its rim light.
class ZombieLogic : public Smeltry::Cogwork {
    SMELTRY_TYPE(ZombieLogic, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ZombieLogic>& t);

    Enemies::ZombieType ZombieType() const { return zombieType; }
    ZombieHealth* Health() const { return health.Get(); }
    const std::vector<Smeltry::Ref<ZombieVisual>>& AvailableZombieVisuals() const {
        return availableZombieVisuals;
    }
    // The path walked before the zombie heads for the player, or null.
    Enemies::ZombieWaypointPath* ZombieWaypointPath() const { return zombieWaypointPath.Get(); }
    AI::ZombieStateMap* InitialStateMap() const { return initialStateMap.Get(); }
    bool RequiresKillBeforeAdvance() const { return requiresKillBeforeAdvance; }
    float DefaultRimPower() const { return defaultRimPower; }
    const Smeltry::Color& DefaultRimColor() const { return defaultRimColor; }
    // The first visual among the logic's children, found on first use.
    ZombieVisual* Visual();

    // Gives the health model its rig, then points the logic's followers at the model's head.
    void AttachToRig(ZombieRig* rig);

    Enemies::ZombieType zombieType = Enemies::ZombieType::Normal;
    Smeltry::Ref<ZombieHealth> health;
    std::vector<Smeltry::Ref<ZombieVisual>> availableZombieVisuals;
    std::vector<Smeltry::Ref<ZombieCustomAnimationBehaviour>> availableCustomAnimationBehaviour;
    Smeltry::Ref<Enemies::ZombieWaypointPath> zombieWaypointPath;
    Smeltry::Ref<AI::ZombieStateMap> initialStateMap;
    bool requiresKillBeforeAdvance = true;
    float defaultRimPower = 0.0f;
    Smeltry::Color defaultRimColor;

  private:
    Smeltry::Ref<ZombieVisual> visual;
};

}  // namespace Grimhollow::Gameplay::Enemies
