/*
 * Runs a countdown that restarts on a change of the grounded state, and force-kills the zombie
 * when it reaches zero.
 */
#include "combat/enemies/zombie_kill_switch_behaviour.h"

#include "combat/enemies/grounded_sensor.h"
#include "combat/enemies/zombie_health.h"
#include "engine/object/debug.h"
#include "engine/object/time.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Enemies {

void ZombieKillSwitchBehaviour::Describe(Smeltry::TypeBuilder<ZombieKillSwitchBehaviour>& t) {
    t.Field("zombieHealth", &ZombieKillSwitchBehaviour::zombieHealth);
    t.Field("groundedSensor", &ZombieKillSwitchBehaviour::groundedSensor);
}

void ZombieKillSwitchBehaviour::Awake() {
    // Without a sensor nothing restarts the count, and the first minute runs out on its own.
    if (GroundedSensor* sensor = groundedSensor.Get())
        sensorSubscriptions.Add(sensor->OnGroundedStateChanged.Subscribe(
            this, &ZombieKillSwitchBehaviour::HandleGroundedStateChanged));
}

void ZombieKillSwitchBehaviour::HandleGroundedStateChanged(bool grounded) {
    killSwitchTimer = grounded ? MAXIMUM_ALIVE_TIME : FALLING_KILL_TIME;
}

void ZombieKillSwitchBehaviour::Update() {
    // At zero or below the switch has fired; a new grounded change arms it again.
    if (killSwitchTimer <= 0.0f) return;
    ZombieHealth* health = zombieHealth.Get();
    // A corpse lies until it is parked: killing it again would repeat its death to every listener.
    if (health != nullptr && health->ZombieRig() != nullptr && health->CurrentHealth() <= 0.0f) return;
    // A health without a rig is not taken for a corpse, so the count runs on before attachment as
    // well.
    killSwitchTimer -= Smeltry::Time::deltaTime();
    if (killSwitchTimer > 0.0f) return;
    Smeltry::Debug::Log("Zombie has been forced killed.", GetTrellin());
    if (health != nullptr) health->ForceKill();
}

}  // namespace Grimhollow::Gameplay::Enemies
