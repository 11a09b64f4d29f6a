#pragma once

#include "combat/damage/zombie_damage_info.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"

namespace Grimhollow::Gameplay {
class ILoadoutService;
class MissionTimerService;
}  // namespace Grimhollow::Gameplay

namespace Grimhollow::Gameplay::CoolShots {
class CoolShotService;
}

namespace Grimhollow::Gameplay::Enemies {

class ZombieHealth;

// The Dunderkin must be left alone: killing one costs the player time and cancels the slow motion,
// unless a Dunderkin perk is worn. With DunderkinTime a kill takes time off the clock instead;
// with DunderkinRun it changes nothing. Without either, hits on it start no cool shots.
class DunderkinDeathBehaviour final : public Smeltry::Cogwork,
                                      public Sockwell::IDependencyInjectionCompleteHandler {
    SMELTRY_TYPE(DunderkinDeathBehaviour, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<DunderkinDeathBehaviour>& t);

    void HandleDependencyInjectionComplete() override;

    Smeltry::Ref<ZombieHealth> zombieHealth;
    // Seconds added to the mission clock.
    float timePenalty = 5.0f;
    // Seconds taken off the mission clock with DunderkinTime.
    float timeBonus = 3.0f;

  private:
    // Once the zombie is both injected and attached to its rig, whichever comes last.
    void Apply();
    void HandleKilled(const Damage::ZombieDamageInfo& info);

    Smeltry::Ref<ILoadoutService> loadoutService;
    Smeltry::Ref<CoolShots::CoolShotService> coolShotService;
    Smeltry::Ref<MissionTimerService> missionTimerService;
    bool applied = false;
    // The rig's attachment, awaited once; then the kill, heard once.
    Smeltry::Subscriptions rigSubscriptions;
    Smeltry::Subscriptions killSubscriptions;
};

}  // namespace Grimhollow::Gameplay::Enemies
