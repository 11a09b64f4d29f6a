#pragma once

#include <cstdint>

#include "combat/enemies/zombie_part.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay::Damage {
class ZombieDamageInfo;
}

namespace Grimhollow::Gameplay::Enemies {

class ZombieHealth;
class ZombieRig;

// The stagger back of a zombie: a shotgun's critical hit on a live part, or whoever asks for it (a
// thrower whose projectile burst in its hand).
class ZombiePushbackBehaviour final : public Smeltry::Cogwork, public ZombiePart {
    SMELTRY_TYPE(ZombiePushbackBehaviour, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ZombiePushbackBehaviour>& t);

    void RequestPushBack();

    std::uint32_t layer = 0;
    std::uint32_t animationType = 0;

  protected:
    void Awake() override;
    void Start() override;

  private:
    void HandleDamaged(const Damage::ZombieDamageInfo& info);

    Smeltry::Ref<ZombieRig> zombieRig;
};

}  // namespace Grimhollow::Gameplay::Enemies
