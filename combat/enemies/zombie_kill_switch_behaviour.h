#pragma once

#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay::Enemies {

class GroundedSensor;
class ZombieHealth;

// Kills a zombie that has lived a minute without touching a new floor or has been falling for five
// seconds, so no encounter waits forever on one stuck or lost off the world.
class ZombieKillSwitchBehaviour final : public Smeltry::Cogwork {
    SMELTRY_TYPE(ZombieKillSwitchBehaviour, Smeltry::Cogwork)

  public:
    static constexpr float MAXIMUM_ALIVE_TIME = 60.0f;
    static constexpr float FALLING_KILL_TIME = 5.0f;

    static void Describe(Smeltry::TypeBuilder<ZombieKillSwitchBehaviour>& t);

    float KillSwitchTimer() const { return killSwitchTimer; }

    Smeltry::Ref<ZombieHealth> zombieHealth;
    Smeltry::Ref<GroundedSensor> groundedSensor;

  protected:
    void Awake() override;
    void Update() override;

  private:
    void HandleGroundedStateChanged(bool grounded);

    float killSwitchTimer = MAXIMUM_ALIVE_TIME;
    // The configured sensor, heard until the behaviour goes.
    Smeltry::Subscriptions sensorSubscriptions;
};

}  // namespace Grimhollow::Gameplay::Enemies
