#pragma once

#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Trellin;
}

namespace Grimhollow::Gameplay::Damage {
class ZombieDamageInfo;
}

namespace Grimhollow::Gameplay::Weapons {
class ImpactFeedbackService;
}

namespace Grimhollow::Gameplay::Enemies {

class ZombieHealth;

// A spray of blood where a bullet went into the zombie, unless blood is off in the options or the
// zombie dodged the shot.
class ZombieBloodHitBehaviour final : public Smeltry::Cogwork {
    SMELTRY_TYPE(ZombieBloodHitBehaviour, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ZombieBloodHitBehaviour>& t);

    Smeltry::Ref<ZombieHealth> zombieHealth;
    // One of the guns' blood-hit effects, which the impact feedback pools.
    Smeltry::Ref<Smeltry::Trellin> bloodHitEffect;

  protected:
    void Start() override;

  private:
    void HandleDamaged(const Damage::ZombieDamageInfo& info);

    Smeltry::Ref<Weapons::ImpactFeedbackService> impactFeedbackService;
    // The configured health's hits, heard until the behaviour goes.
    Smeltry::Subscriptions healthSubscriptions;
};

}  // namespace Grimhollow::Gameplay::Enemies
