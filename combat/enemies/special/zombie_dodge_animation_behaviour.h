#pragma once

#include <cstdint>

#include "combat/enemies/zombie_part.h"
#include "engine/event/event.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/particle_system.h"
#include "engine/scene/cogwork.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"

namespace Grimhollow::Gameplay::CoolShots {
class CoolShotService;
struct CoolShotInfo;
}  // namespace Grimhollow::Gameplay::CoolShots

namespace Grimhollow::Gameplay::Damage {
class ZombieDamageInfo;
}

namespace Grimhollow::Gameplay::Enemies {

class ZombieHealth;
class ZombieRig;

// The side steps of a dodging zombie: every hit while it dodges throws it the other way, starting
// to the right. Outside a gun or style cool shot it dodges fast, with a burst of its particle; in
// one it steps slowly enough for the player to see it.
class ZombieDodgeAnimationBehaviour final : public Smeltry::Cogwork,
                                            public ZombiePart,
                                            public Sockwell::IDependencyInjectionCompleteHandler {
    SMELTRY_TYPE(ZombieDodgeAnimationBehaviour, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ZombieDodgeAnimationBehaviour>& t);

    void HandleDependencyInjectionComplete() override;

    // The last dodge that started; 0 before the first.
    std::uint32_t CurrentDodge() const { return currentDodge; }

    // After every dodge animation that started.
    Smeltry::Event<> OnDodgeAnimationPlayed;

    Smeltry::Ref<ZombieHealth> zombieHealth;
    Smeltry::Ref<Smeltry::ParticleSystem> particleSystem;
    std::uint32_t layer = 0;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void HandleDamaged(const Damage::ZombieDamageInfo& info);
    void HandleCssTriggered(const CoolShots::CoolShotInfo& info);
    void HandleCssFinish(bool fromNodeLeft);

    Smeltry::Ref<CoolShots::CoolShotService> coolShotService;
    Smeltry::Ref<ZombieRig> zombieRig;
    std::uint32_t currentDodge = 0;
    bool isCssActive = false;
    // The hits are heard only while enabled, so an enable after another never doubles a dodge.
    Smeltry::Subscriptions damageSubscriptions;
    Smeltry::Subscriptions coolShotSubscriptions;
};

}  // namespace Grimhollow::Gameplay::Enemies
