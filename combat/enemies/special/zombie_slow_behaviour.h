#pragma once

#include "combat/enemies/zombie_part.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay::Damage {
class ZombieDamageInfo;
}

namespace Grimhollow::Gameplay::Enemies {

class ZombieHealth;
class ZombieMotor;
class ZombieRig;

// Critical hits slow the zombie for a moment. They share one speed modifier, so a later critical
// hit restarts the slow-down instead of deepening it.
class ZombieSlowBehaviour final : public Smeltry::Cogwork, public ZombiePart {
    SMELTRY_TYPE(ZombieSlowBehaviour, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ZombieSlowBehaviour>& t);

    // The motor's key of the shared modifier; -1 before the first critical hit.
    int SlowIndex() const { return slowIndex; }

    Smeltry::Ref<ZombieMotor> zombieMotor;
    float slowAmount = 0.5f;
    float decayDuration = 0.5f;

  protected:
    void Awake() override;
    void Start() override;

  private:
    void HandleDamaged(const Damage::ZombieDamageInfo& info);

    Smeltry::Ref<ZombieRig> zombieRig;
    int slowIndex = -1;
};

}  // namespace Grimhollow::Gameplay::Enemies
