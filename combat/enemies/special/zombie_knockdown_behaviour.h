/*
 * Declares a component that reaches the zombie only through its rig, found in Awake before Start
 * adds the two handlers.
 */
#pragma once

#include <cstdint>

#include "combat/enemies/zombie_part.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay::Animation {
struct AnimationEvent;
}

namespace Grimhollow::Gameplay::Damage {
class ZombieDamageInfo;
}

namespace Grimhollow::Gameplay::Enemies {

class ZombieHealth;
class ZombieRig;

// A head shot on a stunned zombie knocks it down; its animation's callback lets it up again.
class ZombieKnockdownBehaviour final : public Smeltry::Cogwork, public ZombiePart {
    SMELTRY_TYPE(ZombieKnockdownBehaviour, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ZombieKnockdownBehaviour>& t);

    // Read at the moment of the hit, as is animationType, so a new value applies from the next
    // knockdown.
    std::uint32_t layer = 0;
    std::uint32_t animationType = 0;

  protected:
    void Awake() override;
    void Start() override;

  private:
    void HandleDamaged(const Damage::ZombieDamageInfo& info);
    void HandleKnockDownCallback(const Animation::AnimationEvent& event);

    // May be empty, so the handlers check it before each use.
    Smeltry::Ref<ZombieRig> zombieRig;
};

}  // namespace Grimhollow::Gameplay::Enemies
